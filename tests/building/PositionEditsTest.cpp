/*
 * Tests the edits that move plan points: scaling, rotating, offsetting and mirroring a selection,
 * and the choice of the point and plane used for a drag. The first three report whether they were
 * applied and put the old positions into a recorder, whose swap brings them back. A refused edit
 * must leave the plan and the recorder untouched. Mirroring keeps its own undo state, because it
 * changes room orientation and wall sides as well as positions. The anchor and drag plane tests
 * only ask questions and change nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "building/FacadeFixture.h"
#include "building/actions/MoveAnchor.h"
#include "building/actions/PositionEdits.h"
#include "building/actions/TransformArguments.h"

namespace {

using PositionEditsTest = FacadeFixture;

// NaN compares false with any number, so a test such as "factor <= 0" alone would let it through;
// infinity passes that test too. Both must be refused explicitly.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Follows the plan's point order, so two results can be compared index by index as long as no
// point is added or removed between them.
std::vector<TVector2> PositionsOf(const Plan& plan) {
  std::vector<TVector2> result;
  for (VPoint* p : plan.GetPoints()) result.push_back(p->GetPosition());
  return result;
}

// Zero collapses the selection and a negative factor mirrors it, so each factor must be positive
// and finite. One bad factor refuses the whole edit, even when the other is usable.
TEST_F(PositionEditsTest, ScaleRefusesFactorsThatCollapseMirrorOrAreNotNumbers) {
  struct Case {
    TVector2 factors;
    bool applied;
  };
  const Case cases[] = {
      {{2, 2}, true},    {{0.5f, 1}, true}, {{0, 1}, false},   {{1, 0}, false},     {{0, 0}, false},
      {{-1, 1}, false},  {{1, -2}, false},  {{kNaN, 1}, false}, {{1, kInf}, false}, {{-kInf, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.factors.x << "," << c.factors.y);
    // Each case starts afresh, so a scale applied by one case does not change the next one's
    // starting positions.
    ResetBuilding();
    RoomInside(Square(0, 0, 4));
    fBuilding->SetSelection(1);
    const std::vector<TVector2> before = PositionsOf(GetPlan());
    PositionRecorder record;
    EXPECT_EQ(ScaleSelectionBy(fBuilding, record, c.factors), c.applied);
    if (c.applied) {
      EXPECT_EQ(record.GetPositions().GetElemCount(), 4u);
      // Both accepted pairs change x, while {0.5, 1} leaves y alone; so x is what shows that the
      // scale took place.
      EXPECT_NE(PositionsOf(GetPlan())[2].x, before[2].x);
    } else {
      EXPECT_TRUE(record.GetPositions().IsEmpty());
      const std::vector<TVector2> after = PositionsOf(GetPlan());
      for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(Near(after[i], before[i], 0)) << i;
    }
  }
}

// The box (2, 2)-(6, 6) has its centre at (4, 4). Halving x leaves 1 on either side, 3 to 5;
// doubling y gives 4 on either side, 0 to 8. Scaling about the origin would give 1 to 3 in x
// instead.
TEST_F(PositionEditsTest, ScaleIsAboutTheSelectionBoxCentre) {
  RoomInside(Square(2, 2, 4));
  fBuilding->SetSelection(1);
  PositionRecorder record;
  ASSERT_TRUE(ScaleSelectionBy(fBuilding, record, TVector2(0.5f, 2)));
  TBBox3D box;
  fBuilding->GetBoundingBox(box, 0, 1);
  EXPECT_NEAR(box.fMin.x, 3, 1e-5f);
  EXPECT_NEAR(box.fMax.x, 5, 1e-5f);
  EXPECT_NEAR(box.fMin.y, 0, 1e-5f);
  EXPECT_NEAR(box.fMax.y, 8, 1e-5f);
  // The swap puts the recorded positions back rather than scaling by the inverse, so the box is
  // compared exactly.
  record.SwapPosition(fBuilding);
  fBuilding->GetBoundingBox(box, 0, 1);
  EXPECT_EQ(box.fMin.x, 2);
  EXPECT_EQ(box.fMax.y, 6);
}

// The pair is divided by its length: (3, 4) has length 5 and gives (0.6, 0.8). The extreme pairs
// are there for the length itself: in float the square of 1e-30 underflows to zero and that of
// 3e38 overflows, yet both pairs have a direction and must be accepted.
TEST_F(PositionEditsTest, RotationPairsAreNormalisedOrRefused) {
  struct Case {
    TVector2 pair;
    bool usable;
    TVector2 unit;
  };
  const Case cases[] = {
      {{0, 1}, true, {0, 1}},      {{0, 2}, true, {0, 1}},        {{3, 4}, true, {0.6f, 0.8f}},
      {{-1e-30f, 0}, true, {-1, 0}}, {{0, 0}, false, {}},           {{kNaN, 0}, false, {}},
      {{1, kInf}, false, {}},      {{3e38f, 3e38f}, true, {0.70710677f, 0.70710677f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pair.x << "," << c.pair.y);
    // Starts with a value that no case expects, so an accepted pair whose result was not written
    // fails the comparison.
    TVector2 unit(9, 9);
    ASSERT_EQ(NormaliseRotation(c.pair, unit), c.usable);
    if (c.usable) {
      EXPECT_TRUE(Near(unit, c.unit, 1e-6f));
    }
  }
}

// The pair holds cosine and sine, and (0, 5) becomes (0, 1), a quarter turn counter-clockwise
// about the centre (2, 0). The start, 2 to the left, goes 2 below. Without normalising, it would
// land at (2, -10).
TEST_F(PositionEditsTest, RotationByALongPairTurnsWithoutStretching) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  fBuilding->SetSelection(1);
  PositionRecorder record;
  ASSERT_TRUE(RotateSelectionBy(fBuilding, record, TVector2(0, 5)));
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(2, -2)));
  EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition(), TVector2(2, 2)));
  PositionRecorder refused;
  EXPECT_FALSE(RotateSelectionBy(fBuilding, refused, TVector2(0, 0)));
  EXPECT_TRUE(refused.GetPositions().IsEmpty());
  EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition(), TVector2(2, 2)));
}

// A given point moves alone, even though b is selected too; with null the offset goes to the
// selected points. The edits add up: a goes to (1, 2) and then to (2, 2), while b moves only in
// the second.
TEST_F(PositionEditsTest, OffsetMovesThePointAloneOrTheSelection) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  a->SetFlag(kSelectedFlag);
  b->SetFlag(kSelectedFlag);
  PositionRecorder one;
  ASSERT_TRUE(OffsetSelectionBy(fBuilding, one, TVector2(1, 2), a));
  EXPECT_TRUE(Near(a->GetPosition(), TVector2(1, 2), 0));
  EXPECT_TRUE(Near(b->GetPosition(), TVector2(4, 0), 0));
  PositionRecorder all;
  ASSERT_TRUE(OffsetSelectionBy(fBuilding, all, TVector2(1, 0), nullptr));
  EXPECT_TRUE(Near(a->GetPosition(), TVector2(2, 2), 0));
  EXPECT_TRUE(Near(b->GetPosition(), TVector2(5, 0), 0));
  PositionRecorder refused;
  EXPECT_FALSE(OffsetSelectionBy(fBuilding, refused, TVector2(kNaN, 0), nullptr));
  EXPECT_TRUE(Near(b->GetPosition(), TVector2(5, 0), 0));
  one.SwapPosition(fBuilding);
  all.SwapPosition(fBuilding);
}

// The box centre is (2, 1.5). Plane 1 mirrors x only, so (1, 1) goes to (3, 1); plane 2 mirrors y
// only and gives (1, 2). Plane 0 mirrors both, and so do values outside the known planes, such as
// 7 and -1.
TEST_F(PositionEditsTest, FlipAxisFollowsTheGridPlane) {
  struct Case {
    int32 plane;
    TVector2 corner;  // where (1, 1) of the box (1, 1)-(3, 2) goes
  };
  const Case cases[] = {{0, {3, 2}}, {1, {3, 1}}, {2, {1, 2}}, {7, {3, 2}}, {-1, {3, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    ResetBuilding();
    VPoint* corner = Point(1, 1);
    Point(3, 2);
    fBuilding->SetSelection(1);
    SelectionFlip flip;
    flip.Do(fBuilding, c.plane);
    EXPECT_TRUE(Near(corner->GetPosition(), c.corner)) << corner->GetPosition().x << "," << corner->GetPosition().y;
  }
}

// A mirror along one axis turns the room over and swaps its walls' sides; undo must give
// them back along with the exact positions, and redo the mirrored building again.
TEST_F(PositionEditsTest, FlipUndoRestoresOrientationSidesAndExactPositions) {
  // Fractions such as 0.1 have no exact float value, so mirroring a second time could be off by a
  // rounding step. The zero tolerance after undo asks for the very positions held before.
  const std::vector<TVector2> corners = {{0.1f, 0.3f}, {4.7f, 0.3f}, {4.7f, 3.9f}, {0.1f, 3.9f}};
  Loop(corners);
  fBuilding->SetSelection(1);
  ASSERT_TRUE(fBuilding->BuildRoomFromSelection(kAllLevels));
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 1u);
  Room* room = GetPlan().GetRooms()[0];
  // The room was made after the first selection; clearing and selecting again makes sure that it
  // is selected as well. The text is taken only afterwards, so a change of selection does not show
  // up as a difference.
  fBuilding->SetSelection(0);
  fBuilding->SetSelection(1);
  ASSERT_TRUE(room->HasFlag(kSelectedFlag));
  const std::string before = WritePlan();
  const std::vector<TVector2> positions = PositionsOf(GetPlan());
  const bool left = room->IsOnLeftSide();

  SelectionFlip flip;
  flip.Do(fBuilding, 1);
  EXPECT_EQ(flip.GetAxis(), static_cast<int32>(MakeFourCC("XAXI")));
  // Mirroring one axis reverses the direction in which the path runs round the room, so its side
  // must change with it.
  EXPECT_NE(room->IsOnLeftSide(), left);
  ExpectRoomsAndWallsAgree();
  const std::string flipped = WritePlan();

  // The second round shows that undo and redo leave their stored state usable, and that redo gives
  // the same building as the first flip did.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    flip.Undo(fBuilding);
    EXPECT_EQ(room->IsOnLeftSide(), left);
    const std::vector<TVector2> undone = PositionsOf(GetPlan());
    for (std::size_t i = 0; i < positions.size(); ++i) EXPECT_TRUE(Near(undone[i], positions[i], 0)) << i;
    EXPECT_EQ(WritePlan(), before);
    ExpectRoomsAndWallsAgree();
    flip.Redo(fBuilding);
    EXPECT_EQ(WritePlan(), flipped);
  }
}

struct AnchorCase {
  const char* name;
  TVector3 press;
  int32 expected;  // index into the wall's ends
};

// The press at (2, 1) is equally far from both ends, and the tie goes to the end point. Kind 8 is
// answered in the same way as kPickedWall.
TEST_F(PositionEditsTest, WallAnchorIsTheNearerEndAndTheEndOnATie) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  const AnchorCase cases[] = {
      {"near start", {1, 0.5f, 7}, 0}, {"near end", {3.5f, 0, 0}, 1}, {"middle", {2, 1, 0}, 1}};
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    VPoint* want = c.expected == 0 ? wall->GetStartPoint() : wall->GetEndPoint();
    EXPECT_EQ(FindMoveAnchor(kPickedWall, wall, c.press), want);
    EXPECT_EQ(FindMoveAnchor(8, wall, c.press), want);
  }
}

// (3.9, 3.8) is nearest to the corner (4, 4). On a tie the earliest path point wins, the opposite
// of the wall's rule, where the later end does.
TEST_F(PositionEditsTest, RoomAnchorIsTheFirstNearestPathPoint) {
  Room* room = RoomInside(Square(0, 0, 4));
  const TMCCountedPtrArray<VPoint>& path = room->GetPath();
  EXPECT_EQ(FindMoveAnchor(kPickedRoom, room, TVector3(3.9f, 3.8f, 0)), path[2]);
  EXPECT_EQ(FindMoveAnchor(5, room, TVector3(0.2f, 3.9f, 0)), path[3]);
  // The centre is as far from every corner: the first one wins.
  EXPECT_EQ(FindMoveAnchor(kPickedRoom, room, TVector3(2, 2, 0)), path[0]);
}

// A picked point is its own anchor wherever the press was. The kind decides first: a roof has no
// anchor even when a point is passed along, and a point kind with a null element answers null.
TEST_F(PositionEditsTest, PointAnchorsAreThePickedPointAndOtherKindsHaveNone) {
  VPoint* point = Point(1, 1);
  EXPECT_EQ(FindMoveAnchor(kPickedPlanPoint, point, TVector3()), point);
  EXPECT_EQ(FindMoveAnchor(kPickedRoofPoint, point, TVector3()), point);
  EXPECT_EQ(FindMoveAnchor(kPickedRoof, point, TVector3()), nullptr);
  EXPECT_EQ(FindMoveAnchor(kPickedNothing, nullptr, TVector3()), nullptr);
  EXPECT_EQ(FindMoveAnchor(kPickedPlanPoint, nullptr, TVector3()), nullptr);
}

// A normal along x or y gives an upright plane, one along z a level plane. Cameras 1 and 2 use x,
// 5 and 6 use y; the others, including the out-of-range 0 and 9, fall back to the level plane.
TEST_F(PositionEditsTest, DragPlaneIsVerticalInFrontAndSideViews) {
  const std::pair<int32, TVector3> cases[] = {{1, {1, 0, 0}}, {2, {1, 0, 0}}, {3, {0, 0, 1}}, {4, {0, 0, 1}},
                                              {5, {0, 1, 0}}, {6, {0, 1, 0}}, {0, {0, 0, 1}}, {9, {0, 0, 1}}};
  for (const auto& [camera, normal] : cases) {
    const TVector3 n = SelectionDragPlaneNormal(camera);
    EXPECT_TRUE(n.x == normal.x && n.y == normal.y && n.z == normal.z) << camera;
  }
}

}  // namespace
