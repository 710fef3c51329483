#pragma once
// The modeling room opened on the fixture's building, with the commands the menu
// handlers and the panel make posted to the host's action manager as the handlers post
// them, and the building's stored record to compare the states around each step.

#include <sstream>
#include <string>

#include "building/ModelerPaneFixture.h"
#include "building/modeler/MenuCommandFactory.h"
#include "host/interfaces/IShAction.h"
#include "runtime/TokenStream.h"

class CommandFixture : public ModelerPaneFixture {
 protected:
  // Makes the command of `kind` and posts it; answers whether the host kept it for undo.
  bool Post(MenuCommand kind, const MenuCommandArgs& args = MenuCommandArgs()) {
    return PostMade(MakeMenuCommand(kind, fModeler.get(), args));
  }
  bool PostMade(const TMCCountedPtr<IShAction>& action) {
    EXPECT_NE(action.get(), nullptr);
    if (!action) return false;
    fLast = action;
    const std::size_t kept = Kept();
    fEnvironment->Actions().PostAction(action, 1, fModeler->GetResponder());
    return Kept() > kept;
  }
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
  bool Undo() { return fEnvironment->Actions().Undo(); }
  bool Redo() { return fEnvironment->Actions().Redo(); }
  // The building's stored record, as a snapshot or a document holds it.
  std::string Record() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }
  // The lines in which two records differ, both sides; empty when they are equal.
  static std::string Differences(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r, out;
    int line = 0;
    while (true) {
      const bool more = static_cast<bool>(std::getline(left, l));
      const bool moreRight = static_cast<bool>(std::getline(right, r));
      if (!more && !moreRight) break;
      ++line;
      if (!more) l = "(end)";
      if (!moreRight) r = "(end)";
      if (l != r) out += std::to_string(line) + ": " + l + " | " + r + "\n";
    }
    return out;
  }

  static MenuCommandArgs Value(float value, int32 kind) {
    MenuCommandArgs args;
    args.value = value;
    args.kind = kind;
    return args;
  }
  static MenuCommandArgs Named(const char* name, bool flag = false, int32 index = -1) {
    MenuCommandArgs args;
    args.name = name;
    args.flag = flag;
    args.index = index;
    return args;
  }

  TMCCountedPtr<IShAction> fLast;
};
