// The modeler's dialogs: opening them from the plug-in's resources, their fields, and the
// value and linked-object dialogs the menu dispatch runs before its handlers (preset,
// confirmed, cancelled, a value that is no number, a resource that cannot be built).

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "building/MenuCommandRecorder.h"
#include "building/ModelerPaneFixture.h"
#include "building/modeler/MDialogs.h"
#include "building/primitive/BuildingConstants.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

// The part of dialog 5310 that holds its number. Answers queued for that dialog give the typed
// text under this id.
constexpr uint32 kValu = 0x56616C75;
// The part of dialog 5320 that holds the name of the chosen object. Dialog 5310 has no such part,
// so the field test uses this id as its missing one.
constexpr uint32 kChld = 0x43686C64;

// A test queues dialog answers, runs a menu command through the modeler and then looks at the
// recorder, the undo list or the log. SetUp only draws the room: each test opens the modeler
// itself, so UseResources can swap the resource file first.
class MenuDialogsTest : public ModelerPaneFixture {
 protected:
  void SetUp() override {
    ModelerPaneFixture::SetUp();
    SquareRoom();
  }
  // Appends to the environment's queue of answers, so it has to run before the menu command that
  // opens the dialog. With no values the dialog is confirmed with whatever it was preset to.
  void Answer(int32 dialog, bool confirm, std::vector<std::pair<uint32, std::string>> values = {}) {
    DialogAnswer answer;
    answer.fDialogId = dialog;
    answer.fConfirm = confirm;
    answer.fValues = std::move(values);
    fEnvironment->DialogAnswers().push_back(answer);
  }
  // The plug-in's resource file as `change` leaves it, bound in place of the fixture's.
  void UseResources(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json resources;
    std::ifstream(std::string(PLUGHOST_SOURCE_DIR) + "/resources/Stavelo.json") >> resources;
    change(resources);
    const std::string path = (fDataFolder / "Stavelo.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ResourceFile::Load reads it.
    std::ofstream(path) << resources.dump();
    // The services acquired from the old root are released before its resource service is
    // replaced; the new root is then built on the new service and acquired in its place.
    MCReleaseHostServices();
    fResources.Adopt(new ResourceService(ResourceFile::Load(path)));
    TMCCountedPtr<IMCUnknown> root;
    root.Adopt(fEnvironment->MakeRoot(fResources.get()));
    MCAcquireHostServices(root);
  }
  static void DropDialog(nlohmann::json& resources, int32 id) {
    nlohmann::json& parts = resources["parts"];
    for (auto part = parts.begin(); part != parts.end(); ++part)
      if ((*part)["type"] == "Dlog" && (*part)["id"] == id) {
        // Erasing invalidates the loop's iterators, so the function returns at once. Only the
        // first match goes, and an id that is not there leaves the resources as they were.
        parts.erase(part);
        return;
      }
  }
  std::size_t CountLogLines(const std::string& text) const {
    std::size_t count = 0;
    // Adds 1 for a line that contains the text, however often it occurs in it. The log keeps
    // growing, so tests that look for an effect compare counts from before and after.
    for (const std::string& line : fEnvironment->Log().GetLines()) count += line.find(text) != std::string::npos;
    return count;
  }
};

TEST_F(MenuDialogsTest, OpenDialogShowsTheDialogAndReleasesWhatTheSlotHeld) {
  OpenModeler();
  const std::size_t shown = CountLogLines("Show 1 1");
  TMCCountedPtr<IMFDialogPart> dialog;
  ASSERT_TRUE(OpenDialog(&dialog, 5310));
  TMCCountedPtr<IMFDialogPart> first = dialog;
  // AddRef answers the new count, so one less is the count before this probe, and the Release
  // below takes the probe back. At this point both `dialog` and `first` hold the dialog.
  const uint32 held = first->AddRef() - 1;
  first->Release();

  ASSERT_TRUE(OpenDialog(&dialog, 5310));
  EXPECT_NE(dialog.get(), first.get());
  // The slot's reference to the first dialog was let go.
  EXPECT_EQ(first->AddRef() - 1, held - 1);
  first->Release();
  EXPECT_EQ(CountLogLines("Show 1 1"), shown + 2);

  // A second reference to the open dialog, to show that a failed opening leaves the slot untouched
  // rather than emptying it.
  TMCCountedPtr<IMFDialogPart> kept = dialog;
  EXPECT_FALSE(OpenDialog(&dialog, 5399));
  EXPECT_EQ(dialog.get(), kept.get());
}

TEST_F(MenuDialogsTest, FieldsAreReadAndWrittenByIdAndAMissingOneLeavesTheDestination) {
  OpenModeler();
  TMCCountedPtr<IMFDialogPart> dialog;
  ASSERT_TRUE(OpenDialog(&dialog, 5310));
  // 2.5 is exact in binary, so it can be compared without a tolerance after its trip through the
  // field's text.
  SetDialogValue(dialog, 2.5f, kValu);
  float value = 0;
  EXPECT_TRUE(GetDialogValue(dialog, value, kValu));
  EXPECT_EQ(value, 2.5f);
  TMCString255 text("kept");
  EXPECT_TRUE(GetDialogString(dialog, text, kValu));
  EXPECT_EQ(std::string(text.StrGet()), "2.5");
  SetDialogString(dialog, TMCString255("4"), kValu);
  int32 number = 0;
  EXPECT_TRUE(GetDialogValue(dialog, number, kValu));
  EXPECT_EQ(number, 4);

  // Marker values that the field was never given: if a failed read wrote anything to its
  // destination, even a zero, the checks below would see it.
  value = -7;
  number = -7;
  text = "kept";
  // Writing to a part the dialog lacks has to pass without effect, since the call returns nothing
  // to check.
  SetDialogValue(dialog, 1, kChld);
  EXPECT_FALSE(GetDialogValue(dialog, value, kChld));
  EXPECT_FALSE(GetDialogValue(dialog, number, kChld));
  EXPECT_FALSE(GetDialogString(dialog, text, kChld));
  EXPECT_EQ(value, -7);
  EXPECT_EQ(number, -7);
  EXPECT_EQ(std::string(text.StrGet()), "kept");
}

TEST_F(MenuDialogsTest, AWindowThatIsNoDialogIsClosedAndNotHandedOut) {
  UseResources([](nlohmann::json& resources) {
    // Two dialogs are added whose roots are no dialog. Opening the window one must log exactly one
    // more close; for the group one only the refusal and the empty slot are checked.
    resources["parts"].push_back({{"type", "Dlog"}, {"id", 5390}, {"root", {{"kind", "window"}}}});
    resources["parts"].push_back({{"type", "Dlog"}, {"id", 5391}, {"root", {{"kind", "group"}}}});
  });
  OpenModeler();
  TMCCountedPtr<IMFDialogPart> dialog;
  const std::size_t closes = CountLogLines(".Close");
  EXPECT_FALSE(OpenDialog(&dialog, 5390));
  EXPECT_EQ(dialog.get(), nullptr);
  EXPECT_EQ(CountLogLines(".Close"), closes + 1);
  EXPECT_FALSE(OpenDialog(&dialog, 5391));
  EXPECT_EQ(dialog.get(), nullptr);
}

TEST_F(MenuDialogsTest, ValueDialogsStartAtTheirDefaultAndApplyTheConfirmedValue) {
  OpenModeler();
  BuildingPrimData& data = fBuilding->GetData();
  // The defaults differ from one another, so a command that read the wrong field would show the
  // wrong preset.
  data.fDefaultLevelHeight = 3.25f;
  data.fDefaultWallThickness = 0.3f;
  data.fDefaultFloorThickness = 0.15f;
  data.fDefaultCeilingThickness = 0.12f;
  data.fDefaultRoofMax = 9;
  data.fDefaultRoofMin = 4;
  struct Case {
    int32 command;
    float preset;
    int32 dimension;
  };
  // Command, expected preset and expected dimension. The first six presets are the building
  // defaults set above; the 0 of 2142 and the 1 of 2143 come from none of them.
  const Case cases[] = {{2118, 0.3f, 2},  {2119, 3.25f, 3}, {2120, 0.15f, 0}, {2121, 0.12f, 1},
                        {2122, 9, 11},    {2123, 4, 12},    {2142, 0, 4},     {2143, 1, 5}};
  // The recorder's actions are empty, so confirming one case does not change the building data
  // that the next presets are read from.
  MenuCommandRecorder recorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    recorder.fMade.clear();
    // Confirmed without typing, so the value recorded below is the preset itself.
    Answer(5310, true);
    EXPECT_EQ(fModeler->SelfMenuAction(c.command), 1);
    ASSERT_EQ(recorder.fMade.size(), 1u);
    EXPECT_EQ(recorder.fMade[0].kind, MenuCommand::SetDimension);
    EXPECT_EQ(recorder.fMade[0].value, c.preset);
    EXPECT_EQ(recorder.fMade[0].kind2, c.dimension);
  }
  // The level height goes to the levels that hold a selected point.
  Level* above = AddLevelAbove();
  // Only the upper level gets a selected point here, so the command must carry index 1 alone. The
  // typed 4.5 has to win over the 3.25 preset.
  above->MakePoint(TVector2(1, 1))->SetSelection(1);
  recorder.fMade.clear();
  Answer(5310, true, {{kValu, "4.5"}});
  EXPECT_EQ(fModeler->SelfMenuAction(2117), 1);
  ASSERT_EQ(recorder.fMade.size(), 1u);
  EXPECT_EQ(recorder.fMade[0].kind, MenuCommand::SetLevelHeight);
  EXPECT_EQ(recorder.fMade[0].value, 4.5f);
  EXPECT_EQ(recorder.fMade[0].indices, std::vector<int32>{1});
}

TEST_F(MenuDialogsTest, ACancelledOrUnusableValueAppliesNothing) {
  OpenModeler();
  MenuCommandRecorder recorder;
  // The answer carries a usable 2, so it is the cancelling alone that stops the command.
  Answer(5310, false, {{kValu, "2"}});
  EXPECT_EQ(fModeler->SelfMenuAction(2118), 0);
  // No answer queued: cancelled.
  EXPECT_EQ(fModeler->SelfMenuAction(2119), 0);
  // A value beyond the float range reads as an infinity.
  Answer(5310, true, {{kValu, "1e39"}});
  EXPECT_EQ(fModeler->SelfMenuAction(2120), 1);
  EXPECT_TRUE(recorder.fMade.empty());
  EXPECT_TRUE(fEnvironment->Actions().GetUndoList().empty());
  // One modal run for each of the three commands, including the one that had no answer waiting.
  EXPECT_EQ(CountLogLines("RunModal"), 3u);
}

TEST_F(MenuDialogsTest, AValueDialogThatCannotBeOpenedAnswersZeroAndIsLogged) {
  UseResources([](nlohmann::json& resources) { DropDialog(resources, 5310); });
  OpenModeler();
  MenuCommandRecorder recorder;
  Answer(5310, true);
  // The queued confirmation changes nothing, because the dialog fails to open before it could be
  // answered. The command runs again below so that its log line can be caught.
  EXPECT_EQ(fModeler->SelfMenuAction(2118), 0);
  EXPECT_TRUE(recorder.fMade.empty());
  ExpectLogged([&] { fModeler->SelfMenuAction(2118); }, "dialog 5310 cannot be opened");
}

TEST_F(MenuDialogsTest, AValueDialogWithoutItsValuePartAppliesNothing) {
  UseResources([](nlohmann::json& resources) {
    // Without its root's children the dialog still opens and can be confirmed, but there is no
    // field to read. The confirmed run in the log tells this case from a dialog that failed to
    // open.
    for (nlohmann::json& part : resources["parts"])
      if (part["type"] == "Dlog" && part["id"] == 5310) part["root"].erase("children");
  });
  OpenModeler();
  MenuCommandRecorder recorder;
  Answer(5310, true);
  EXPECT_EQ(fModeler->SelfMenuAction(2118), 0);
  EXPECT_TRUE(recorder.fMade.empty());
  EXPECT_NE(CountLogLines("RunModal ok"), 0u);
}

TEST_F(MenuDialogsTest, TheObjectDialogLinksTheChosenSceneObject) {
  OpenModeler();
  Scene& scene = fDocument->GetDocumentScene().GetScene();
  scene.AddMasterObject(SceneObject::Make("Chair", TBBox3D(), SceneObject::EKind::kMasterGroup));
  scene.AddMasterObject(SceneObject::Make("Lamp", TBBox3D(), SceneObject::EKind::kMasterGroup));
  MenuCommandRecorder recorder;
  // With two objects in the scene, recording "Lamp" shows that the name comes from the answer. The
  // cancelled "Chair" adds nothing, so the recorder still holds one command at the end.
  Answer(5320, true, {{kChld, "Lamp"}});
  EXPECT_EQ(fModeler->SelfMenuAction(2125), 1);
  Answer(5320, false, {{kChld, "Chair"}});
  EXPECT_EQ(fModeler->SelfMenuAction(2125), 0);
  ASSERT_EQ(recorder.fMade.size(), 1u);
  EXPECT_EQ(recorder.fMade[0].kind, MenuCommand::SetObjectInstance);
  EXPECT_EQ(recorder.fMade[0].name, "Lamp");
  EXPECT_FALSE(recorder.fMade[0].flag);
  // The step is kept under 2047, not under the menu command 2125 that started it.
  EXPECT_EQ(fEnvironment->Actions().GetUndoList().back().fCommandId, 2047);
}

TEST_F(MenuDialogsTest, AnObjectDialogThatCannotBeOpenedAnswersZeroAndIsLogged) {
  UseResources([](nlohmann::json& resources) { DropDialog(resources, 5320); });
  OpenModeler();
  // Nothing is queued for this dialog: the refusal comes from the opening, and the second call
  // catches its log line.
  EXPECT_EQ(fModeler->SelfMenuAction(2125), 0);
  ExpectLogged([&] { fModeler->SelfMenuAction(2125); }, "dialog 5320 cannot be opened");
}

}  // namespace
