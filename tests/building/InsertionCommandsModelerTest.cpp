// Inserting objects and levels in a modeling room opened in the test process: the tools
// on the top pane, the menu's makers, the fitting into a wall too small, hole edition,
// and the host's undo of an insertion and of the drag it starts.

#include "building/ModelerPaneFixture.h"
#include "building/actions/InsertLevelAction.h"
#include "building/actions/InsertObjectAction.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MenuCommandFactory.h"
#include "host/interfaces/IShAction.h"
#include "runtime/TokenStream.h"

namespace {

// Tests lay out their walls first and then call OpenModeler. Most then judge a command by the
// building's whole written text, taken before and after it, so a change outside the inserted
// object shows as well.
class InsertionCommandsModelerTest : public ModelerPaneFixture {
 protected:
  // An insertion and the drag it starts count as two steps here; a refused or failed insertion
  // adds none.
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
  std::string WriteRecord() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    // EXPECT and not ASSERT, because the function returns a value: a failed write is reported and
    // whatever text there is still comes back.
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    return std::string(stream->GetText());
  }
  // A free-standing wall along x from the origin.
  Wall* LoneWall(float length) {
    // The wall starts at the origin, so an x along it runs from 0 to `length`; the tests on
    // fitting read the outline box against that range.
    return fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({length, 0}), kPlainWall, 0);
  }
  // The menu's insertion into `wall` (kind 2) at `at`, posted as the handler posts it.
  IShAction* MenuInsert(Wall* wall, const TVector3& at, int32 command = 2007) {
    // `args` takes only the address of this local, which stays valid until the function returns
    // and so covers both the making and the posting.
    const Picking picking(kPickedWall, wall, at);
    MenuCommandArgs args;
    args.command = command;
    args.picking = &picking;
    // The maker can answer with an empty pointer; then nothing is posted and the caller gets null.
    fCommand = MakeMenuCommand(MenuCommand::InsertObject, fModeler.get(), args);
    if (fCommand) fEnvironment->Actions().PostAction(fCommand, command, nullptr);
    return fCommand.get();
  }

  // Holds a reference to the last menu command, so the raw pointer returned by MenuInsert stays
  // usable in the test. A second MenuInsert replaces it.
  TMCCountedPtr<IShAction> fCommand;
};

TEST(InsertedObjectKindTest, EveryInsertionIdGivesItsKindAndNoOtherIdInserts) {
  // Kinds do not simply follow the ids: 3014 gives 3 and 3022 gives 10. The menu's 2007, 2008 and
  // 2017 share kinds 0, 8 and 14 with the tools 3007, 3017 and 3027. An id that inserts nothing
  // gives -1.
  const std::pair<int32, int32> cases[] = {
      {3007, 0},  {3008, 1},  {3009, 2},  {3010, 4},  {3011, 5},  {3012, 6},  {3013, 7},  {3014, 3},
      {3017, 8},  {3018, 9},  {3019, 11}, {3020, 12}, {3021, 13}, {3022, 10}, {3027, 14}, {3028, 15},
      {3029, 16}, {3030, 17}, {2007, 0},  {2008, 8},  {2017, 14}, {3015, -1}, {3016, -1}, {3023, -1},
      {3031, -1}, {2009, -1}, {3001, -1}, {0, -1},
  };
  for (const auto& [id, kind] : cases) EXPECT_EQ(InsertedObjectKind(id), kind) << id;
}

TEST_F(InsertionCommandsModelerTest, AWindowToolClickInsertsAtTheSnappedPointSelectedAndFollowsTheMouse) {
  SquareRoom();
  Wall* wall = fLevel->GetPlan().GetWalls()[0];
  OpenModeler();
  ChooseTool(3007);
  const std::string before = WriteRecord();
  ASSERT_TRUE(MouseDown::InsertObjectTool(fModeler.get(), TopPixel({2.4f, 0}), fPanes[kTop], 3007));
  ASSERT_EQ(wall->GetObjects().GetElemCount(), 1u);
  WallSubObject* window = wall->GetObjects()[0];
  // A twelfth of 6 is 0.5: 2.4 snaps to 2.5, at the window altitude.
  EXPECT_TRUE(Near(window->GetCenter2D(), TVector2(2.5f, Data().fDefaultWindowAltitude)));
  EXPECT_TRUE(window->HasFlag(kSelectedFlag));
  ASSERT_TRUE(fEnvironment->Actions().IsTracking());
  // Taken while the drag is tracked but before the mouse moves, so this is the state to which
  // undoing the drag alone must return.
  const std::string inserted = WriteRecord();

  // The drag moves the new window along its wall; it is a step of its own, undone first.
  fEnvironment->Actions().MoveTo(TopPixel({4.4f, 0.2f}));
  fEnvironment->Actions().ReleaseAt(TopPixel({4.4f, 0.2f}));
  ASSERT_EQ(Kept(), 2u);
  // The click was near 2.4 and the release is at 4.4. A lower bound is enough to show that the
  // window followed, without fixing where the drag snaps it.
  EXPECT_GT(window->GetCenter2D().x, 3.5f);
  const std::string dragged = WriteRecord();
  // From here on only the texts are compared: the building is read anew, so `wall` and `window`
  // must not be used any more.
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(WriteRecord(), inserted);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(WriteRecord(), before);
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(WriteRecord(), inserted);
  // The redone drag moves the window of the building read anew.
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(WriteRecord(), dragged);
}

TEST_F(InsertionCommandsModelerTest, AStairwayInsertedAndDraggedOutOfItsRoomUndoesAndRedoesInTwoSteps) {
  SquareRoom();
  OpenModeler();
  const std::string before = WriteRecord();
  ASSERT_TRUE(MouseDown::InsertObjectTool(fModeler.get(), TopPixel({3, 3}), fPanes[kTop], 3027));
  const std::string inserted = WriteRecord();
  fEnvironment->Actions().MoveTo(TopPixel({1, 0.2f}));
  // The last move was still at (1, 0.2); the release itself takes the stairway to (-1, -1), beyond
  // the corner at the origin.
  fEnvironment->Actions().ReleaseAt(TopPixel({-1, -1}));
  ASSERT_EQ(Kept(), 2u);
  const std::string dragged = WriteRecord();
  // The second round starts from redone steps, so it shows that a redo leaves both steps ready to
  // be undone again.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(fEnvironment->Actions().Undo());
    EXPECT_EQ(WriteRecord(), inserted);
    ASSERT_TRUE(fEnvironment->Actions().Undo());
    EXPECT_EQ(WriteRecord(), before);
    ASSERT_TRUE(fEnvironment->Actions().Redo());
    EXPECT_EQ(WriteRecord(), inserted);
    ASSERT_TRUE(fEnvironment->Actions().Redo());
    EXPECT_EQ(WriteRecord(), dragged) << run;
  }
}

TEST_F(InsertionCommandsModelerTest, ObjectToolsInsertOnlyIntoTheirKindOfElement) {
  Room* room = SquareRoom();
  OpenModeler();
  fEnvironment->Actions().SetNoDragState(true);
  // A stairway tool on a wall, a window tool in a room, tools 3015 and 3016 on a wall.
  EXPECT_FALSE(MouseDown::InsertObjectTool(fModeler.get(), TopPixel({3, 0}), fPanes[kTop], 3027));
  EXPECT_FALSE(MouseDown::InsertObjectTool(fModeler.get(), TopPixel({3, 3}), fPanes[kTop], 3007));
  // Both ids have kind -1, so they insert nothing even on an element that takes objects.
  EXPECT_FALSE(MouseDown::InsertObjectTool(fModeler.get(), TopPixel({3, 0}), fPanes[kTop], 3015));
  EXPECT_FALSE(MouseDown::InsertObjectTool(fModeler.get(), TopPixel({3, 0}), fPanes[kTop], 3016));
  EXPECT_EQ(Kept(), 0u);

  // 3028 is kind 15, an object for rooms, and ends up in the room's own list at the point clicked.
  ASSERT_TRUE(MouseDown::InsertObjectTool(fModeler.get(), TopPixel({3, 3}), fPanes[kTop], 3028));
  ASSERT_EQ(room->GetObjects().GetElemCount(), 1u);
  EXPECT_TRUE(Near(room->GetObjects()[0]->GetCenter2D(), TVector2(3, 3), 1e-3f));
  // The no-drag state places the object without a drag.
  EXPECT_FALSE(fEnvironment->Actions().IsTracking());
  EXPECT_EQ(Kept(), 1u);
}

TEST_F(InsertionCommandsModelerTest, AnObjectTooLargeForItsWallShrinksUntilItFits) {
  Wall* wall = LoneWall(1);
  OpenModeler();
  // Four shrinks leave 1.6 x 0.6561 = 1.05, still longer than the wall of 1; the fifth gives
  // 0.945. Centred at 0.5, that spans about 0.03 to 0.97, within both ends.
  ASSERT_NE(MenuInsert(wall, TVector3(0.5f, 0, 1)), nullptr);
  ASSERT_EQ(wall->GetObjects().GetElemCount(), 1u);
  const TBBox2D& box = wall->GetObjects()[0]->GetOutlineBox();
  // 1.6 wide at first, five shrinks of 10 % bring it under the wall's length.
  EXPECT_NEAR(box.fMax.x - box.fMin.x, 1.6f * std::pow(0.9f, 5), 1e-4f);
  EXPECT_GE(box.fMin.x, 0);
  EXPECT_LE(box.fMax.x, 1);
  EXPECT_EQ(Kept(), 1u);
}

TEST_F(InsertionCommandsModelerTest, AnObjectThatNeverFitsIsTakenOutAndNothingIsKeptOrDragged) {
  // 27 shrinks would fit the window into this wall; the fitting stops after 22 tries.
  Wall* wall = LoneWall(0.1f);
  // After 22 shrinks the window is still 0.158 wide against a wall of 0.1. The 26th would leave
  // 0.103 and only the 27th 0.093.
  OpenModeler();
  const std::string before = WriteRecord();
  const Picking picking(kPickedWall, wall, TVector3(0.05f, 0, 1));
  // Held by the test itself, since CanUndo is asked after the host has dealt with the command.
  TMCCountedPtr<IShAction> command;
  ASSERT_EQ(InsertObjectAction::Create(&command, fModeler.get(), fPanes[kTop], picking, TopPixel({0.05f, 0}), 0, 3007),
            MC_S_OK);
  // Create succeeds even for this wall; that the object cannot fit comes out only when the command
  // is posted.
  fEnvironment->Actions().PostAction(command, 1007, nullptr);
  EXPECT_EQ(wall->GetObjects().GetElemCount(), 0u);
  EXPECT_EQ(WriteRecord(), before);
  EXPECT_EQ(command->CanUndo(), 0);
  EXPECT_FALSE(fEnvironment->Actions().IsTracking());
  EXPECT_EQ(Kept(), 0u);
}

TEST_F(InsertionCommandsModelerTest, UnderHoleEditionANewObjectIsAnOutlineToEditAndNotSelected) {
  Wall* wall = LoneWall(6);
  OpenModeler();
  // Has to be set before the insertion, because the new object's flags are checked straight after
  // it.
  Data().fHoleEditionMode = 1;
  ASSERT_NE(MenuInsert(wall, TVector3(3, 0, 1), 2008), nullptr);
  ASSERT_EQ(wall->GetObjects().GetElemCount(), 1u);
  WallSubObject* door = wall->GetObjects()[0];
  // The outline flag takes the place of the selection that a plain insertion gives.
  EXPECT_TRUE(door->HasFlag(kObjectOutlineEditFlag));
  EXPECT_FALSE(door->HasFlag(kSelectedFlag));
}

TEST_F(InsertionCommandsModelerTest, AMenuInsertionNeverDragsAndUndoesToTheBuildingBefore) {
  Wall* wall = LoneWall(6);
  OpenModeler();
  const std::string before = WriteRecord();
  IShAction* command = MenuInsert(wall, TVector3(3, 0, 1), 2008);
  ASSERT_NE(command, nullptr);
  EXPECT_FALSE(fEnvironment->Actions().IsTracking());
  ASSERT_EQ(wall->GetObjects().GetElemCount(), 1u);
  TMCString255 name;
  EXPECT_EQ(command->GetName(name), MC_S_OK);
  // The redo must reproduce this text exactly, not merely put some door back into the wall.
  const std::string after = WriteRecord();
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(WriteRecord(), before);
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(WriteRecord(), after);
  // Without a picking the maker makes nothing.
  MenuCommandArgs args;
  // `picking` is left as MenuCommandArgs sets it up, so a valid command id alone is not enough to
  // get a command.
  args.command = 2007;
  EXPECT_FALSE(MakeMenuCommand(MenuCommand::InsertObject, fModeler.get(), args));
}

TEST_F(InsertionCommandsModelerTest, LevelContentCodesGiveWalledCopiedAndEmptyLevelsAboveOrBelow) {
  SquareRoom();
  OpenModeler();
  struct Case {
    int32 content;
    int32 type;
    uint32 walls;
    uint32 newIndex;
  };
  // A pick in the upper half puts the new level above, at index 1. One in the lower half puts it
  // below, at index 0, and the reference moves up to 1. Content 7 is expected to give a level
  // without walls, as kLevelEmpty does.
  const Case cases[] = {
      {kLevelWalledAround, kPickedLevelUpperHalf, 4, 1},
      {kLevelCopied, kPickedLevelUpperHalf, 4, 1},
      {kLevelEmpty, kPickedLevelLowerHalf, 0, 0},
      {7, kPickedLevelLowerHalf, 0, 0},
  };
  for (const Case& c : cases) {
    // Fetched again in each round, because the undo that ends a round may leave other Level
    // objects in the building.
    Level* reference = fBuilding->GetLevel(0);
    const std::string before = WriteRecord();
    const Picking picking(c.type, reference, TVector3());
    TMCCountedPtr<IShAction> command;
    ASSERT_EQ(InsertLevelAction::Create(&command, fModeler.get(), picking, c.content), MC_S_OK);
    fEnvironment->Actions().PostAction(command, 1007, nullptr);
    ASSERT_EQ(fBuilding->GetLevelCount(), 2u) << c.content;
    Level* made = fBuilding->GetLevel(c.newIndex);
    // For index 0 this shows that the new level really went below and the reference is no longer
    // the lowest.
    EXPECT_NE(made, reference) << c.content;
    EXPECT_EQ(made->GetPlan().GetWalls().GetElemCount(), c.walls) << c.content;
    // Also brings the building back to one level, which the next case counts from.
    ASSERT_TRUE(fEnvironment->Actions().Undo());
    EXPECT_EQ(WriteRecord(), before) << c.content;
  }
}

TEST_F(InsertionCommandsModelerTest, LevelToolsPostOnlyOnALevel) {
  SquareRoom();
  OpenModeler();
  // Far from the building no level is picked and nothing is posted.
  EXPECT_FALSE(MouseDown::InsertLevelTool(fModeler.get(), TopPixel({-8, -8}), fPanes[kTop], 3039));
  TMCPoint upper;
  float depth = 0;
  // The front pane shows heights, which the top pane cannot. A point 2.5 above the ground gives a
  // click in the level's upper half, so the new level is expected at index 1.
  fHostPanes[kFront]->Project(TVector3(3, 0, 2.5f), upper, depth);
  ASSERT_TRUE(MouseDown::InsertLevelTool(fModeler.get(), upper, fPanes[kFront], 3037));
  ASSERT_EQ(fBuilding->GetLevelCount(), 2u);
  EXPECT_EQ(fBuilding->GetLevel(1)->GetPlan().GetWalls().GetElemCount(), 4u);
  // One step in all: the click that missed the building has left nothing on the undo list.
  EXPECT_EQ(Kept(), 1u);
}

}  // namespace
