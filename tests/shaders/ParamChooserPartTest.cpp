// The chooser parts on a panel part tree of the headless host: which parameter parts
// each option shows and hides, when an option is applied (first draw, a draw with a
// new value, the popup's value message) and when nothing is changed at all.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/interfaces/IMFExPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/ButtonResponder.h"
#include "runtime/HostPart.h"
#include "shaders/components/ShaderClassIds.h"
#include "shaders/components/TParamChooserPart1.h"
#include "shaders/components/TParamChooserPart2.h"
#include "shaders/components/TParamChooserPart3.h"
#include "shaders/components/TParamChooserPart4.h"

namespace {

// The text must have exactly four characters: the cast views it as an array of five, the code and
// its closing null.
uint32 Code(const std::string& text) { return MakeFourCC(reinterpret_cast<const char(&)[5]>(*text.c_str())); }

// A panel: the chooser's part holding the "Type" popup and a number part per id.
nlohmann::json Panel(const std::string& chooser, const std::vector<std::string>& codes, const std::string& chosen,
                     const std::vector<std::string>& parts) {
  nlohmann::json children = nlohmann::json::array();
  // The popup's template value is an index into codes, not a code: "Op15" among Options(1, 20)
  // gives 14. A chosen code that is not in the list leaves 0, the first entry.
  int index = 0;
  for (std::size_t k = 0; k < codes.size(); ++k)
    if (codes[k] == chosen) index = static_cast<int>(k);
  children.push_back({{"id", "Type"}, {"kind", "popup"}, {"codes", codes}, {"value", {{"in32", index}}}});
  for (const std::string& id : parts) children.push_back({{"id", id}, {"kind", "number"}, {"value", {{"re32", 0}}}});
  return {{"id", "Panl"}, {"kind", "group"}, {"class", chooser}, {"children", children}};
}

// The factory for the "class" name that Panel writes. On success the caller receives the reference
// made by new; an unknown name fails and leaves *made untouched.
MCResult MakeChooser(const std::string& name, IMCUnknown** made) {
  TBasicPart* part = nullptr;
  if (name == "TParamChooserPart1") part = new TParamChooserPart1();
  if (name == "TParamChooserPart2") part = new TParamChooserPart2();
  if (name == "TParamChooserPart3") part = new TParamChooserPart3();
  if (name == "TParamChooserPart4") part = new TParamChooserPart4();
  if (!part) return MC_E_CANNOTCREATE;
  *made = static_cast<TBasicUnknown*>(part);
  return MC_S_OK;
}

// Codes must stay four characters long, so the prefix loses a letter from 10 on: Opt9 is followed
// by Op10.
std::vector<std::string> Options(int first, int last) {
  std::vector<std::string> codes;
  for (int k = first; k <= last; ++k) codes.push_back(k < 10 ? "Opt" + std::to_string(k) : "Op" + std::to_string(k));
  return codes;
}

// The order matters, since the expected strings are read by position: "---++--" means that only
// GapS and GapI are shown.
const std::vector<std::string> kRowParts = {"Seco", "Shif", "Slop", "GapS", "GapI", "Thic", "SEED"};
const std::vector<std::string> kRoofParts = {"GapS", "Ampl", "Peri", "Shif", "Inte", "Txt2", "Txt3", "Txt4", "Prop"};

class ParamChooserPartTest : public ::testing::Test {
 protected:
  // The tree is told to prepare before its pointer lets go. A test that has already destroyed its
  // panel sets fPanel to null, and this step is then skipped.
  void TearDown() override {
    if (fPanel) fPanel->PrepareToDestroy();
  }
  // fPanel keeps the ownership and the returned pointer is only for convenience. The factory is
  // put in the context before the tree is built, because the panel's chooser is made through it.
  HostPart* Build(const nlohmann::json& panel) {
    fContext = std::make_shared<PartContext>(fLog, fAnswers);
    fContext->fMakeExtension = MakeChooser;
    fPanel = HostPart::Build(ParsePartTemplate(panel), fContext, 0);
    return fPanel.get();
  }
  // Calls the chooser's own SelfDraw through its extension, with no drawing target and an empty
  // rectangle; what counts is the option that a draw applies.
  void Draw() {
    TMCCountedPtr<IMCUnknown> extension;
    ASSERT_EQ(fPanel->GetExtension(&extension), MC_S_OK);
    TMCCountedPtr<IMFExPart> part;
    ASSERT_EQ(extension->QueryInterface(IID_IMFExPart, part.AsSlot()), MC_S_OK);
    part->SelfDraw(nullptr, TMCRect());
  }
  // The popup changed by a person: its value message goes up to the chooser.
  void Choose(const std::string& code) {
    // Here the value is the option's four-character code, whereas the panel template holds an
    // index.
    const int32 value = static_cast<int32>(Code(code));
    ASSERT_EQ(fPanel->FindPart(Code("Type"))->SetPartValue(&value, kPartValueInt32, 1, 1), MC_S_OK);
  }
  std::string Shown(const std::vector<std::string>& ids) {
    std::string shown;
    for (const std::string& id : ids) shown += fPanel->FindPart(Code(id))->IsShown() ? "+" : "-";
    return shown;
  }
  // Adds up the redraw counts of the parts, which tells whether the chooser touched them even when
  // their visibility ends up the same.
  int Changes(const std::vector<std::string>& ids) {
    int changes = 0;
    for (const std::string& id : ids) changes += fPanel->FindPart(Code(id))->GetRedrawCount();
    return changes;
  }

  HostCallLog fLog;
  std::deque<DialogAnswer> fAnswers;
  PartContextPtr fContext;
  TMCCountedPtr<HostPart> fPanel;
};

struct OptionCase {
  const char* option;
  const char* shown;  // per part, after the option is applied to a panel showing all
};

// Each case gets a panel of its own with all parts shown. Reusing one would carry over what the
// previous option hid, and some options leave parts as they find them.
TEST_F(ParamChooserPartTest, EachChooserShowsThePartsOfItsOption) {
  struct Family {
    const char* chooser;
    std::vector<std::string> codes;
    std::vector<std::string> parts;
    std::vector<OptionCase> cases;
  };
  const Family families[] = {
      {"TParamChooserPart1", Options(1, 20), {"Size"},
       {{"Opt1", "+"}, {"Opt3", "+"}, {"Opt4", "-"}, {"Op12", "+"}, {"Op13", "-"}, {"Op16", "-"}, {"Op19", "-"},
        {"Op20", "-"}}},
      {"TParamChooserPart2", Options(1, 12), kRowParts,
       {{"Opt7", "++-----"}, {"Opt8", "--+----"}, {"Opt9", "--+----"}, {"Op10", "---++--"}, {"Op11", "-----+-"},
        {"Op12", "------+"}, {"Opt1", "++++++-"}}},
      {"TParamChooserPart3", Options(1, 7), kRoofParts,
       {{"Opt1", "+--------"}, {"Opt2", "+--------"}, {"Opt3", "-+++++++-"}, {"Opt4", "-+--+--++"},
        {"Opt5", "-+--+--++"},
        {"Opt6", "---------"}, {"Opt7", "+++++++++"}}},
      {"TParamChooserPart4", Options(1, 9), {"Shap"},
       {{"Opt1", "-"}, {"Opt4", "-"}, {"Opt5", "+"}, {"Opt8", "+"}, {"Opt9", "+"}}},
  };
  for (const Family& family : families)
    for (const OptionCase& c : family.cases) {
      Build(Panel(family.chooser, family.codes, c.option, family.parts));
      Draw();
      EXPECT_EQ(Shown(family.parts), c.shown) << family.chooser << " " << c.option;
      fPanel->PrepareToDestroy();
      // The next Build needs no old panel, and after the last case TearDown finds null and does
      // not prepare the same panel twice.
      fPanel = nullptr;
    }
}

TEST_F(ParamChooserPartTest, FirstDrawAppliesTheOptionAndAChoiceAppliesTheNextAtOnce) {
  Build(Panel("TParamChooserPart1", Options(1, 20), "Op15", {"Size"}));
  // Building the panel applies nothing: Op15 hides "Size", yet the part stays shown until the
  // first draw.
  EXPECT_EQ(Shown({"Size"}), "+");
  Draw();
  EXPECT_EQ(Shown({"Size"}), "-");
  Choose("Opt1");
  EXPECT_EQ(Shown({"Size"}), "+");
  // One change comes from the draw that hid the part and one from the choice that showed it again.
  EXPECT_EQ(Changes({"Size"}), 2);
  // A draw that finds the option already applied changes nothing.
  Draw();
  Draw();
  EXPECT_EQ(Changes({"Size"}), 2);
  // Nor does a message that brings the same option again.
  Choose("Opt1");
  EXPECT_EQ(Changes({"Size"}), 2);
}

// Opt2 and Opt3 touch only SEED, so the other parts keep what the option before them left. After
// Op12 that means nothing is shown; after Opt8 the slope part stays visible.
TEST_F(ParamChooserPartTest, UnknownRowLayoutHidesOnlyTheSeed) {
  Build(Panel("TParamChooserPart2", Options(1, 12), "Opt7", kRowParts));
  Draw();
  Choose("Op12");
  EXPECT_EQ(Shown(kRowParts), "------+");
  Choose("Opt2");
  EXPECT_EQ(Shown(kRowParts), "-------");
  Choose("Opt8");
  Choose("Opt3");
  EXPECT_EQ(Shown(kRowParts), "--+----");
}

TEST_F(ParamChooserPartTest, PanelMissingOnePartIsNeverChanged) {
  // Drops the last id, "Prop". The chooser needs its full set of parts, so a single missing one
  // stops it from changing the other eight.
  std::vector<std::string> withoutProportion(kRoofParts.begin(), kRoofParts.end() - 1);
  Build(Panel("TParamChooserPart3", Options(1, 6), "Opt3", withoutProportion));
  Draw();
  Choose("Opt1");
  Choose("Opt6");
  EXPECT_EQ(Changes(withoutProportion), 0);
  EXPECT_EQ(Shown(withoutProportion), "++++++++");
}

TEST_F(ParamChooserPartTest, MessagesFromOtherPartsOrOfOtherKindsChangeNothing) {
  Build(Panel("TParamChooserPart1", Options(1, 20), "Opt1", {"Size"}));
  Draw();
  TMCCountedPtr<IMCUnknown> extension;
  fPanel->GetExtension(&extension);
  TMCCountedPtr<IMFExResponder> responder;
  ASSERT_EQ(extension->QueryInterface(IID_IMFExResponder, responder.AsSlot()), MC_S_OK);
  // "Size" holds the value 0 and a button answers no part: neither applies an option.
  EXPECT_EQ(responder->Receive(kPartValueChangedMessage, fPanel->FindPart(Code("Size")), nullptr), MC_S_OK);
  TMCCountedPtr<IMFResponder> button;
  // The button carries the popup's own id, so the id alone must not be enough to pass for the
  // popup.
  button.Adopt(new ButtonResponder(Code("Type")));
  EXPECT_EQ(responder->Receive(kPartValueChangedMessage, button, nullptr), MC_S_OK);
  EXPECT_EQ(responder->Receive(kPartValueChangedMessage, nullptr, nullptr), MC_S_OK);
  // The popup's own message of another kind is no choice either.
  const int32 hexagons = static_cast<int32>(Code("Opt4"));
  // With the last two arguments 0 the popup takes the new value without the chooser applying it,
  // which leaves the message kind as the only thing under test.
  fPanel->FindPart(Code("Type"))->SetPartValue(&hexagons, kPartValueInt32, 0, 0);
  EXPECT_EQ(responder->Receive(4, fPanel->FindPart(Code("Type")), nullptr), MC_S_OK);
  // The single change is from the first draw, which applied Opt1 and counted although "Size" was
  // already shown.
  EXPECT_EQ(Changes({"Size"}), 1);
  EXPECT_EQ(Shown({"Size"}), "+");
  // The same sender with the proper message now applies Opt4, so it was the kind of message that
  // held it back before.
  EXPECT_EQ(responder->Receive(kPartValueChangedMessage, fPanel->FindPart(Code("Type")), nullptr), MC_S_OK);
  EXPECT_EQ(Shown({"Size"}), "-");
}

TEST_F(ParamChooserPartTest, ChooserWithoutTypePartIsInert) {
  nlohmann::json panel = Panel("TParamChooserPart4", Options(1, 8), "Opt5", {"Shap"});
  // Panel puts the popup first, so this removes "Type" and leaves only "Shap".
  panel["children"].erase(0);
  Build(panel);
  Draw();
  EXPECT_EQ(Changes({"Shap"}), 0);
}

TEST(ParamChooserIdentityTest, EachChooserAnswersItsOwnClassIdOnly) {
  const MCGUID ids[] = {CLSID_TParamChooserPart1, CLSID_TParamChooserPart2, CLSID_TParamChooserPart3,
                        CLSID_TParamChooserPart4};
  // Same order as ids, so the chooser at k must accept ids[k] and refuse the other three.
  TBasicPart* choosers[] = {new TParamChooserPart1(), new TParamChooserPart2(), new TParamChooserPart3(),
                            new TParamChooserPart4()};
  for (int k = 0; k < 4; ++k) {
    for (int other = 0; other < 4; ++other) {
      void* slot = nullptr;
      const MCResult answer = choosers[k]->QueryInterface(ids[other], &slot);
      EXPECT_EQ(answer == MC_S_OK, k == other) << k << " " << other;
      // A refusal must leave the slot null, and a match must give the object's IMCUnknown reached
      // through TBasicUnknown.
      EXPECT_EQ(slot, k == other ? static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(choosers[k])) : nullptr);
      // A successful query adds a reference of its own, returned here; the one from new is
      // released after the inner loop.
      if (slot) static_cast<IMCUnknown*>(slot)->Release();
    }
    choosers[k]->Release();
  }
}

}  // namespace
