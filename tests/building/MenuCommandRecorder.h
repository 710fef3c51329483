#pragma once
// Stands a recording maker in for every kind of the menu command factory while it lives:
// each made command is a plain undoable action, and what the handler handed over is kept
// in order, so tests see the kind, the arguments and the id it was posted under.

#include <string>
#include <utility>
#include <vector>

#include "building/modeler/MPicking.h"
#include "building/modeler/MenuCommandFactory.h"
#include "host/sdk/TBasicAction.h"

struct MadeMenuCommand {
  MenuCommand kind;
  int32 command;
  TVector2 vector;
  int32 index;
  int32 kind2;  // the args' `kind`
  real32 value;
  bool flag;
  uint32 code;
  std::string name;
  std::vector<int32> indices;
  bool hasPicking;
  int32 pickedType;
  CommonBase* pickedElement;
  TVector3 pickedPosition;
  bool noDrag;
};

class MenuCommandRecorder {
 public:
  MenuCommandRecorder() {
    Install(std::make_index_sequence<static_cast<size_t>(MenuCommand::Count)>());
    Current() = this;
  }
  MenuCommandRecorder(const MenuCommandRecorder&) = delete;
  MenuCommandRecorder& operator=(const MenuCommandRecorder&) = delete;
  ~MenuCommandRecorder() {
    for (size_t i = 0; i < static_cast<size_t>(MenuCommand::Count); ++i)
      SetMenuCommandMakerOverride(static_cast<MenuCommand>(i), nullptr);
    Current() = nullptr;
  }

  std::vector<MadeMenuCommand> fMade;

 private:
  class Action final : public TBasicAction {};

  template <size_t... K>
  static void Install(std::index_sequence<K...>) {
    (SetMenuCommandMakerOverride(static_cast<MenuCommand>(K), &Make<static_cast<MenuCommand>(K)>), ...);
  }
  static MenuCommandRecorder*& Current() {
    static MenuCommandRecorder* current = nullptr;
    return current;
  }
  template <MenuCommand Kind>
  static MCResult Make(IShAction** out, BuildingModeler*, const MenuCommandArgs& args) {
    MadeMenuCommand made{Kind,        args.command, args.vector, args.index, args.kind,
                         args.value,  args.flag,    args.code,   args.name.StrGet(), {},
                         args.picking != nullptr, 0, nullptr, TVector3(), args.noDrag};
    for (int32 index : args.indices) made.indices.push_back(index);
    if (args.picking) {
      made.pickedType = args.picking->GetType();
      made.pickedElement = args.picking->GetElement();
      made.pickedPosition = args.picking->GetPosition();
    }
    if (Current()) Current()->fMade.push_back(made);
    TMCCountedPtr<IShAction> action;
    action.Adopt(new Action());
    *out = action.Detach();
    return MC_S_OK;
  }
};
