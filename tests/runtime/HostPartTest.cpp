/*
 * Builds trees of host parts and checks how they hold values, find children, run as dialogs and
 * act as windows, tabs, popups and lists. Parts come either from a JSON resource file, looked up
 * by type and id, or from a template filled in by the test itself. The fixture's context joins
 * them to one call log, one queue of dialog answers and one set of resources. A test can therefore
 * queue an answer after its dialog is built and read the log after a call. Values travel through
 * untyped pointers, with a type code that says what the pointer leads to.
 */
#include "runtime/HostPart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/TMCString.h"
#include "host/interfaces/IMFTabPart.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "runtime/BundlePartService.h"
#include "runtime/HostPane.h"
#include "runtime/ResourceFile.h"

#include <nlohmann/json.hpp>

namespace {

uint32 Code(const char* text) { return ParseFourCC(text); }

class HostPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fResources = ResourceFile::Load(std::string(PLUGHOST_SOURCE_DIR) + "/tests/runtime/fixtures/ui-resources.json");
    fContext = std::make_shared<PartContext>(fLog, fAnswers);
    // The context keeps a pointer to the fixture's resources, so they have to stay in place while
    // parts are built from it.
    fContext->fResources = &fResources;
  }
  // A resource is named by type and id together. The id is also handed to the built part, and
  // RunModal later matches queued answers against it.
  TMCCountedPtr<HostPart> Build(uint32 type, int32 id) {
    const PartTemplate* part = fResources.FindPart(type, id);
    EXPECT_NE(part, nullptr);
    return HostPart::Build(*part, fContext, id);
  }

  // Members are destroyed in reverse order, so the context, declared last, lets go before the log,
  // answers and resources it works on.
  HostCallLog fLog;
  std::deque<DialogAnswer> fAnswers;
  ResourceFile fResources;
  PartContextPtr fContext;
};

TEST_F(HostPartTest, TypedValuesReadAsEachTypeTheirPartCanGive) {
  TMCCountedPtr<HostPart> dialog = Build(kResourceTypeDialog, 5310);
  struct Case {
    const char* part;
    uint32 type;
    MCResult result;
    // Left at 0 and not compared where the read is expected to fail or to give text.
    double number;     // for re32, in32 and bool
    const char* text;  // for "str "
  };
  // One part can answer several types: "Valu" holds 2.5 and reads as 2.5, as 2 or as "2.5", and
  // the popup "Chld" reads as its index 1 or as that option's text. A text that is no number, a
  // button, and an unknown type code give MC_E_INVALIDARG.
  const Case cases[] = {
      {"Valu", kPartValueReal32, MC_S_OK, 2.5, nullptr},
      {"Valu", kPartValueInt32, MC_S_OK, 2, nullptr},
      {"Valu", kPartValueString, MC_S_OK, 0, "2.5"},
      {"Name", kPartValueString, MC_S_OK, 0, "Wall 3"},
      {"Name", kPartValueReal32, MC_E_INVALIDARG, 0, nullptr},
      {"Flag", kPartValueBool, MC_S_OK, 1, nullptr},
      {"Chld", kPartValueInt32, MC_S_OK, 1, nullptr},
      {"Chld", kPartValueString, MC_S_OK, 0, "Opt1"},
      {"OKAY", kPartValueReal32, MC_E_INVALIDARG, 0, nullptr},
      {"Valu", Code("what"), MC_E_INVALIDARG, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " as " + PartIdText(c.type));
    IMFPart* part = dialog->FindChildNoAddRef(Code(c.part));
    ASSERT_NE(part, nullptr);
    // The starting values differ from the expected results (flag starts at 7, for example), so a
    // read that reports success without writing is caught.
    float real = -1;
    int32 integer = -1;
    uint8 flag = 7;
    TMCString255 text;
    // GetPartValue writes through a void pointer, so the variable must have the very type that the
    // code names. An unknown code falls through to the text buffer.
    void* value = c.type == kPartValueReal32  ? static_cast<void*>(&real)
                  : c.type == kPartValueInt32 ? static_cast<void*>(&integer)
                  : c.type == kPartValueBool  ? static_cast<void*>(&flag)
                                              : static_cast<void*>(&text);
    EXPECT_EQ(part->GetPartValue(value, c.type), c.result);
    // A refused read has no value to compare.
    if (c.result != MC_S_OK) continue;
    if (c.type == kPartValueReal32) {
      EXPECT_EQ(real, static_cast<float>(c.number));
    } else if (c.type == kPartValueInt32) {
      EXPECT_EQ(integer, static_cast<int32>(c.number));
    } else if (c.type == kPartValueBool) {
      EXPECT_EQ(flag, static_cast<uint8>(c.number));
    } else {
      EXPECT_STREQ(text.StrGet(), c.text);
    }
  }
}

TEST_F(HostPartTest, WrittenValuesReadBackAndTextsMustFitThePart) {
  TMCCountedPtr<HostPart> dialog = Build(kResourceTypeDialog, 5310);
  IMFPart* value = dialog->FindChildNoAddRef(Code("Valu"));
  const float written = 3.75f;
  ASSERT_EQ(value->SetPartValue(&written, kPartValueReal32, 1, 0), MC_S_OK);
  float read = 0;
  value->GetPartValue(&read, kPartValueReal32);
  // 3.75 has an exact binary form, so the float can be compared without a tolerance.
  EXPECT_EQ(read, 3.75f);
  HostPart* popup = dialog->FindPart(Code("Chld"));
  // A popup takes either an option's text or its index in digits. "Opt2" lies at index 2 and "0"
  // picks the first option, while "3" is past the end and "Opt9" matches nothing.
  EXPECT_TRUE(popup->SetFromText("Opt2"));
  int32 index = -1;
  popup->GetPartValue(&index, kPartValueInt32);
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(popup->SetFromText("0"));
  EXPECT_FALSE(popup->SetFromText("3"));
  EXPECT_FALSE(popup->SetFromText("Opt9"));
  // A number part refuses text that is no number, and a button takes no text at all.
  EXPECT_FALSE(dialog->FindPart(Code("Valu"))->SetFromText("two"));
  EXPECT_FALSE(dialog->FindPart(Code("OKAY"))->SetFromText("1"));
}

TEST_F(HostPartTest, AMissingIdGivesNullAndLookupsStayInsideThePartAsked) {
  TMCCountedPtr<HostPart> dialog = Build(kResourceTypeDialog, 5310);
  EXPECT_EQ(dialog->FindChildNoAddRef(Code("None")), nullptr);
  TMCCountedPtr<IMFPart> slot;
  // MC_S_FALSE is a success code, so a caller that tests just for failure would go on with a null
  // part; the slot itself must be checked.
  EXPECT_EQ(dialog->FindChildPart(&slot, Code("None")), MC_S_FALSE);
  EXPECT_EQ(slot.get(), nullptr);
  // "Name" lies in the group: found from the dialog and from the group, not from a
  // sibling of the group.
  IMFPart* group = dialog->FindChildNoAddRef(Code("Grup"));
  IMFPart* button = dialog->FindChildNoAddRef(Code("OKAY"));
  EXPECT_NE(group->FindChildNoAddRef(Code("Name")), nullptr);
  EXPECT_EQ(button->FindChildNoAddRef(Code("Name")), nullptr);
  // The search starts below the part that is asked, so the group doesn't find itself.
  EXPECT_EQ(dialog->FindChildNoAddRef(Code("Grup"))->FindChildNoAddRef(Code("Grup")), nullptr);
}

TEST_F(HostPartTest, ShownEnabledAndKindCameFromTheResource) {
  TMCCountedPtr<HostPart> dialog = Build(kResourceTypeDialog, 5310);
  EXPECT_EQ(dialog->FindChildNoAddRef(Code("Grup"))->IsShown(), 0);
  EXPECT_EQ(dialog->FindChildNoAddRef(Code("Flag"))->IsEnabled(), 0);
  EXPECT_EQ(dialog->FindChildNoAddRef(Code("Valu"))->IsEnabled(), 1);
  TMCCountedPtr<IMFDialogPart> asDialog;
  // Which interfaces a part answers to depends on its kind: the dialog gives IMFDialogPart, while
  // a value field refuses IMFWindow.
  EXPECT_EQ(dialog->QueryInterface(IID_IMFDialogPart, asDialog.AsSlot()), MC_S_OK);
  TMCCountedPtr<IMFWindow> notAWindow;
  EXPECT_EQ(dialog->FindChildNoAddRef(Code("Valu"))->QueryInterface(IID_IMFWindow, notAWindow.AsSlot()),
            MC_E_NOINTERFACE);
}

TEST_F(HostPartTest, DialogsTakeTheirQueuedAnswerElseTheyAreCancelled) {
  TMCCountedPtr<HostPart> dialog = Build(kResourceTypeDialog, 5310);
  // The answer for 5320 is first in the queue, yet RunModal for 5310 passes over it and takes the
  // one with its own id.
  fAnswers.push_back({5320, true, {}});
  // Values are given as text for the part with that code, as a person would type them, so "4.5"
  // ends up as the float 4.5.
  fAnswers.push_back({5310, true, {{Code("Valu"), "4.5"}, {Code("Chld"), "Opt2"}}});
  EXPECT_EQ(dialog->RunModal(), 1);
  float value = 0;
  dialog->FindChildNoAddRef(Code("Valu"))->GetPartValue(&value, kPartValueReal32);
  EXPECT_EQ(value, 4.5f);
  ASSERT_EQ(fAnswers.size(), 1u);  // the answer for another dialog waits
  // The matching answer was used up by the first run. With just 5320's left, the dialog returns 0
  // and logs the reason instead of waiting.
  EXPECT_EQ(dialog->RunModal(), 0);
  EXPECT_EQ(fLog.GetLines().back(), "part 0.RunModal: no answer queued, cancelled");
}

TEST_F(HostPartTest, WindowsBuildTheirEditorHostAndPanesWithCameras) {
  TMCCountedPtr<HostPart> window = Build(Code("Wind"), 1407);
  IMFPart* host = window->FindChildNoAddRef(Code("host"));
  ASSERT_NE(host, nullptr);
  TMCCountedPtr<I3DEditorHostPanePart> top, persp;
  // Pane ids are plain numbers here, not four-character codes; lookup treats both as the same
  // uint32.
  ASSERT_EQ(window->FindChildNoAddRef(1998)->QueryInterface(IID_I3DEditorHostPanePart, top.AsSlot()), MC_S_OK);
  ASSERT_EQ(window->FindChildNoAddRef(2001)->QueryInterface(IID_I3DEditorHostPanePart, persp.AsSlot()), MC_S_OK);
  EXPECT_EQ(top->GetCameraType(), kCameraTop);
  EXPECT_EQ(persp->GetCameraType(), kCameraPerspective);
  EXPECT_EQ(window->FindChildNoAddRef(1999), nullptr);
}

TEST_F(HostPartTest, WindowsKeepTheirTitleAndCloseForGood) {
  TMCCountedPtr<HostPart> window = Build(ParseFourCC("Wind"), 1407);
  EXPECT_EQ(window->GetTitleText(), "Room");
  TMCString63 title;
  title = "Town House - house";
  window->SetTitle(title);
  EXPECT_EQ(window->GetTitleText(), "Town House - house");
  EXPECT_FALSE(window->IsClosed());
  window->Close();
  // Closing also hides the window, but the object lives on: the counted pointer still holds it, so
  // its state can be read.
  EXPECT_TRUE(window->IsClosed());
  EXPECT_EQ(window->IsShown(), 0);
}

TEST_F(HostPartTest, FramesComeAndGoAsChildrenOfAnyPart) {
  TMCCountedPtr<HostPart> window = Build(Code("Wind"), 1407);
  TMCCountedPtr<HostPart> frame = HostPart::MakeFrame(fContext);
  IMFPart* pane = window->FindChildNoAddRef(1998);
  ASSERT_EQ(pane->AddChild(frame), MC_S_OK);
  EXPECT_EQ(pane->GetChildCount(), 1u);
  // The local counted pointer keeps the frame alive once the pane has dropped it.
  EXPECT_EQ(frame->RemoveFromParent(), MC_S_OK);
  EXPECT_EQ(pane->GetChildCount(), 0u);
  // Without a parent there is nothing to undo, which is reported as MC_S_FALSE and not as an
  // error.
  EXPECT_EQ(frame->RemoveFromParent(), MC_S_FALSE);
  // A part can't be its own child; that would make the tree a loop.
  EXPECT_EQ(frame->AddChild(frame), MC_E_INVALIDARG);
}

TEST_F(HostPartTest, CursorsTheBundleLacksAreNoted) {
  TMCCountedPtr<HostPart> window = Build(Code("Wind"), 1407);
  window->SetCursor(1604);
  EXPECT_EQ(window->GetCursor(), 1604u);
  // Counted after the known cursor 1604 was set, so the one extra line must come from 1605.
  const std::size_t lines = fLog.GetLines().size();
  window->SetCursor(1605);
  ASSERT_EQ(fLog.GetLines().size(), lines + 1);
  EXPECT_NE(fLog.GetLines().back().find("no such cursor"), std::string::npos);
}

TEST_F(HostPartTest, ATextFieldReadAsANumberGivesWhatItsTextSays) {
  PartTemplate field;
  field.fKind = "text";
  // The field stores any text, even an empty one; whether it is a number is decided when it is
  // read.
  field.fValueType = kPartValueString;
  TMCCountedPtr<HostPart> part = HostPart::Build(field, fContext, 0);
  struct Case {
    const char* text;
    bool real;
    bool integer;
  };
  // A float read accepts nan and infinity, but an int32 can hold neither. 3e9 fails as an integer
  // because the largest int32 is 2147483647, while 2.5 passes both ways.
  for (const Case& c : {Case{"2.5", true, true}, Case{"nan", true, false}, Case{"-inf", true, false},
                        Case{"3e9", true, false}, Case{"diff", false, false}, Case{"", false, false}}) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(part->SetFromText(c.text));
    float real = 0;
    int32 integer = 0;
    EXPECT_EQ(part->GetPartValue(&real, kPartValueReal32) == MC_S_OK, c.real);
    EXPECT_EQ(part->GetPartValue(&integer, kPartValueInt32) == MC_S_OK, c.integer);
  }
  ASSERT_TRUE(part->SetFromText("nan"));
  float real = 0;
  part->GetPartValue(&real, kPartValueReal32);
  // NaN is unequal even to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(real));
}

TEST_F(HostPartTest, ATabPartShowsOneTabFromOne) {
  PartTemplate tabs;
  tabs.fKind = "tabs";
  TMCCountedPtr<HostPart> part = HostPart::Build(tabs, fContext, 0);
  TMCCountedPtr<IMFTabPart> tab;
  ASSERT_EQ(part->QueryInterface(IID_IMFTabPart, tab.AsSlot()), MC_S_OK);
  // Tabs count from 1, so 0 is refused and the earlier choice of 4 stays. The template lists no
  // tabs, and 4 is accepted all the same.
  EXPECT_EQ(tab->GetSelectedTab(), 1);
  EXPECT_EQ(tab->SelectTab(4), MC_S_OK);
  EXPECT_EQ(tab->SelectTab(0), MC_E_INVALIDARG);
  EXPECT_EQ(tab->GetSelectedTab(), 4);
  PartTemplate group;
  TMCCountedPtr<HostPart> plain = HostPart::Build(group, fContext, 0);
  // A template left at its defaults makes a part that is no tab part.
  EXPECT_NE(plain->QueryInterface(IID_IMFTabPart, tab.AsSlot()), MC_S_OK);
}

TEST(PartTemplateTest, MalformedPartsAreRefusedWithTheirReason) {
  // In turn: an unknown kind, two value types at once, an unknown value type, bounds with three
  // numbers, and an id longer than four characters.
  const char* const bad[] = {
      R"({"kind": "spaceship"})",
      R"({"value": {"re32": 1, "in32": 2}})",
      R"({"value": {"wat?": 1}})",
      R"({"bounds": [1, 2, 3]})",
      R"({"id": "toolong"})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParsePartTemplate(nlohmann::json::parse(text)), std::exception);
  }
  std::string deep = R"({"kind": "group"})";
  // Wraps the innermost group 40 times, giving 41 levels, which is more nesting than the parser
  // accepts.
  for (int i = 0; i < 40; ++i) deep = R"({"children": [)" + deep + "]}";
  EXPECT_THROW(ParsePartTemplate(nlohmann::json::parse(deep)), std::invalid_argument);
}

}  // namespace

namespace {

TEST_F(HostPartTest, EachBundlesPartServiceBuildsFromItsOwnResources) {
  TMCCountedPtr<PartService> messages;
  messages.Adopt(new PartService());
  TMCCountedPtr<BundlePartService> parts;
  parts.Adopt(new BundlePartService(*messages, fContext));
  TMCCountedPtr<IMFPart> dialog;
  ASSERT_EQ(parts->CreatePartFromResource(&dialog, kResourceTypeDialog, 5310), MC_S_OK);
  EXPECT_NE(dialog->FindChildNoAddRef(Code("Valu")), nullptr);
  EXPECT_EQ(parts->CreatePartFromResource(&dialog, kResourceTypeDialog, 5311), MC_E_CANNOTCREATE);
  // The slot still held the first dialog before this call. A failed creation leaves it null, so
  // the old part can't be mistaken for a new one.
  EXPECT_EQ(dialog.get(), nullptr);
  TMCString31 frameClass;
  frameClass = "TMFFramePart";
  TMCCountedPtr<IMFPart> frame;
  ASSERT_EQ(parts->CreatePartByClassName(&frame, frameClass, 1, 0), MC_S_OK);
  // The 0 passed as the last argument comes back as the frame's enabled state.
  EXPECT_EQ(frame->IsEnabled(), 0);
  frameClass = "TMFRocketPart";
  EXPECT_EQ(parts->CreatePartByClassName(&frame, frameClass, 1, 1), MC_E_CANNOTCREATE);
}

}  // namespace

namespace {

TEST_F(HostPartTest, TextPopupsKeepTheirItemsCommandValuesAndCurrentItem) {
  TMCCountedPtr<HostPart> dialog = Build(kResourceTypeDialog, 5310);
  HostPart* chld = dialog->FindPart(Code("Chld"));
  TMCCountedPtr<IMFTextPopupPart> popup;
  ASSERT_EQ(chld->QueryInterface(IID_IMFTextPopupPart, popup.AsSlot()), MC_S_OK);
  TMCCountedPtr<IMFTextPopupPart> none;
  EXPECT_EQ(dialog->FindPart(Code("Valu"))->QueryInterface(IID_IMFTextPopupPart, none.AsSlot()), MC_E_NOINTERFACE);

  popup->RemoveAll();
  EXPECT_EQ(popup->GetItemCount(), 0);
  // -1 means that no item is current, and then there is no text to read either.
  EXPECT_EQ(popup->GetCurrentItem(), -1);
  TMCString255 text;
  EXPECT_EQ(chld->GetPartValue(&text, kPartValueString), MC_E_INVALIDARG);
  popup->AppendMenuItem(TMCString255("Chair"));
  popup->AppendMenuItem(TMCString255("Lamp"));
  popup->AppendSeparator();
  popup->SetItemActionNumber(1, 6001);
  popup->EnableMenuItem(0, 0);
  // Inserting at 0 moves the rest down: Mixed 0, Chair 1, Lamp 2, separator 3. Action number,
  // enabled state and separator mark move with their items, as the checks below show. Index 9 is
  // beyond the end and adds nothing.
  EXPECT_EQ(popup->InsertMenuItem(0, TMCString255("Mixed")), MC_S_OK);
  EXPECT_EQ(popup->InsertMenuItem(9, TMCString255("Far")), MC_E_INVALIDARG);
  ASSERT_EQ(popup->GetItemCount(), 4);
  EXPECT_EQ(popup->GetItemActionNumber(2), 6001);
  EXPECT_FALSE(popup->IsItemEnabled(1));
  EXPECT_TRUE(popup->IsSeparator(3));
  // With four items the last index is 3, so 4 is already refused.
  EXPECT_EQ(popup->SetCurrentItem(4, 0), MC_E_INVALIDARG);
  ASSERT_EQ(popup->SetCurrentItem(2, 0), MC_S_OK);
  int32 index = -5;
  EXPECT_EQ(chld->GetPartValue(&index, kPartValueInt32), MC_S_OK);
  // This popup has no codes, so its int32 value is the index of the current item.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(chld->GetPartValue(&text, kPartValueString), MC_S_OK);
  EXPECT_EQ(std::string(text.StrGet()), "Lamp");
  // Removing an item above the current one keeps the same item current.
  popup->RemoveMenuItem(0);
  EXPECT_EQ(popup->GetCurrentItem(), 1);
  // A person's answer names the item by its text, never a separator.
  EXPECT_TRUE(chld->SetFromText("Chair"));
  EXPECT_EQ(popup->GetCurrentItem(), 0);
  EXPECT_FALSE(chld->SetFromText(""));
}

TEST_F(HostPartTest, ListRowsTakeTheirTextThroughTheCurrentRow) {
  PartTemplate part;
  part.fKind = "list";
  TMCCountedPtr<HostPart> list = HostPart::Build(part, fContext, 0);
  TMCCountedPtr<IMFListPart> rows;
  ASSERT_EQ(list->QueryInterface(IID_IMFListPart, rows.AsSlot()), MC_S_OK);
  TMCString255 text("Brick");
  // Text goes to the current row, and an empty list has none.
  EXPECT_EQ(list->SetPartValue(&text, kPartValueString, 0, 0), MC_E_INVALIDARG);
  ASSERT_EQ(rows->InsertRows(0, 2), MC_S_OK);
  // Two rows exist, so a start of 3 would leave a gap.
  EXPECT_EQ(rows->InsertRows(3, 1), MC_E_INVALIDARG);
  rows->SetCurrentRow(1);
  ASSERT_EQ(list->SetPartValue(&text, kPartValueString, 0, 0), MC_S_OK);
  TMCString255 read;
  ASSERT_EQ(list->GetPartValue(&read, kPartValueString), MC_S_OK);
  EXPECT_EQ(std::string(read.StrGet()), "Brick");
  // Writing the text filled row 1 and added no row.
  EXPECT_EQ(rows->GetRowCount(), 2);
  EXPECT_EQ(rows->SetCurrentRow(2), MC_E_INVALIDARG);
  // Unlike 2, which is out of range, -1 is accepted and clears the current row.
  rows->SetCurrentRow(-1);
  EXPECT_EQ(rows->GetCurrentRow(), -1);
  rows->DeleteAllRows();
  EXPECT_EQ(rows->GetRowCount(), 0);
}

}  // namespace
