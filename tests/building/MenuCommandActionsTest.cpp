// The menu handlers in a modeling room opened in the test process: what each refuses, the
// kind of command it asks the factory for with which arguments, and the id it posts it
// under, with a recording maker standing in for the commands and with the commands
// themselves.

#include <cmath>
#include <limits>

#include "building/MenuCommandRecorder.h"
#include "building/ModelerPaneFixture.h"
#include "building/modeler/MenuCommandActions.h"

namespace {

// Opens a modeler on a building with one square room and reads the outcome of a handler from its
// environment: the undo list, the messages shown and the log. A test that declares a
// MenuCommandRecorder sees the commands asked for in fMade, while a test without one runs the real
// commands.
class MenuCommandActionsTest : public ModelerPaneFixture {
 protected:
  // Some tests compare the whole undo list or index it from 0, so the set-up must leave it empty.
  void SetUp() override {
    ModelerPaneFixture::SetUp();
    fRoom = SquareRoom();
    OpenModeler();
  }
  // Returns the ids in the undo list, oldest first, as a fresh copy. Call it again after each
  // handler, since an earlier result doesn't grow with the list.
  std::vector<int32> Kept() const {
    std::vector<int32> ids;
    for (const ActionService::Kept& kept : fEnvironment->Actions().GetUndoList()) ids.push_back(kept.fCommandId);
    return ids;
  }
  // Queues the person's answer to the next run of `dialog`.
  void Answer(int32 dialog, bool confirm, std::vector<std::pair<uint32, std::string>> values = {}) {
    // Answers are queued and used up in order, one for each dialog run, so they must be pushed
    // before the handler is called. Each value pairs the code of a dialog item with the text it is
    // to hold.
    DialogAnswer answer;
    answer.fDialogId = dialog;
    answer.fConfirm = confirm;
    answer.fValues = std::move(values);
    fEnvironment->DialogAnswers().push_back(answer);
  }
  const std::vector<std::string>& Messages() { return fEnvironment->Parts().GetMessagesShown(); }
  // Counts lines that contain the text, not occurrences: a line adds 1 however often the text
  // appears in it.
  std::size_t CountLogLines(const std::string& text) const {
    std::size_t count = 0;
    for (const std::string& line : fEnvironment->Log().GetLines()) count += line.find(text) != std::string::npos;
    return count;
  }

  Room* fRoom = nullptr;
};

using Call = bool (*)(BuildingModeler*);

// One call of a handler and what should come of it. The table is run twice, once with the recorder
// and once with the real commands. On a refused row the kind and the id are not compared, so the
// kind just tells the reader which command was held back and the id is 0.
struct HandlerCase {
  const char* name;
  Call call;
  bool selected;     // run with everything selected
  bool posted;       // false: refused, nothing made
  MenuCommand kind;  // the kind made when posted
  int32 id;          // the id it is posted under
};

// NaN compares false with every number, so a handler that merely rejects values below or above a
// limit would let it through. The rows that use it make sure it is refused before a command is
// made.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The real commands run these rows one after another on the same building, so a row must not count
// on the state an earlier one left, apart from the selection, which is set afresh. Several
// handlers share an id, such as 4320 for moving and scaling or 2127 for merging and checking, so a
// match needs the kind as well. Moving by (0, 0) and scaling by (1, 1) would change nothing and
// are refused.
const HandlerCase kHandlerCases[] = {
    {"move objects", [](BuildingModeler* m) { return MenuAction::MoveObject(m, TVector2(1, 0)); }, true, true,
     MenuCommand::MoveObject, 4320},
    {"move objects by (0, 0)", [](BuildingModeler* m) { return MenuAction::MoveObject(m, TVector2(0, 0)); }, true,
     false, MenuCommand::MoveObject, 0},
    {"scale objects", [](BuildingModeler* m) { return MenuAction::ScaleObject(m, TVector2(2, 1)); }, true, true,
     MenuCommand::ScaleObject, 4320},
    {"scale objects by (1, 1)", [](BuildingModeler* m) { return MenuAction::ScaleObject(m, TVector2(1, 1)); }, true,
     false, MenuCommand::ScaleObject, 0},
    {"scale objects by a zero factor", [](BuildingModeler* m) { return MenuAction::ScaleObject(m, TVector2(1, 0)); },
     true, false, MenuCommand::ScaleObject, 0},
    {"delete the selection", [](BuildingModeler* m) { return MenuAction::DeleteSelection(m); }, true, true,
     MenuCommand::DeleteSelection, 4330},
    {"delete with nothing selected", [](BuildingModeler* m) { return MenuAction::DeleteSelection(m); }, false, false,
     MenuCommand::DeleteSelection, 0},
    {"delete the only level", [](BuildingModeler* m) { return MenuAction::DeleteLevel(m, 0); }, true, false,
     MenuCommand::DeleteLevel, 0},
    {"split", [](BuildingModeler* m) { return MenuAction::Split(m); }, false, true, MenuCommand::Split, 2124},
    {"merge", [](BuildingModeler* m) { return MenuAction::Merge(m, true); }, false, true, MenuCommand::Merge, 2127},
    {"check", [](BuildingModeler* m) { return MenuAction::Merge(m, false); }, false, true, MenuCommand::Merge, 2127},
    {"plain walls", [](BuildingModeler* m) { return MenuAction::ReplaceWall(m, 2144); }, false, true,
     MenuCommand::ReplaceWall, 2144},
    {"level height", [](BuildingModeler* m) { return MenuAction::SetLevelHeight(m, TMCArray<int32>(), 4); }, false,
     true, MenuCommand::SetLevelHeight, 2117},
    {"level height of no number",
     [](BuildingModeler* m) { return MenuAction::SetLevelHeight(m, TMCArray<int32>(), kNaN); }, false, false,
     MenuCommand::SetLevelHeight, 0},
    {"dimension", [](BuildingModeler* m) { return MenuAction::SetDimension(m, 0.3f, 2); }, false, true,
     MenuCommand::SetDimension, 2120},
    {"dimension of no number", [](BuildingModeler* m) { return MenuAction::SetDimension(m, kNaN, 2); }, false, false,
     MenuCommand::SetDimension, 0},
    {"dimension of an infinity",
     [](BuildingModeler* m) { return MenuAction::SetDimension(m, std::numeric_limits<float>::infinity(), 2); }, false,
     false, MenuCommand::SetDimension, 0},
    {"integer dimension", [](BuildingModeler* m) { return MenuAction::SetUInt32Value(m, 0x4F707432, 10); }, false,
     true, MenuCommand::SetUInt32Value, 2120},
    {"selection flag", [](BuildingModeler* m) { return MenuAction::SetSelectionFlag(m, true, 1); }, false, true,
     MenuCommand::SetSelectionFlag, 2126},
    {"smoothing", [](BuildingModeler* m) { return MenuAction::SmoothSelection(m, true); }, false, true,
     MenuCommand::SmoothSelection, 2140},
    {"selection name", [](BuildingModeler* m) { return MenuAction::SetSelectionName(m, TMCString255("Hall")); },
     false, true, MenuCommand::SetSelectionName, 2128},
    {"level name", [](BuildingModeler* m) { return MenuAction::SetLevelName(m, 0, TMCString255("Ground")); }, false,
     true, MenuCommand::SetLevelName, 2128},
    {"linked object", [](BuildingModeler* m) { return MenuAction::SetObjectInstance(m, TMCString255("Chair"), false); },
     false, true, MenuCommand::SetObjectInstance, 2047},
    {"placement type", [](BuildingModeler* m) { return MenuAction::SetObjectPlacementType(m, kPlacementUser); },
     false, true, MenuCommand::SetObjectPlacementType, 2048},
    {"placement", [](BuildingModeler* m) { return MenuAction::SetObjectPlacement(m, 0.5f, 3); }, false, true,
     MenuCommand::SetObjectPlacement, 2048},
    {"placement of no number", [](BuildingModeler* m) { return MenuAction::SetObjectPlacement(m, kNaN, 3); }, false,
     false, MenuCommand::SetObjectPlacement, 0},
    {"show the active level", [](BuildingModeler* m) { return MenuAction::ShowActiveLevel(m, 0); }, false, true,
     MenuCommand::ShowActiveLevel, 2067},
    {"hole edition", [](BuildingModeler* m) { return MenuAction::HoleEditionOnOff(m); }, false, true,
     MenuCommand::HoleEditionOnOff, 2139},
    {"invert", [](BuildingModeler* m) { return MenuAction::InvertSelection(m); }, false, true,
     MenuCommand::InvertSelection, 2064},
    {"select all", [](BuildingModeler* m) { return MenuAction::SelectAll(m); }, false, true, MenuCommand::SelectAll,
     1110},
    {"default setting", [](BuildingModeler* m) { return MenuAction::SetDefaultSetting(m, 2.5f, 0x44537061); }, false,
     true, MenuCommand::SetDefaultSetting, 1007},
    {"default setting of no number",
     [](BuildingModeler* m) { return MenuAction::SetDefaultSetting(m, kNaN, 0x44537061); }, false, false,
     MenuCommand::SetDefaultSetting, 0},
    {"cut", [](BuildingModeler* m) { return MenuAction::CopyCut(m, 1103); }, true, true, MenuCommand::CopyCut, 1103},
    {"copy with nothing selected", [](BuildingModeler* m) { return MenuAction::CopyCut(m, 1104); }, false, false,
     MenuCommand::CopyCut, 0},
    {"paste", [](BuildingModeler* m) { return MenuAction::Paste(m); }, false, true, MenuCommand::Paste, 1105},
    {"duplicate", [](BuildingModeler* m) { return MenuAction::Duplicate(m, 1130); }, false, true,
     MenuCommand::Duplicate, 1130},
    {"cut and paste above", [](BuildingModeler* m) { return MenuAction::CutAndPaste(m, 2137); }, false, true,
     MenuCommand::CutAndPaste, 2137},
    {"existing domain", [](BuildingModeler* m) { return MenuAction::SetShadingDomain(m, 9102); }, true, true,
     MenuCommand::ShadingDomain, 9102},
    {"domain with nothing selected", [](BuildingModeler* m) { return MenuAction::SetShadingDomain(m, 9102); }, false,
     false, MenuCommand::ShadingDomain, 0},
    {"domain outside the commands", [](BuildingModeler* m) { return MenuAction::SetShadingDomain(m, 9404); }, true,
     false, MenuCommand::ShadingDomain, 0},
    {"domain command", [](BuildingModeler* m) { return MenuAction::ShadingDomain(m, 9400, -2, -1, TMCString255()); },
     false, true, MenuCommand::ShadingDomain, 9400},
    {"delete a domain", [](BuildingModeler* m) { return MenuAction::DelShadingDomain(m, 8); }, false, true,
     MenuCommand::DelShadingDomain, 9420},
    {"delete domain -1", [](BuildingModeler* m) { return MenuAction::DelShadingDomain(m, -1); }, false, false,
     MenuCommand::DelShadingDomain, 0},
};

TEST_F(MenuCommandActionsTest, EachHandlerPostsItsCommandUnderItsIdOrRefuses) {
  MenuCommandRecorder recorder;
  for (const HandlerCase& c : kHandlerCases) {
    SCOPED_TRACE(c.name);
    // The selection is set before each row because some handlers refuse an empty one.
    fBuilding->SetSelection(c.selected ? 1 : 0);
    recorder.fMade.clear();
    // The undo list grows over the whole loop while fMade is cleared for each row, so the list is
    // compared with its size before the call.
    const std::size_t before = Kept().size();
    EXPECT_EQ(c.call(fModeler.get()), c.posted);
    if (!c.posted) {
      EXPECT_TRUE(recorder.fMade.empty());
      EXPECT_EQ(Kept().size(), before);
      continue;
    }
    // A posted row makes exactly one command. These size checks stop the test before an empty
    // vector is indexed.
    ASSERT_EQ(recorder.fMade.size(), 1u);
    EXPECT_EQ(recorder.fMade[0].kind, c.kind);
    ASSERT_EQ(Kept().size(), before + 1);
    EXPECT_EQ(Kept().back(), c.id);
  }
}

TEST_F(MenuCommandActionsTest, TheCommandsThemselvesAreKeptUnderTheHandlersIds) {
  for (const HandlerCase& c : kHandlerCases) {
    SCOPED_TRACE(c.name);
    // Deleting and cutting leave an empty level behind.
    if (fBuilding->GetLevel(0)->GetPlan().GetWalls().IsEmpty()) SquareRoom(fBuilding->GetLevel(0));
    // The real commands may change the selection, so the previous row's can't be relied on.
    fBuilding->SetSelection(c.selected ? 1 : 0);
    const std::size_t before = Kept().size();
    EXPECT_EQ(c.call(fModeler.get()), c.posted);
    // A command that changed nothing may keep nothing to undo; what is kept is under the id.
    if (Kept().size() == before) continue;
    // Reached when the undo list has changed, which a refused row must not do.
    EXPECT_TRUE(c.posted);
    ASSERT_EQ(Kept().size(), before + 1);
    EXPECT_EQ(Kept().back(), c.id);
  }
  // Rows that keep nothing are skipped above, so without this check the test could pass without
  // comparing a single id. 29 rows post a command, which leaves room for up to eight that have
  // nothing to undo.
  EXPECT_GT(Kept().size(), 20u);
}

TEST_F(MenuCommandActionsTest, HandlersHandTheirArgumentsToTheirCommand) {
  MenuCommandRecorder recorder;
  TMCArray<int32> levels;
  levels.AddElem(0);
  ASSERT_TRUE(MenuAction::SetLevelHeight(fModeler.get(), levels, 4.5f));
  ASSERT_TRUE(MenuAction::SetDimension(fModeler.get(), 0.3f, 11));
  ASSERT_TRUE(MenuAction::SetUInt32Value(fModeler.get(), 0x4F707432, 10));
  ASSERT_TRUE(MenuAction::Duplicate(fModeler.get(), 8011));
  ASSERT_TRUE(MenuAction::Duplicate(fModeler.get(), 2134));
  ASSERT_TRUE(MenuAction::Duplicate(fModeler.get(), 2135));
  ASSERT_TRUE(MenuAction::CutAndPaste(fModeler.get(), 2136));
  ASSERT_TRUE(MenuAction::CutAndPaste(fModeler.get(), 2138));
  ASSERT_TRUE(MenuAction::Merge(fModeler.get(), false));
  // Assigning an existing domain is refused when nothing is selected, so the selection is made
  // before these two calls.
  fBuilding->SetSelection(1);
  ASSERT_TRUE(MenuAction::SetShadingDomain(fModeler.get(), 9000));
  ASSERT_TRUE(MenuAction::SetShadingDomain(fModeler.get(), 9305));
  const std::vector<MadeMenuCommand>& made = recorder.fMade;
  // The entries follow the calls above in order, so a call added in between shifts the indices
  // used below. The field kind2 changes its meaning with the command: a dimension's kind, the
  // number of levels to move by, or a part class.
  ASSERT_EQ(made.size(), 11u);
  EXPECT_EQ(made[0].indices, std::vector<int32>{0});
  EXPECT_EQ(made[0].value, 4.5f);
  EXPECT_EQ(made[1].value, 0.3f);
  EXPECT_EQ(made[1].kind2, 11);
  EXPECT_EQ(made[2].code, 0x4F707432u);
  EXPECT_EQ(made[2].kind2, 10);
  // Duplicates: mirrored in place, one level up, one level down.
  EXPECT_TRUE(made[3].flag);
  EXPECT_EQ(made[3].kind2, 0);
  EXPECT_FALSE(made[4].flag);
  EXPECT_EQ(made[4].kind2, 1);
  EXPECT_EQ(made[5].kind2, -1);
  // Command 2136 pastes on the same level and 2138 one level down.
  EXPECT_EQ(made[6].kind2, 0);
  EXPECT_EQ(made[7].kind2, -1);
  EXPECT_FALSE(made[8].flag);
  // Existing domains: the index within the hundred, the part class from the hundreds.
  EXPECT_EQ(made[9].index, 0);
  EXPECT_EQ(made[9].kind2, 0);
  // 9305 is 305 past 9000, which gives part class 3 and domain index 5, just as 9000 itself gives
  // 0 and 0.
  EXPECT_EQ(made[10].index, 5);
  EXPECT_EQ(made[10].kind2, 3);
  // An existing domain is identified by its index alone, so no name is passed.
  EXPECT_EQ(made[10].name, "");
}

TEST_F(MenuCommandActionsTest, ShowHideMapsEachCommandToItsOptionAndRefusesTheOthers) {
  MenuCommandRecorder recorder;
  // The options don't follow the order of the command ids, so the handler can't derive one from
  // the other by an offset: 2057 gives 10, while 2058 gives 5. The gap at 2064 is deliberate, as
  // that id belongs to inverting the selection.
  const std::pair<int32, int32> map[] = {{2057, 10}, {2058, 5}, {2059, 6}, {2060, 7}, {2061, 0},
                                         {2062, 1},  {2063, 2}, {2065, 8}, {2066, 3}};
  for (const auto& [command, option] : map) {
    SCOPED_TRACE(command);
    recorder.fMade.clear();
    ASSERT_TRUE(MenuAction::ShowHide(fModeler.get(), command));
    ASSERT_EQ(recorder.fMade.size(), 1u);
    EXPECT_EQ(recorder.fMade[0].kind, MenuCommand::ShowHide);
    EXPECT_EQ(recorder.fMade[0].kind2, option);
    // Each command is posted under its own id, not under one shared by the whole group.
    EXPECT_EQ(Kept().back(), command);
  }
  recorder.fMade.clear();
  // 2064 and 2067 are the ids of inverting the selection and of showing the active level, so they
  // must not be taken for show or hide commands although they lie next to them.
  for (const int32 command : {2064, 2056, 2067, 0}) EXPECT_FALSE(MenuAction::ShowHide(fModeler.get(), command));
  EXPECT_TRUE(recorder.fMade.empty());
}

TEST_F(MenuCommandActionsTest, InsertLevelTakesTheTopTheBottomOrTheActiveLevelByTheGround) {
  MenuCommandRecorder recorder;
  // The building now has levels 0 and 1 with the ground at 0. Inserting goes through the recorder,
  // so the stack keeps these two levels until the test itself adds one.
  Level* top = AddLevelAbove();
  Level* bottom = fBuilding->GetLevel(0);
  ASSERT_TRUE(MenuAction::InsertLevel(fModeler.get(), 2027));
  ASSERT_TRUE(MenuAction::InsertLevel(fModeler.get(), 2028));
  fBuilding->ActiveLevel(1);
  ASSERT_TRUE(MenuAction::InsertLevel(fModeler.get(), 2029));
  // A level below the ground: the copy goes under it.
  fBuilding->InsertNewLevel(0, 0, -1);
  // The fourth call relies on this: with the ground at 1, level 0 lies below it.
  ASSERT_EQ(fBuilding->GetGroundLevelIndex(), 1);
  fBuilding->ActiveLevel(0);
  ASSERT_TRUE(MenuAction::InsertLevel(fModeler.get(), 2029));
  const std::vector<MadeMenuCommand>& made = recorder.fMade;
  ASSERT_EQ(made.size(), 4u);
  struct Expected {
    CommonBase* level;
    int32 picked;
    int32 content;
    int32 id;
  };
  // Picked type 15 stands for a place above the picked level and 16 for one below. Command 2029
  // copies the active level, content -2, and chooses the side by the ground: level 1 above it
  // gives 15, level 0 below it gives 16. The last row looks level 0 up again because the insertion
  // moved the level held in bottom to index 1.
  const Expected expected[] = {{top, 15, -3, 2027},
                               {bottom, 16, -3, 2028},
                               {top, 15, -2, 2029},
                               {fBuilding->GetLevel(0), 16, -2, 2029}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i].kind, MenuCommand::InsertLevel);
    ASSERT_TRUE(made[i].hasPicking);
    EXPECT_EQ(made[i].pickedElement, expected[i].level);
    EXPECT_EQ(made[i].pickedType, expected[i].picked);
    EXPECT_EQ(made[i].kind2, expected[i].content);
    // Indexing from 0 works because neither the set-up nor the direct insertion into the building
    // leaves an entry in the undo list.
    EXPECT_EQ(Kept()[i], expected[i].id);
  }
  recorder.fMade.clear();
  EXPECT_FALSE(MenuAction::InsertLevel(fModeler.get(), 2030));
  EXPECT_TRUE(recorder.fMade.empty());
}

TEST_F(MenuCommandActionsTest, DeletingALevelTakesAnIndexWithinTheLevels) {
  MenuCommandRecorder recorder;
  // The only level can't be deleted, so a second one is needed for any index to be accepted.
  AddLevelAbove();
  // With two levels, 2 is the first index past the end. -1 is refused as well, although other
  // calls take it to mean all levels.
  for (const int32 index : {-1, 2, 5}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(MenuAction::DeleteLevel(fModeler.get(), index));
  }
  EXPECT_TRUE(recorder.fMade.empty());
  ASSERT_TRUE(MenuAction::DeleteLevel(fModeler.get(), 1));
  ASSERT_EQ(recorder.fMade.size(), 1u);
  EXPECT_EQ(recorder.fMade[0].kind, MenuCommand::DeleteLevel);
  EXPECT_EQ(recorder.fMade[0].index, 1);
  // Deleting a level shares its id with deleting the selection.
  EXPECT_EQ(Kept(), std::vector<int32>{4330});
}

TEST_F(MenuCommandActionsTest, InsertObjectNeedsASelectedWallOrRoomAndStartsFromAPointOnIt) {
  MenuCommandRecorder recorder;
  fBuilding->SetSelection(0);
  // 2007 and 2008 need a selected wall and 2017 a selected room. Each refusal shows one message
  // and makes no command, so the messages come in the order of the calls.
  EXPECT_FALSE(MenuAction::InsertObject(fModeler.get(), 2007));
  EXPECT_FALSE(MenuAction::InsertObject(fModeler.get(), 2008));
  EXPECT_FALSE(MenuAction::InsertObject(fModeler.get(), 2017));
  EXPECT_TRUE(recorder.fMade.empty());
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_EQ(Messages()[0], "Select a wall first.");
  EXPECT_EQ(Messages()[1], "Select a wall first.");
  EXPECT_EQ(Messages()[2], "Select a room first.");

  fBuilding->SetSelection(1);
  // The handler must pick this same wall, the first one selected on any level, even though the
  // whole building is selected.
  Wall* wall = fBuilding->GetFirstSelectedWall(-1);
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(MenuAction::InsertObject(fModeler.get(), 2008));
  ASSERT_TRUE(MenuAction::InsertObject(fModeler.get(), 2017));
  ASSERT_EQ(recorder.fMade.size(), 2u);
  const MadeMenuCommand& door = recorder.fMade[0];
  EXPECT_EQ(door.kind, MenuCommand::InsertObject);
  EXPECT_EQ(door.command, 2008);
  EXPECT_TRUE(door.noDrag);
  EXPECT_EQ(door.pickedType, 2);
  EXPECT_EQ(door.pickedElement, wall);
  // The door starts from the wall's middle, snapped as for a door. The test repeats that
  // calculation, so the coordinates can be compared exactly.
  const TVector3 snapped = wall->GetSnappedPosOnWall(wall->GetMiddle(), kFirstDoorType);
  EXPECT_EQ(door.pickedPosition.x, snapped.x);
  EXPECT_EQ(door.pickedPosition.y, snapped.y);
  EXPECT_EQ(door.pickedPosition.z, snapped.z);
  const MadeMenuCommand& stairway = recorder.fMade[1];
  EXPECT_EQ(stairway.pickedType, 4);
  EXPECT_EQ(stairway.pickedElement, fRoom);
  // Just being inside the room is required, not a particular point.
  EXPECT_TRUE(fRoom->PointIn(TVector2(stairway.pickedPosition.x, stairway.pickedPosition.y)));
  EXPECT_EQ(Kept(), (std::vector<int32>{2008, 2017}));
}

TEST_F(MenuCommandActionsTest, ARoomObjectStartsInsideAnLShapedRoom) {
  MenuCommandRecorder recorder;
  fBuilding->SetSelection(0);
  // The centre of the room's bounding box, (15, 5), and the average of its corners, (14, 4), both
  // lie in the notch outside the L. A handler that used either as the starting point would fail
  // here.
  Room* l = RoomInside({{10, 0}, {20, 0}, {20, 2}, {12, 2}, {12, 10}, {10, 10}});
  // Only this room is selected, so the square room from the set-up can't be picked in its place.
  l->SetSelection(1);
  ASSERT_TRUE(MenuAction::InsertObject(fModeler.get(), 2017));
  ASSERT_EQ(recorder.fMade.size(), 1u);
  EXPECT_EQ(recorder.fMade[0].pickedElement, l);
  EXPECT_TRUE(l->PointIn(TVector2(recorder.fMade[0].pickedPosition.x, recorder.fMade[0].pickedPosition.y)));
}

TEST_F(MenuCommandActionsTest, SelectByNameOrDomainRunsItsDialogAndTakesTheChosenItem) {
  MenuCommandRecorder recorder;
  fBuilding->GetData().GetNames().GetOrAdd(TMCString255("Kitchen"));
  fBuilding->GetData().GetNames().GetOrAdd(TMCString255("Hall"));
  Answer(5330, true, {{0x4E614C69, "Kitchen"}});
  EXPECT_TRUE(MenuAction::SelectDeselectBy(fModeler.get(), 2130));
  Answer(5340, true, {{0x446F4C69, "Floors"}});
  EXPECT_TRUE(MenuAction::SelectDeselectBy(fModeler.get(), 2131));
  // The answer holds a valid name but cancels, so the name must not be used.
  Answer(5330, false, {{0x4E614C69, "Hall"}});
  EXPECT_FALSE(MenuAction::SelectDeselectBy(fModeler.get(), 2129));
  // Nothing chosen: no name to read.
  Answer(5330, true);
  EXPECT_FALSE(MenuAction::SelectDeselectBy(fModeler.get(), 2129));
  // 2133 is not one of these commands and opens no dialog, so the four closes counted below belong
  // to the four runs before it.
  EXPECT_FALSE(MenuAction::SelectDeselectBy(fModeler.get(), 2133));
  const std::vector<MadeMenuCommand>& made = recorder.fMade;
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].kind, MenuCommand::SelectByName);
  EXPECT_EQ(made[0].name, "Kitchen");
  EXPECT_FALSE(made[0].flag);
  EXPECT_EQ(made[1].kind, MenuCommand::SelectByDomain);
  // The chosen domain is passed on as its index, found from the name in the list: "Floors" gives
  // 2.
  EXPECT_EQ(made[1].index, 2);
  EXPECT_TRUE(made[1].flag);
  // Just the two confirmed runs with an item chosen reach the undo list.
  EXPECT_EQ(Kept(), (std::vector<int32>{2130, 2131}));
  // Every dialog was closed, the cancelled and unread ones too.
  EXPECT_EQ(CountLogLines(".Close"), 4u);
}

TEST_F(MenuCommandActionsTest, ANewDomainOffersItsNumberedNameAndIsRefusedWhenCancelled) {
  MenuCommandRecorder recorder;
  fBuilding->SetSelection(1);
  Answer(5300, false);
  // The selection is in place, so it is the cancelled dialog that refuses the command, before
  // anything is made.
  EXPECT_FALSE(MenuAction::SetShadingDomain(fModeler.get(), 9401));
  EXPECT_TRUE(recorder.fMade.empty());
  // Confirmed as offered.
  Answer(5300, true);
  EXPECT_TRUE(MenuAction::SetShadingDomain(fModeler.get(), 9402));
  Answer(5300, true, {{0x4E616D65, "Brick"}});
  EXPECT_TRUE(MenuAction::SetShadingDomain(fModeler.get(), 9403));
  ASSERT_EQ(recorder.fMade.size(), 2u);
  EXPECT_EQ(recorder.fMade[0].name, "Domain 8");
  // Index -2 marks a domain still to be created, which is why a name comes with it. The part class
  // is the distance from 9400, so 9402 gives 2 and 9403 gives 3.
  EXPECT_EQ(recorder.fMade[0].index, -2);
  EXPECT_EQ(recorder.fMade[0].kind2, 2);
  EXPECT_EQ(recorder.fMade[1].name, "Brick");
  EXPECT_EQ(recorder.fMade[1].kind2, 3);
  EXPECT_EQ(Kept(), (std::vector<int32>{9402, 9403}));
}

TEST_F(MenuCommandActionsTest, ImportCurveOnlyShowsItsDialog) {
  MenuCommandRecorder recorder;
  Answer(5350, true);
  EXPECT_TRUE(MenuAction::ImportCurve(fModeler.get()));
  // The one queued answer was used up by the first call, so this run has no confirmation to read
  // and returns false.
  EXPECT_FALSE(MenuAction::ImportCurve(fModeler.get()));
  EXPECT_TRUE(recorder.fMade.empty());
  EXPECT_TRUE(Kept().empty());
}

}  // namespace
