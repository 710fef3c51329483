/*
 * Checks how a mouse position becomes a point of the plan. With `newPoint` 0 the floating helper
 * is normally moved and returned; with 1, a click, the answer is a plan point: an existing one,
 * one gained by splitting the picked wall, or a new one. What is under the mouse decides the way:
 * a wall end, a place along a wall, a picked point, or else the spot where the mouse ray meets the
 * floor. A click that finds no acceptable place gives null.
 */
#include <gtest/gtest.h>

#include "building/PlanFixture.h"
#include "building/modeler/SnapPointPos.h"
#include "building/primitive/PPickedType.h"

namespace {

// A level with the wall A (0, 0) - B (6, 0); snap distance 0.5, default wall thickness 0.2.
class SnapPointPosTest : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    Data().fSnapDistance = 0.5f;
    Data().fDefaultWallThickness = 0.2f;
    fA = Point(0, 0);
    fB = Point(6, 0);
    fWall = Join(fA, fB);
  }
  // The floating end of a chain whose last fixed point is `from`.
  VPoint* Helper(float x, float y, VPoint* from) {
    VPoint* helper = Point(x, y);
    helper->SetFlag(kDrawHelperFlag);
    // Without `from` the helper has no wall, which stands for a chain holding nothing but its
    // first point.
    if (from) Join(from, helper)->SetFlag(kWallBeingDrawnFlag);
    return helper;
  }
  static PickedUnderMouse OnWall(Wall* wall, float x, float y) {
    PickedUnderMouse picked;
    picked.fType = kPickedWall;
    picked.fElement = wall;
    picked.fPosition = TVector3(x, y, 0);
    return picked;
  }
  VPoint* Snap(const PickedUnderMouse& picked, VPoint* helper, uint8 newPoint, uint8& snapped,
               const MouseRay& ray = MouseRay()) {
    return SnapPointPos(fBuilding, picked, ray, helper, 0, newPoint, snapped);
  }
  static bool On(const VPoint* point, float x, float y) { return Near(point->GetPosition(), TVector2(x, y)); }

  VPoint* fA = nullptr;
  VPoint* fB = nullptr;
  Wall* fWall = nullptr;
};

TEST_F(SnapPointPosTest, AMovingHelperLandsOnAWallEndWithinTheSnapDistance) {
  VPoint* helper = Helper(3, 4, Point(3, 6));
  uint8 snapped = 0;
  // The hit is about 0.32 from B at (6, 0), within the 0.5, so the end wins over a place along the
  // wall.
  EXPECT_EQ(Snap(OnWall(fWall, 5.7f, 0.1f), helper, 0, snapped), helper);
  EXPECT_TRUE(On(helper, 6, 0));
  EXPECT_EQ(snapped, 1);
  EXPECT_TRUE(helper->HasFlag(kPointSnappedFlag));
  // A click instead answers the end itself.
  EXPECT_EQ(Snap(OnWall(fWall, 5.7f, 0.1f), helper, 1, snapped), fB);
}

TEST_F(SnapPointPosTest, AWallEndThatWouldFoldTheNewWallBackIsRefused) {
  // The chain comes from B: landing on B again would lay the rubber wall onto nothing.
  VPoint* helper = Helper(3, 4, fB);
  uint8 snapped = 0;
  // About 0.22 from B would be near enough, but the end is refused: the move leaves the helper at
  // (3, 4), and the click below gives null.
  EXPECT_EQ(Snap(OnWall(fWall, 5.8f, 0.1f), helper, 0, snapped), helper);
  EXPECT_TRUE(On(helper, 3, 4));
  EXPECT_EQ(Snap(OnWall(fWall, 5.8f, 0.1f), helper, 1, snapped), nullptr);
  // A hover near the far end A is fine.
  EXPECT_EQ(Snap(OnWall(fWall, 0.2f, 0.1f), helper, 0, snapped), helper);
  EXPECT_TRUE(On(helper, 0, 0));
}

TEST_F(SnapPointPosTest, AlongAWallTheHelperTakesTheNearestTwelfthUnlessAFarEndLinesUp) {
  struct Case {
    const char* what;
    TVector2 farEnd;
    float hitX;
    TVector2 expected;
    bool farWallSnapped;
  };
  // A twelfth of the wall is 0.5. The hit at 2.3 is 4.6 twelfths, which rounds to 5 and gives 2.5.
  // In the second case the far end's x is 0.2 from the hit, and in the third its foot on the wall
  // is 0.1 from it, so x becomes 2.1 and 2.2 instead.
  const Case cases[] = {
      {"no far end lines up: twelfths of 6", {5, 4}, 2.3f, {2.5f, 0}, false},
      {"the far end's x lines up", {2.1f, 4}, 2.3f, {2.1f, 0}, true},
      {"the far end's foot lies within the distance", {2.2f, 0.3f}, 2.3f, {2.2f, 0}, true},
  };
  for (const Case& c : cases) {
    VPoint* from = Point(c.farEnd.x, c.farEnd.y);
    VPoint* helper = Helper(3, 5, from);
    Wall* farWall = helper->GetWallAt(0);
    uint8 snapped = 0;
    EXPECT_EQ(Snap(OnWall(fWall, c.hitX, 0.05f), helper, 0, snapped), helper) << c.what;
    EXPECT_TRUE(On(helper, c.expected.x, c.expected.y)) << c.what << ": " << helper->GetPosition().x;
    EXPECT_EQ(farWall->HasFlag(kWallSnappedFlag), c.farWallSnapped) << c.what;
    helper->DeletePoint();
    from->DeletePoint();
  }
}

TEST_F(SnapPointPosTest, AClickOnAWallWithoutAChainSplitsItAtATwelfth) {
  uint8 snapped = 0;
  // 4.4 is 8.8 steps of 0.5, which rounds to 9 and puts the split at 4.5.
  VPoint* split = Snap(OnWall(fWall, 4.4f, 0.05f), nullptr, 1, snapped);
  ASSERT_NE(split, nullptr);
  EXPECT_TRUE(On(split, 4.5f, 0));
  EXPECT_EQ(split->GetWallCount(), 2u);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 2u);
  EXPECT_EQ(snapped, 1);
}

TEST_F(SnapPointPosTest, AClickOnAWallNeverSplitsItOffItsAxis) {
  // The helper still floats where the last move left it, away from the wall.
  VPoint* helper = Helper(2, 3, Point(5, 6));
  uint8 snapped = 0;
  VPoint* landed = Snap(OnWall(fWall, 2.3f, 0.05f), helper, 1, snapped);
  ASSERT_NE(landed, nullptr);
  // The click moves the helper onto the axis and makes it the split point; what it returns is a
  // different point at the same place.
  EXPECT_NE(landed, helper);
  EXPECT_TRUE(On(landed, 2.5f, 0));
  EXPECT_TRUE(On(helper, 2.5f, 0));
  // Both parts of the split wall stay on y = 0.
  for (VPoint* end : {fA, fB}) {
    ASSERT_EQ(end->GetWallCount(), 1u);
    EXPECT_EQ(end->GetWallAt(0)->GetOtherPoint(end), helper);
  }

  // A helper already on the axis splits the wall where it stands.
  VPoint* second = Helper(1, 0, Point(1, 5));
  // This wall now runs from 0 to 2.5, and its twelfth nearest to 1.4 is about 1.46. The helper
  // stays at x = 1 all the same, because it already lies on the axis.
  ASSERT_NE(Snap(OnWall(fA->GetWallAt(0), 1.4f, 0.05f), second, 1, snapped), nullptr);
  EXPECT_TRUE(On(second, 1, 0));
  EXPECT_EQ(fA->GetWallAt(0)->GetOtherPoint(fA), second);
}

TEST_F(SnapPointPosTest, PickedPlanPointsAreTakenOrCopied) {
  VPoint* target = Point(8, 8);
  PickedUnderMouse picked;
  picked.fType = kPickedPlanPoint;
  picked.fElement = target;
  uint8 snapped = 0;

  VPoint* moving = Helper(1, 1, Point(1, 3));
  EXPECT_EQ(Snap(picked, moving, 0, snapped), moving);
  EXPECT_TRUE(On(moving, 8, 8));
  EXPECT_EQ(snapped, 1);
  EXPECT_EQ(Snap(picked, moving, 1, snapped), target);
  EXPECT_TRUE(target->HasFlag(kPointSnappedFlag));

  // A chain that has only its first point gets a new point at the picked one.
  VPoint* single = Helper(2, 2, nullptr);
  VPoint* copy = Snap(picked, single, 1, snapped);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, target);
  EXPECT_TRUE(On(copy, 8, 8));

  // A plan point pick without an element gives null even for a move, whereas a ray that misses the
  // floor gives the helper back.
  picked.fElement = nullptr;
  EXPECT_EQ(Snap(picked, moving, 0, snapped), nullptr);
}

TEST_F(SnapPointPosTest, ElsewhereTheMouseRayMeetsTheLevelsFloor) {
  MouseRay down;
  down.fValid = true;
  down.fOrigin = TVector3(1.5f, 2.5f, 10);
  down.fDirection = TVector3(0, 0, -1);
  VPoint* helper = Helper(0, 3, Point(0, 5));
  // Starts at 1 to show that landing on the bare floor sets it to 0.
  uint8 snapped = 1;
  EXPECT_EQ(Snap(PickedUnderMouse(), helper, 0, snapped, down), helper);
  EXPECT_TRUE(On(helper, 1.5f, 2.5f));
  EXPECT_EQ(snapped, 0);
  VPoint* made = Snap(PickedUnderMouse(), helper, 1, snapped, down);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, helper);

  MouseRay flat = down;
  // A horizontal ray at height 10 never meets the floor: a move leaves the helper where it was,
  // and a click without a helper gives null.
  flat.fDirection = TVector3(1, 0, 0);
  EXPECT_EQ(Snap(PickedUnderMouse(), helper, 0, snapped, flat), helper);
  EXPECT_TRUE(On(helper, 1.5f, 2.5f));
  EXPECT_EQ(Snap(PickedUnderMouse(), nullptr, 1, snapped, flat), nullptr);
}

}  // namespace
