// Popups that carry option codes, and the value message that goes up a part tree from a
// part set with notify until an extension handles it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/TMCString.h"
#include "host/interfaces/IMFResponder.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/TBasicPart.h"
#include "runtime/HostPart.h"
#include "runtime/ResourceFile.h"

namespace {

// Keeps the messages it receives; handles them when told to.
class ListeningPart final : public TBasicPart, public IMFExResponder {
 public:
  // The class gets the unknown methods by way of two bases, so this macro names TBasicUnknown as
  // the one to forward them to.
  MC_FORWARD_UNKNOWN(TBasicUnknown)
  ListeningPart(std::vector<std::string>& heard, std::string name, bool handles)
      : fHeard(heard), fName(std::move(name)), fHandles(handles) {}

  // The line is noted before the answer is chosen, so a part that declines still shows up in the
  // list. MC_S_FALSE lets the message go on to the next extension up the tree; MC_S_OK ends its
  // way there.
  MCResult Receive(int32 message, IMFResponder* source, void*) override {
    fHeard.push_back(fName + " " + std::to_string(message) + " from " + PartIdText(source->GetSourceID()));
    return fHandles ? MC_S_OK : MC_S_FALSE;
  }
  // The child count is read at the moment of the call, which proves that the part's children were
  // already attached.
  MCResult FinishCreateFromResource() override {
    fHeard.push_back(fName + " finished with " + std::to_string(GetHostPartNoAddRef()->GetChildCount()) + " children");
    return MC_S_OK;
  }

 protected:
  // The cast is needed because the responder is a second base: its pointer can differ from the
  // object's start, so a caller must get the address of that base. Other ids are left to
  // TBasicPart.
  void* GetInterface(const MCGUID& riid) override {
    if (riid == IID_IMFExResponder) return static_cast<IMFExResponder*>(this);
    return TBasicPart::GetInterface(riid);
  }

 private:
  // Refers to the fixture's list, so the extensions of one tree write into it in the order they
  // are called. The list must outlive them.
  std::vector<std::string>& fHeard;
  std::string fName;
  bool fHandles;
};

class HostPartMessagesTest : public ::testing::Test {
 protected:
  TMCCountedPtr<HostPart> Build(const nlohmann::json& root) {
    fContext = std::make_shared<PartContext>(fLog, fAnswers);
    // The name passed in is the template's "class" text. Only "outer" is made to handle messages.
    // The lambda holds the fixture's pointer, so the context must not make parts after the fixture
    // is gone.
    fContext->fMakeExtension = [this](const std::string& name, IMCUnknown** made) {
      *made = static_cast<TBasicUnknown*>(new ListeningPart(fHeard, name, name == "outer"));
      return MC_S_OK;
    };
    return HostPart::Build(ParsePartTemplate(root), fContext, 0);
  }

  HostCallLog fLog;
  std::deque<DialogAnswer> fAnswers;
  PartContextPtr fContext;
  std::vector<std::string> fHeard;
};

// The value 1 is a zero-based index into the codes, so the popup starts on Op15.
const nlohmann::json kPopup = {
    {"id", "Type"}, {"kind", "popup"}, {"codes", {"Opt1", "Op15"}}, {"value", {{"in32", 1}}}};

TEST_F(HostPartMessagesTest, PopupWithCodesAnswersTheChosenCodeAndShowsNoneForACodeOfNoOption) {
  TMCCountedPtr<HostPart> popup = Build(kPopup);
  int32 value = 0;
  ASSERT_EQ(popup->GetPartValue(&value, kPartValueInt32), MC_S_OK);
  // With codes present an int32 read gives the current option's code, not its index: Op15 here
  // rather than 1.
  EXPECT_EQ(value, static_cast<int32>(MakeFourCC("Op15")));
  const int32 first = static_cast<int32>(MakeFourCC("Opt1")), unknown = static_cast<int32>(MakeFourCC("Opt2"));
  EXPECT_EQ(popup->SetPartValue(&first, kPartValueInt32, 0, 0), MC_S_OK);
  popup->GetPartValue(&value, kPartValueInt32);
  EXPECT_EQ(value, first);
  // The question is about the list of codes, not the current option: Opt1 is current here and Op15
  // still counts.
  EXPECT_TRUE(popup->IsOptionCode(MakeFourCC("Op15")));
  EXPECT_FALSE(popup->IsOptionCode(MakeFourCC("Opt2")));
  // A code of no option leaves no option current; the popup reads that code back.
  ASSERT_EQ(popup->SetPartValue(&unknown, kPartValueInt32, 0, 0), MC_S_OK);
  EXPECT_EQ(popup->GetCurrentItem(), -1);
  ASSERT_EQ(popup->GetPartValue(&value, kPartValueInt32), MC_S_OK);
  EXPECT_EQ(value, unknown);
  TMCString255 text;
  // Text comes from the current option, and there is none now, although the int32 read above still
  // succeeds.
  EXPECT_EQ(popup->GetPartValue(&text, kPartValueString), MC_E_INVALIDARG);
  // A code's four characters also serve as its text, and choosing by text makes an option current
  // again.
  EXPECT_TRUE(popup->SetFromText("Op15"));
  ASSERT_EQ(popup->GetPartValue(&text, kPartValueString), MC_S_OK);
  EXPECT_STREQ(text.StrGet(), "Op15");
  popup->GetPartValue(&value, kPartValueInt32);
  EXPECT_EQ(value, static_cast<int32>(MakeFourCC("Op15")));
  nlohmann::json mismatched = kPopup;
  // Two codes against one option text: the parser refuses lists that don't pair up.
  mismatched["options"] = {"one"};
  EXPECT_THROW(ParsePartTemplate(mismatched), std::invalid_argument);
}

TEST_F(HostPartMessagesTest, NotifiedValueGoesUpUntilAnExtensionHandlesIt) {
  const nlohmann::json inner = {{"id", "Innr"}, {"class", "inner"}, {"children", {kPopup}}};
  const nlohmann::json outer = {{"id", "Outr"}, {"class", "outer"}, {"children", {inner}}};
  const nlohmann::json tree = {{"id", "Root"}, {"class", "root"}, {"children", {outer}}};
  TMCCountedPtr<HostPart> root = Build(tree);
  // Each extension is told once its part's subtree is built, innermost first.
  EXPECT_EQ(fHeard, (std::vector<std::string>{"inner finished with 1 children", "outer finished with 1 children",
                                              "root finished with 1 children"}));
  fHeard.clear();
  HostPart* popup = root->FindPart(MakeFourCC("Type"));
  const int32 code = static_cast<int32>(MakeFourCC("Opt1"));
  ASSERT_EQ(popup->SetPartValue(&code, kPartValueInt32, 0, 0), MC_S_OK);
  EXPECT_TRUE(fHeard.empty());
  // The third argument asks for the notification. The code is the one already set above, so the
  // message depends on that argument and not on a changed value.
  ASSERT_EQ(popup->SetPartValue(&code, kPartValueInt32, 1, 0), MC_S_OK);
  // The root is absent because "outer" answered MC_S_OK; "inner" declined and so passed the
  // message on.
  EXPECT_EQ(fHeard, (std::vector<std::string>{"inner 5 from Type", "outer 5 from Type"}));
  root->PrepareToDestroy();
}

TEST_F(HostPartMessagesTest, AClickedButtonSendsItsValueMessageUpTheTree) {
  const nlohmann::json button = {{"id", "ShUp"}, {"kind", "button"}};
  const nlohmann::json tree = {{"id", "Panl"}, {"class", "outer"}, {"children", {button}}};
  TMCCountedPtr<HostPart> root = Build(tree);
  // Drops the line that "outer" added when its creation finished, leaving just what the click
  // causes.
  fHeard.clear();
  root->FindPart(MakeFourCC("ShUp"))->Click();
  EXPECT_EQ(fHeard, (std::vector<std::string>{"outer 5 from ShUp"}));
  root->PrepareToDestroy();
}

}  // namespace
