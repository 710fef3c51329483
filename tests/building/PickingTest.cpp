// The modeler's picking at a pane point: the ray and its two pixel frustums, the level
// and form it searches, and what a picking that found nothing carries.

#include "building/DisplayFixture.h"
#include "building/modeler/MPicking.h"

namespace {

class PickingTest : public DisplayFixture {
 protected:
  int32 PickAt(const TVector2& p, int32 filter, int32 level = 0, bool plan = true) {
    return PickAtPanePoint(fBuilding, &fPane, PixelOf(p), filter, level, plan, fElement, fPosition);
  }

  TMCCountedPtr<CommonBase> fElement;
  TVector3 fPosition;
};

TEST_F(PickingTest, APointOverNothingFindsNothingAndLeavesElementAndPositionAlone) {
  SquareRoom();
  EXPECT_EQ(PickAt({20, 20}, 0x7f), kPickedNothing);
  EXPECT_EQ(fElement.get(), nullptr);
  EXPECT_EQ(fPosition, TVector3(0, 0, 0));
  // Without a building or a pane nothing is searched.
  EXPECT_EQ(PickAtPanePoint(nullptr, &fPane, PixelOf({0, 0}), 0x7f, 0, true, fElement, fPosition), kPickedNothing);
  EXPECT_EQ(PickAtPanePoint(fBuilding, nullptr, PixelOf({0, 0}), 0x7f, 0, true, fElement, fPosition), kPickedNothing);
}

TEST_F(PickingTest, TheOuterFrustumReachesFourPixelsAroundThePoint) {
  // A plan point 3 pixels beside the click lies inside the 8-pixel box (a 4-pixel one
  // would miss it); 5 pixels off it lies outside.
  VPoint* point = Point(2, 2);
  const float pixel = 1 / TestTopPane::kScale;
  EXPECT_EQ(PickAt({2 + 3 * pixel, 2}, kPickHandlesAndPoints), kPickedPlanPoint);
  EXPECT_EQ(fElement.get(), point);
  EXPECT_EQ(fPosition, point->Get3DPos());
  fElement = nullptr;
  EXPECT_EQ(PickAt({2 + 5 * pixel, 2}, kPickHandlesAndPoints), kPickedNothing);
  EXPECT_EQ(fElement.get(), nullptr);
}

TEST_F(PickingTest, TheLevelAndThePlanFormAreThoseAsked) {
  SquareRoom();
  Level* upper = AddLevelAbove();
  VPoint* above = FindOrMake({3, 3}, upper);
  // The upper level's point is found on its own level and on all levels, never on the
  // ground level.
  EXPECT_EQ(PickAt({3, 3}, kPickHandlesAndPoints, 1), kPickedPlanPoint);
  EXPECT_EQ(fElement.get(), above);
  fElement = nullptr;
  EXPECT_EQ(PickAt({3, 3}, kPickHandlesAndPoints, 0), kPickedNothing);
  EXPECT_EQ(PickAt({3, 3}, kPickHandlesAndPoints, kAllLevels, false), kPickedPlanPoint);
  EXPECT_EQ(fElement.get(), above);
}

TEST_F(PickingTest, APickingOfNothingAndItsCopyCarryNoElementAndTheZeroPosition) {
  const Picking nothing(nullptr, nullptr, TMCPoint{10, 10}, 0x7f);
  const Picking copy(nothing);
  for (const Picking* picking : {&nothing, &copy}) {
    EXPECT_EQ(picking->GetType(), kPickedNothing);
    EXPECT_EQ(picking->GetElement(), nullptr);
    EXPECT_EQ(picking->GetPosition(), TVector3(0, 0, 0));
  }
}

}  // namespace
