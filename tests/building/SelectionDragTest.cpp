/*
 * Checks a drag of selected plan elements from press to undo. Press records the starting positions
 * and picks an anchor point, MoveBy and MoveAlong place the selection from those positions,
 * Release ends the drag and Swap exchanges the states before and after it. The anchor is snapped
 * and the rest of the selection follows by the same delta. A selection therefore has to be made
 * before Press, and Swap is used after Release.
 */
#include <gtest/gtest.h>

#include <string>

#include "building/FacadeFixture.h"
#include "building/actions/SelectionDrag.h"
#include "building/primitive/PPoint.h"

namespace {

class SelectionDragTest : public FacadeFixture {
 protected:
  void SetUp() override {
    FacadeFixture::SetUp();
    // With a spacing of 1 and a snap distance of 0.5, a coordinate is always within reach of a
    // grid line, so a move that is not free ends on whole numbers.
    Data().fGridSpacing = 1.0f;
    Data().fSnapDistance = 0.5f;
    Data().fSnapping = 1;
  }
  // A selected wall from (1, 1) to (4, 1), pressed near its start.
  Wall* PressedWall(SelectionDrag& drag, int32 camera = 3) {
    Wall* wall = Join(Point(1, 1), Point(4, 1));
    fBuilding->SetSelection(1);
    // The press at x = 1.2 is nearer to the start point at 1 than to the end at 4, which makes the
    // start the anchor.
    drag.Press(fBuilding, kPickedWall, wall, TVector3(1.2f, 1, 0), camera);
    return wall;
  }
};

TEST_F(SelectionDragTest, MovesSnapTheAnchorOntoTheGrid) {
  struct Case {
    const char* name;
    TVector2 delta;
    uint8 freeMove;
    uint8 directionSnap;
    TVector2 start;  // where the wall's start point lands
  };
  // The anchor starts at (1, 1). A delta of 0.37 gives 1.37, which snaps back to 1; 0.6 gives 1.6,
  // which snaps on to 2; (1.9, 2.2) gives (2.9, 3.2) and lands on (3, 3).
  const Case cases[] = {
      {"within the snap distance of its own grid lines", {0.37f, 0}, 0, 0, {1, 1}},
      {"past half way to the next grid line", {0.6f, 0}, 0, 0, {2, 1}},
      {"free move takes the raw delta", {0.6f, 0}, 1, 0, {1.6f, 1}},
      {"free move keeps off the grid", {0.6f, 0.2f}, 1, 0, {1.6f, 1.2f}},
      {"both axes", {1.9f, 2.2f}, 0, 0, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBuilding();
    SelectionDrag drag;
    Wall* wall = PressedWall(drag);
    ASSERT_EQ(drag.GetAnchor(), wall->GetStartPoint());
    drag.MoveBy(fBuilding, c.delta, c.freeMove, c.directionSnap);
    const TVector2 moved = wall->GetStartPoint()->GetPosition();
    EXPECT_TRUE(Near(moved, c.start)) << moved.x << "," << moved.y;
    // The whole selection moves by the anchor's snapped delta.
    EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition() - moved, TVector2(3, 0)));
  }
}

TEST_F(SelectionDragTest, DirectionKeySnapsAFreeMoveToTheLinesThroughStillNeighbours) {
  struct Case {
    uint8 freeMove;
    uint8 directionSnap;
    TVector2 landing;
  };
  // Only the start point is selected, so the end at (4, 1) stays still. The free move reaches
  // (1.6, 1.2), and the direction key pulls y back to that neighbour's 1. Without free move the
  // grid gives (2, 1) with or without the key.
  const Case cases[] = {{1, 1, {1.6f, 1}}, {1, 0, {1.6f, 1.2f}}, {0, 1, {2, 1}}, {0, 0, {2, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.freeMove) << int(c.directionSnap));
    ResetBuilding();
    Wall* wall = Join(Point(1, 1), Point(4, 1));
    VPoint* moving = wall->GetStartPoint();
    moving->SetFlag(kSelectedFlag);
    SelectionDrag drag;
    drag.Press(fBuilding, kPickedPlanPoint, moving, TVector3(1, 1, 0), 3);
    drag.MoveBy(fBuilding, TVector2(0.6f, 0.2f), c.freeMove, c.directionSnap);
    EXPECT_TRUE(Near(moving->GetPosition(), c.landing, 1e-5f)) << moving->GetPosition().x << "," << moving->GetPosition().y;
  }
}

TEST_F(SelectionDragTest, EveryMoveStartsAgainFromTheRecordedPositions) {
  SelectionDrag drag;
  Wall* wall = PressedWall(drag);
  drag.MoveBy(fBuilding, TVector2(2.6f, 0), 0, 0);
  // Counted from the recorded x of 1 this gives 1.6 and snaps to 2. Added to the previous move,
  // which ended at 4, it would land on 5.
  drag.MoveBy(fBuilding, TVector2(0.6f, 0), 0, 0);
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(2, 1)));
  drag.MoveBy(fBuilding, TVector2(0.2f, 0.1f), 0, 0);
  // The tolerance is 0: a move that snaps back to the start must restore the recorded numbers
  // exactly.
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(1, 1), 0));
  EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition(), TVector2(4, 1), 0));
}

TEST_F(SelectionDragTest, DragPlaneOfAFrontViewMovesOnlyY) {
  SelectionDrag drag;
  Wall* wall = PressedWall(drag, 1);
  // A ray along -x through the vertical plane x = 1.2 of the press point.
  ASSERT_TRUE(drag.MoveAlong(fBuilding, TVector3(9, 1.6f, 3), TVector3(-1, 0, 0), 0, 0));
  // The ray meets the plane at y = 1.6, which is 0.6 from the press point, so the anchor goes from
  // 1 to 1.6 and snaps to 2.
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(1, 2)));
  EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition(), TVector2(4, 2)));
  // This slanted ray meets the plane at another height and another y. Even as a free move it must
  // leave x exactly as it was.
  ASSERT_TRUE(drag.MoveAlong(fBuilding, TVector3(9, 1.6f, 3), TVector3(-1, 0.3f, -2), 1, 0));
  EXPECT_EQ(wall->GetStartPoint()->GetPosition().x, 1);
  EXPECT_EQ(wall->GetEndPoint()->GetPosition().x, 4);
}

TEST_F(SelectionDragTest, RayAlongThePlaneLeavesThePreviousMove) {
  SelectionDrag drag;
  Wall* wall = PressedWall(drag);
  drag.MoveBy(fBuilding, TVector2(0.6f, 0), 0, 0);
  // The drag plane of this camera is horizontal and the ray has no z part, so they do not cross at
  // one point. The call answers false and the wall stays where the last move put it.
  EXPECT_FALSE(drag.MoveAlong(fBuilding, TVector3(0, 0, 0), TVector3(1, 1, 0), 0, 0));
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(2, 1)));
}

TEST_F(SelectionDragTest, UndoAndRedoSwapTheDragExactly) {
  Wall* wall = Join(Point(1, 1), Point(4, 1));
  fBuilding->SetSelection(1);
  const std::string before = WritePlan();
  SelectionDrag drag;
  drag.Press(fBuilding, kPickedWall, wall, TVector3(1.2f, 1, 0), 3);
  // A free move to positions off the grid, where subtracting the delta again might not give the
  // old floats back. The comparison of the written plans allows no such difference.
  drag.MoveBy(fBuilding, TVector2(1.37f, 2.81f), 1, 0);
  drag.Release(fBuilding);
  const std::string after = WritePlan();
  // Without this check a drag that did nothing would pass the loop below.
  ASSERT_NE(before, after);
  // The second round shows that a swap keeps both states intact and can be repeated.
  for (int round = 0; round < 2; ++round) {
    drag.Swap(fBuilding);
    EXPECT_EQ(WritePlan(), before) << round;
    drag.Swap(fBuilding);
    EXPECT_EQ(WritePlan(), after) << round;
  }
}

TEST_F(SelectionDragTest, ReleaseClearsTheDragMarksAndKeepsTheUsersFlags) {
  SelectionDrag drag;
  Wall* wall = PressedWall(drag);
  // The room and the window are added after the press, with flags of their own, to show that the
  // release clears the drag's marks and not other flags.
  Room* room = RoomInside(Square(1, 1, 3));
  room->SetFlag(kRoomNoCeilingFlag);
  WallSubObject* window = Window(wall, 1);
  window->SetFlag(kObjectAutoFlipFlag);
  EXPECT_TRUE(wall->GetStartPoint()->HasFlag(kDrawHelperFlag));
  EXPECT_TRUE(wall->HasFlag(kWallBeingDrawnFlag));
  drag.MoveBy(fBuilding, TVector2(0.6f, 0), 0, 0);
  EXPECT_TRUE(wall->GetStartPoint()->HasFlag(kPointSnappedFlag));
  drag.Release(fBuilding);
  for (VPoint* p : GetPlan().GetPoints()) EXPECT_FALSE(p->HasFlag(kDrawHelperFlag | kPointSnappedFlag));
  for (Wall* w : GetPlan().GetWalls()) EXPECT_FALSE(w->HasFlag(kWallBeingDrawnFlag | kWallSnappedFlag));
  EXPECT_TRUE(room->HasFlag(kRoomNoCeilingFlag));
  EXPECT_TRUE(window->HasFlag(kObjectAutoFlipFlag));
}

// Dragging both rooms left brings the right room over the left room's unselected
// stairway, which the move's check carries into it; undo must give it back to its room.
TEST_F(SelectionDragTest, RoomObjectsTheMoveCarriesAwayComeBackOnUndo) {
  // The left room covers x from 0 to 4 and the right one from 10 to 14, so a move by -10 puts the
  // right room exactly over the stairway at (2, 2).
  Room* left = RoomInside(Square(0, 0, 4));
  Room* right = RoomInside(Square(10, 0, 4));
  RoomSubObject* stairway = Stairway(left, TVector2(2, 2));
  fBuilding->SetSelection(0);
  // Selects the corner points alone, so the stairway changes rooms only through the move's check.
  for (VPoint* p : GetPlan().GetPoints()) p->SetFlag(kSelectedFlag);
  const std::string before = WritePlan();

  SelectionDrag drag;
  drag.Press(fBuilding, kPickedRoom, right, TVector3(11, 1, 0), 3);
  drag.MoveBy(fBuilding, TVector2(-10, 0), 0, 0);
  ASSERT_EQ(stairway->GetRoom(), right);
  // Snaps to the same place as -10, so the stairway must stay with the right room when the move is
  // repeated.
  drag.MoveBy(fBuilding, TVector2(-9.8f, 0), 0, 0);
  EXPECT_EQ(stairway->GetRoom(), right);
  // Snaps back to the start, and the stairway has to return to the left room during the drag,
  // before any undo.
  drag.MoveBy(fBuilding, TVector2(0.1f, 0), 0, 0);
  EXPECT_EQ(stairway->GetRoom(), left);
  drag.MoveBy(fBuilding, TVector2(-10, 0), 0, 0);
  drag.Release(fBuilding);

  drag.Swap(fBuilding);
  EXPECT_EQ(stairway->GetRoom(), left);
  EXPECT_EQ(WritePlan(), before);
  drag.Swap(fBuilding);
  EXPECT_EQ(stairway->GetRoom(), right);
}

}  // namespace
