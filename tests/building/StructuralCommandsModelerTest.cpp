// The structural commands in a modeling room opened in the test process: the delete tool
// by what lies under the click, the level deletion and the indices it keeps on their
// storeys, merge and check, the wall replacement, split, and a change that fails halfway.

#include <cmath>

#include "building/ModelerPaneFixture.h"
#include "building/actions/DeleteAction.h"
#include "building/actions/DeleteLevelAction.h"
#include "building/actions/MergeAction.h"
#include "building/actions/ReplaceWallAction.h"
#include "building/actions/SplitAction.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MPicking.h"
#include "building/modeler/MenuCommandFactory.h"
#include "host/interfaces/IShAction.h"
#include "runtime/TokenStream.h"

namespace {

// Shared ground for the tests below: open the modeler on a small plan, post a command to the host
// and compare the building's written text before and after. One text comparison covers whatever
// the building stores, so undo and redo need no check field by field.
class StructuralCommandsModelerTest : public ModelerPaneFixture {
 protected:
  // A 6 by 6 room with a window on its south wall at x = 1.5 and a stair at (1.5, 4.5).
  void OpenOnAHouse() {
    fRoom = SquareRoom();
    fWindow = WallObject(fLevel->GetPlan().GetWalls()[0], 1.5f);
    fStair = RoomObject(fRoom, TVector2(1.5f, 4.5f));
    // Comes after the room and its objects are in place, so that the overlay drawn next includes
    // their handles.
    OpenModeler();
    // The object handles a click finds are those the plan overlay last drew.
    TBBox3D box;
    TSegmentMesh segments, objectSegments;
    TPointMesh points, objectPoints;
    // The meshes filled here are dropped; the call matters for the handles it leaves behind, which
    // GetHandles returns to the delete tool's test.
    fBuilding->GetOther2DMeshes(box, segments, points, objectSegments, objectPoints, 0);
  }
  // Records are compared as plain strings, so each one is produced by the same steps. The text is
  // copied out because the stream is released on return.
  std::string WriteRecord() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }
  // Looked up anew on each call, so the counts below follow whichever level stands at index 0
  // after a command, an undo or a redo.
  Plan& ThePlan() { return fBuilding->GetLevel(0)->GetPlan(); }
  uint32 Walls() { return ThePlan().GetWalls().GetElemCount(); }
  uint32 Rooms() { return ThePlan().GetRooms().GetElemCount(); }
  uint32 Points() { return ThePlan().GetPoints().GetElemCount(); }
  uint32 WallObjects() {
    uint32 count = 0;
    for (Wall* wall : ThePlan().GetWalls()) count += wall->GetObjects().GetElemCount();
    return count;
  }
  uint32 RoomObjects() {
    uint32 count = 0;
    for (Room* room : ThePlan().GetRooms()) count += room->GetObjects().GetElemCount();
    return count;
  }
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
  // Posts `command` as the menu handlers do; answers whether the host kept it for undo.
  bool Post(IShAction* command, int32 id = 1007) {
    // Growth of the undo list is the sign that the host kept the action. A null command fails the
    // test and answers false without being posted. Callers pass the result of Make directly; that
    // counted pointer lasts until the whole statement ends, so the plain pointer is good
    // throughout the call.
    const std::size_t before = Kept();
    EXPECT_NE(command, nullptr);
    if (command) fEnvironment->Actions().PostAction(command, id, nullptr);
    return Kept() > before;
  }
  // Needs an open modeler, so OpenModeler must have run before a command is made.
  TMCCountedPtr<IShAction> Make(MenuCommand kind, const MenuCommandArgs& args = MenuCommandArgs()) {
    return MakeMenuCommand(kind, fModeler.get(), args);
  }
  // Expects the host's undo to give back `before` and its redo `after`.
  void ExpectUndoRedo(const std::string& before, const std::string& after) {
    // Callers pass WriteRecord() as `after`; it is evaluated before the undo here runs and so
    // holds the changed state. The ASSERTs leave only this helper, not the calling test. On
    // success the building ends in the redone state.
    ASSERT_TRUE(fEnvironment->Actions().Undo());
    EXPECT_EQ(WriteRecord(), before);
    ASSERT_TRUE(fEnvironment->Actions().Redo());
    EXPECT_EQ(WriteRecord(), after);
  }

  // Set by OpenOnAHouse and null in tests that lay out their own plan. They are plain pointers, so
  // they should not be used once a command has deleted the element.
  Room* fRoom = nullptr;
  WallSubObject* fWindow = nullptr;
  RoomSubObject* fStair = nullptr;
};

// The counts are what must remain after the deletion, starting from 4 walls, 1 room, 4 points, 1
// window and 1 stair. For the two object kinds `at` is replaced by the drawn handle's position.
struct DeleteCase {
  const char* name;
  TVector2 at;
  int32 picked;
  uint32 walls, rooms, points, wallObjects, roomObjects;
};

class DeleteTool : public StructuralCommandsModelerTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTool, DeletesTheElementUnderTheClickByItsKind) {
  const DeleteCase& c = GetParam();
  OpenOnAHouse();
  TVector2 at = c.at;
  // An object is clicked on its handle, where the overlay drew it.
  if (c.picked == kPickedWallObject || c.picked == kPickedRoomObject) {
    // The house has one window and one stair, so the first handle in either list belongs to the
    // object wanted.
    const TVector3& handle = fBuilding->GetHandles(c.picked == kPickedWallObject ? BuildingPrim::k2DWallObjectHandles
                                                                                 : BuildingPrim::k2DRoomObjectHandles)[0]
                                 .fPosition;
    at = TVector2(handle.x, handle.y);
  }
  // The same pixel and pane are picked separately first, because the counts alone would not show
  // which element the tool had found.
  const Picking picking(fModeler.get(), fPanes[kTop], TopPixel(at), fPanes[kTop]->GetPickingFilter());
  ASSERT_EQ(picking.GetType(), c.picked);
  const std::string before = WriteRecord();
  EXPECT_EQ(MouseDown::DeleteTool(fModeler.get(), TopPixel(at), fPanes[kTop], 3047), 1);
  // This holds for the click on nothing too: the tool answers 1 and one entry is kept, although
  // the counts stay at their starting values.
  ASSERT_EQ(Kept(), 1u);
  // The entry is kept under 4330, the id the menu deletion is posted with below, and not under the
  // 3047 passed to the tool.
  EXPECT_EQ(fEnvironment->Actions().GetUndoList()[0].fCommandId, 4330);
  EXPECT_EQ(Walls(), c.walls);
  EXPECT_EQ(Rooms(), c.rooms);
  EXPECT_EQ(Points(), c.points);
  EXPECT_EQ(WallObjects(), c.wallObjects);
  EXPECT_EQ(RoomObjects(), c.roomObjects);
  ExpectUndoRedo(before, WriteRecord());
}

// Deleting the south wall leaves 3 walls and removes its window, the room and the room's stair,
// while all 4 corners stay because each still ends another wall. Deleting the corner (6, 6)
// removes the two walls that meet there, 4 - 2 = 2, and leaves the window, which sits on a wall
// not touching that corner. Deleting the room takes the stair but not the window, since the window
// belongs to a wall.
INSTANTIATE_TEST_SUITE_P(
    Table, DeleteTool,
    testing::Values(DeleteCase{"a_wall_goes_with_its_window_and_room", {4.5f, 0}, kPickedWall, 3, 0, 4, 0, 0},
                    DeleteCase{"a_window_by_its_handle", {1.5f, 0}, kPickedWallObject, 4, 1, 4, 0, 1},
                    DeleteCase{"a_room_keeps_its_walls", {4, 2}, kPickedRoom, 4, 0, 4, 1, 0},
                    DeleteCase{"a_stair_by_its_handle", {1.5f, 4.5f}, kPickedRoomObject, 4, 1, 4, 1, 0},
                    DeleteCase{"a_point_takes_its_walls", {6, 6}, kPickedPlanPoint, 2, 0, 3, 1, 0},
                    DeleteCase{"nothing_deletes_nothing", {-9, -9}, kPickedNothing, 4, 1, 4, 1, 1}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(StructuralCommandsModelerTest, TheDeleteToolOnARoofDeletesTheRoof) {
  Roof* roof = RectangleRoof(kHipRoof);
  OpenModeler();
  // The front view looks at the roof's south slope across the middle of the pane.
  const float top = roof->GetMaxToGround();
  // In the front pane the second coordinate stands for height, so half the roof's top height lands
  // midway up the slope.
  const TMCPoint at = TopPixel(TVector2(5, top * 0.5f));
  const Picking picking(fModeler.get(), fPanes[kFront], at, fPanes[kFront]->GetPickingFilter());
  ASSERT_EQ(picking.GetType(), kPickedRoof);
  const std::string before = WriteRecord();
  EXPECT_EQ(MouseDown::DeleteTool(fModeler.get(), at, fPanes[kFront], 3047), 1);
  EXPECT_TRUE(ThePlan().GetRoofs().IsEmpty());
  ExpectUndoRedo(before, WriteRecord());
}

// A window and a stair are selected together to show that one action covers both kinds and one
// undo brings both back, while the walls that remain are untouched.
TEST_F(StructuralCommandsModelerTest, TheMenuDeleteTakesTheSelection) {
  OpenOnAHouse();
  fWindow->SetSelection(1);
  fStair->SetSelection(1);
  const std::string before = WriteRecord();
  ASSERT_TRUE(Post(Make(MenuCommand::DeleteSelection), 4330));
  EXPECT_EQ(WallObjects(), 0u);
  EXPECT_EQ(RoomObjects(), 0u);
  EXPECT_EQ(Walls(), 4u);
  ExpectUndoRedo(before, WriteRecord());
}

// ---- levels ----

class DeleteLevelTest : public StructuralCommandsModelerTest {
 protected:
  // Four storeys 3 high, the ground at `ground`, the active level `active`.
  void OpenOnFourLevels(int32 ground, int32 active) {
    // The building is read from text so that the ground index can be given directly: four level
    // blocks of height 3, then the index.
    std::string text = "Buil {\n";
    for (int i = 0; i < 4; ++i) text += "Leve {\nLevH 3\n}\n";
    text += "GrdI " + std::to_string(ground) + "\n}\n";
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    ASSERT_EQ(fBuilding->ReadContent(stream), MC_S_OK);
    OpenModeler();
    fBuilding->ActiveLevel(active);
  }
  void DeleteLevel(int32 index) {
    MenuCommandArgs args;
    args.index = index;
    ASSERT_TRUE(Post(Make(MenuCommand::DeleteLevel, args)));
  }
};

// With four levels the top index is 3; after the deletion the highest is 2, so an active index
// left at 3 would point past the end.
TEST_F(DeleteLevelTest, DeletingTheActiveTopLevelMakesTheNewTopActive) {
  OpenOnFourLevels(0, 3);
  const std::string before = WriteRecord();
  DeleteLevel(3);
  EXPECT_EQ(fBuilding->GetLevelCount(), 3u);
  EXPECT_EQ(fBuilding->GetActiveLevel(), 2);
  ExpectUndoRedo(before, WriteRecord());
}

TEST_F(DeleteLevelTest, DeletingLevel0MovesTheStoreysAboveDown) {
  OpenOnFourLevels(0, 0);
  // The level is remembered by its pointer, since the indices shift and index 0 alone would not
  // show which storey now stands there. It becomes the ground level and must come down to
  // elevation 0.
  Level* second = fBuilding->GetLevel(1);
  DeleteLevel(0);
  ASSERT_EQ(fBuilding->GetLevelCount(), 3u);
  EXPECT_EQ(fBuilding->GetLevel(0), second);
  EXPECT_EQ(fBuilding->GetActiveLevel(), 0);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 0);
  EXPECT_EQ(second->GetElevation(), 0);
}

// Both indices start at 2 and must drop to 1 when level 1 goes, so that they still name the same
// storey. That storey stays at elevation 0 because it is still the ground level.
TEST_F(DeleteLevelTest, DeletingALevelBelowKeepsTheActiveAndGroundLevelsOnTheirStoreys) {
  OpenOnFourLevels(2, 2);
  Level* active = fBuilding->GetLevel(2);
  DeleteLevel(1);
  EXPECT_EQ(fBuilding->GetLevel(fBuilding->GetActiveLevel()), active);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 1);
  EXPECT_EQ(active->GetElevation(), 0);
}

// ---- merge, split, walls ----

TEST_F(StructuralCommandsModelerTest, MergeJoinsTheSelectedPointsAndCheckOnlyThoseThatCoincide) {
  // Two walls whose ends at (3, 0) and (3, 0.5) are both selected.
  Wall* a = fLevel->MakeWall(fLevel->MakePoint(TVector2(0, 0)), fLevel->MakePoint(TVector2(3, 0)), kPlainWall, 0);
  Wall* b = fLevel->MakeWall(fLevel->MakePoint(TVector2(3, 0.5f)), fLevel->MakePoint(TVector2(6, 0)), kPlainWall, 0);
  OpenModeler();
  a->GetEndPoint()->SetSelection(1);
  b->GetStartPoint()->SetSelection(1);
  MenuCommandArgs check;
  // With the flag off, only points that coincide are joined. These two are 0.5 apart, so all 4
  // points remain, yet the action is still kept.
  check.flag = false;
  ASSERT_TRUE(Post(Make(MenuCommand::Merge, check)));
  EXPECT_EQ(Points(), 4u);
  MenuCommandArgs merge;
  merge.flag = true;
  // Taken after the check has run, so the undo tested below has only the merge to take back. The
  // merge joins the two selected ends, which brings 4 points to 3.
  const std::string before = WriteRecord();
  ASSERT_TRUE(Post(Make(MenuCommand::Merge, merge)));
  EXPECT_EQ(Points(), 3u);
  ExpectUndoRedo(before, WriteRecord());
}

TEST_F(StructuralCommandsModelerTest, SplitCutsEachSelectedWallInTwo) {
  OpenOnAHouse();
  // One wall is selected, so exactly one wall and one point are added: 4 + 1 = 5 of each.
  ThePlan().GetWalls()[1]->SetSelection(1);
  const std::string before = WriteRecord();
  ASSERT_TRUE(Post(Make(MenuCommand::Split)));
  EXPECT_EQ(Walls(), 5u);
  EXPECT_EQ(Points(), 5u);
  ExpectUndoRedo(before, WriteRecord());
}

// `crenellated` is the kind both walls must have afterwards; the row with any other id returns
// before it is read.
struct ReplaceCase {
  const char* name;
  int32 command;
  bool crenellated;
};

class ReplaceWalls : public StructuralCommandsModelerTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceWalls, TurnsTheSelectedWallsIntoTheKindTheCommandNames) {
  const ReplaceCase& c = GetParam();
  // One plain wall and one crenellated wall, both selected.
  fLevel->MakeWall(fLevel->MakePoint(TVector2(0, 0)), fLevel->MakePoint(TVector2(3, 0)), kPlainWall, 0);
  fLevel->MakeWall(fLevel->MakePoint(TVector2(0, 2)), fLevel->MakePoint(TVector2(3, 2)), kCrenelWallOpt1, 0);
  OpenModeler();
  // With one wall of each kind selected, either command has one wall to convert and one that is
  // already of the right kind.
  fBuilding->SetSelection(1);
  const std::string before = WriteRecord();
  MenuCommandArgs args;
  // The wanted kind travels in the arguments; the id given to Post stays at its default and does
  // not choose it.
  args.command = c.command;
  ASSERT_TRUE(Post(Make(MenuCommand::ReplaceWall, args)));
  ASSERT_EQ(Walls(), 2u);
  // An unknown id still yields an action the host keeps, but the written building must be
  // identical to the one before.
  if (c.command != 2144 && c.command != 2145) {
    EXPECT_EQ(WriteRecord(), before);
    return;
  }
  for (Wall* wall : ThePlan().GetWalls()) EXPECT_EQ(wall->GetWallWithCrenel() != nullptr, c.crenellated);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceWalls,
                         testing::Values(ReplaceCase{"plain_2144", 2144, false},
                                         ReplaceCase{"crenellated_2145", 2145, true},
                                         ReplaceCase{"any_other_id_changes_nothing", 2146, false}),
                         [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// ---- a change that fails ----

struct FailingCase {
  // `context` is the text the log must show when the command fails, here the name of the action's
  // Do method.
  const char* name;
  MenuCommand kind;
  const char* context;
};

class FailingChange : public StructuralCommandsModelerTest, public testing::WithParamInterface<FailingCase> {
 protected:
  void SelectSome() {
    // One set of arguments serves all the commands in the table: the flag is for merge, the
    // command id for the wall replacement and the index for the level deletion.
    fBuilding->SetSelection(1);
    MenuCommandArgs args;
    args.flag = true;
    args.command = 2145;
    args.index = 0;
    fArgs = args;
  }
  // Refuses each allocation of the command's Do in turn: a run is either kept, with the
  // whole change done, or not, with nothing changed. Answers how many runs were not kept.
  int32 RunRefusingEachAllocation() {
    const std::string before = WriteRecord();
    // A first run with nothing refused gives the finished state to compare with and the number of
    // allocations Do makes. If it makes 50, the loop below refuses number 1, then 2, and so on up
    // to 50.
    TMCCountedPtr<IShAction> whole = Make(GetParam().kind, fArgs);
    const uint64 start = fEnvironment->Memory().GetAllocationCount();
    whole->Do();
    const uint64 used = fEnvironment->Memory().GetAllocationCount() - start;
    EXPECT_TRUE(whole->CanUndo());
    const std::string after = WriteRecord();
    // A command that changed nothing would pass every comparison below, so the test insists on a
    // real change.
    EXPECT_NE(after, before);
    // Undone on the action itself, since it was run directly and never posted to the host.
    EXPECT_EQ(whole->Undo(), MC_S_OK);
    int32 failed = 0;
    // Stops at the first round that fails a check, because later rounds would start from a
    // building that may no longer match `before`.
    for (uint64 n = 1; n <= used && !HasFailure(); ++n) {
      TMCCountedPtr<IShAction> command = Make(GetParam().kind, fArgs);
      // Armed only after the command has been made, so that the count begins with Do, and switched
      // off right after it, because the checks that follow allocate memory themselves.
      fEnvironment->Memory().FailAllocation(n);
      command->Do();
      fEnvironment->Memory().FailAllocation(0);
      if (!command->CanUndo()) {
        EXPECT_EQ(WriteRecord(), before) << "allocation " << n;
        ++failed;
        continue;
      }
      // A refused allocation need not stop the command, but if it is kept the change must be
      // complete, and its undo must restore the start for the next round.
      EXPECT_EQ(WriteRecord(), after) << "allocation " << n;
      EXPECT_EQ(command->Undo(), MC_S_OK);
      EXPECT_EQ(WriteRecord(), before) << "allocation " << n;
    }
    return failed;
  }
  MenuCommandArgs fArgs;
};

TEST_P(FailingChange, LeavesTheBuildingAsItWasAndNothingToUndo) {
  OpenOnAHouse();
  // A second storey gives the level deletion, which removes index 0, a level to leave standing.
  AddLevelAbove();
  SelectSome();
  // At least one refusal must have stopped the command, or the failing path would never have been
  // tried.
  EXPECT_GT(RunRefusingEachAllocation(), 0);
}

TEST_P(FailingChange, IsLoggedUnderTheCommand) {
  OpenOnAHouse();
  AddLevelAbove();
  SelectSome();
  ExpectLogged(
      [this] {
        // Refuses a later allocation in each round until, past the 40th, the command is not kept.
        // The limit of 20000 ends the search if that never happens.
        for (uint64 n = 1; n < 20000; ++n) {
          TMCCountedPtr<IShAction> command = Make(GetParam().kind, fArgs);
          fEnvironment->Memory().FailAllocation(n);
          command->Do();
          fEnvironment->Memory().FailAllocation(0);
          if (!command->CanUndo() && n > 40) return;
        }
      },
      GetParam().context);
}

INSTANTIATE_TEST_SUITE_P(Table, FailingChange,
                         testing::Values(FailingCase{"split", MenuCommand::Split, "SplitAction::Do"},
                                         FailingCase{"merge", MenuCommand::Merge, "MergeAction::Do"},
                                         FailingCase{"delete", MenuCommand::DeleteSelection, "DeleteAction::Do"},
                                         FailingCase{"delete_level", MenuCommand::DeleteLevel, "DeleteLevelAction::Do"},
                                         FailingCase{"replace_walls", MenuCommand::ReplaceWall,
                                                     "ReplaceWallAction::Do"}),
                         [](const testing::TestParamInfo<FailingCase>& info) { return std::string(info.param.name); });

}  // namespace
