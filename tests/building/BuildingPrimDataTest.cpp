/*
 * Checks a record of building defaults: the values it starts with, the setters that can hold a new
 * value inside limits set by other dimensions, and the outline points built from those values. The
 * clamp and polyline tests are table-driven, with one row per run, while the others set up their
 * record by hand. Many expected numbers are worked out from the starting values, so a changed
 * default also shifts results in tests that never name it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "building/BuildingServicesFixture.h"
#include "building/primitive/PBuildingPrimData.h"

namespace {

using BuildingPrimDataTest = BuildingServicesFixture;

TEST_F(BuildingPrimDataTest, NewRecordHoldsTheDefaultsAndDefinedColours) {
  BuildingPrimData data;
  EXPECT_EQ(data.fDefaultLevelHeight, 3.0f);
  EXPECT_EQ(data.fDefaultRoofMax, 7.0f);
  EXPECT_EQ(data.fDefaultWindowAltitude, 1.4f);
  EXPECT_EQ(data.fAngleStep, 15.0f);
  EXPECT_EQ(data.fSnapping, 1);
  EXPECT_EQ(data.fRenderAllLevels, 1);
  EXPECT_EQ(data.fRenderedLevel, 0);
  EXPECT_EQ(data.fSceneMagnitude, 36.0f);
  EXPECT_EQ(data.fUVLength, 108.0f);
  EXPECT_TRUE(data.fFrontBackImagePath.IsEmpty());
  EXPECT_EQ(data.fColors[kSelectedColor], (TMCColorRGBA8{140, 160, 230, 255}));
  for (const EDisplayColor unset : {kObjectColor, kEavePointColor, kSpinePointColor})
    EXPECT_EQ(data.fColors[unset], (TMCColorRGBA8{0, 0, 0, 0}));
  EXPECT_EQ(data.fWindowOutline.GetElemCount(), 4u);
  EXPECT_EQ(data.fCircleOutline.GetElemCount(), 32u);
  EXPECT_EQ(data.fWindowOutline[0]->GetName(), "Hole Point");
  EXPECT_EQ(data.fWindowOutline[0]->GetData(), &data);
}

struct ClampCase {
  const char* setter;
  float value;
  float expected;
};

class BuildingPrimDataClampTest : public BuildingServicesFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(BuildingPrimDataClampTest, ClampingSetterHoldsTheValueInsideTheOtherDimensions) {
  const ClampCase& c = GetParam();
  BuildingPrimData data;
  const std::string setter = c.setter;
  // Stays null when a row names a setter that no branch handles; the assertion after the chain
  // then stops the test before the pointer is read.
  float* field = nullptr;
  if (setter == "DoorHeight") {
    // The second argument 1 asks for clamping; with 0 the same setter stores the raw value.
    data.SetDefaultDoorHeight(c.value, 1);
    field = &data.fDefaultDoorHeight;
  } else if (setter == "LevelHeight") {
    data.SetDefaultLevelHeight(c.value, 1);
    field = &data.fDefaultLevelHeight;
  } else if (setter == "CeilingThickness") {
    data.SetDefaultCeilingThickness(c.value, 1);
    field = &data.fDefaultCeilingThickness;
  } else if (setter == "FloorThickness") {
    data.SetDefaultFloorThickness(c.value, 1);
    field = &data.fDefaultFloorThickness;
  } else if (setter == "WindowAltitude") {
    data.SetDefaultWindowAltitude(c.value, 1);
    field = &data.fDefaultWindowAltitude;
  } else if (setter == "WindowHeight") {
    data.SetDefaultWindowHeight(c.value, 1);
    field = &data.fDefaultWindowHeight;
  }
  ASSERT_NE(field, nullptr);
  EXPECT_FLOAT_EQ(*field, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Setters, BuildingPrimDataClampTest,
                         ::testing::Values(ClampCase{"DoorHeight", 5.0f, 2.8f}, ClampCase{"DoorHeight", 1.0f, 1.0f},
                                           ClampCase{"LevelHeight", 1.0f, 2.3f}, ClampCase{"LevelHeight", 4.0f, 4.0f},
                                           ClampCase{"CeilingThickness", 1.0f, 0.8f},
                                           ClampCase{"FloorThickness", 1.0f, 0.8f},
                                           ClampCase{"WindowAltitude", 0.2f, 0.7f},
                                           ClampCase{"WindowAltitude", 5.0f, 2.3f},
                                           ClampCase{"WindowAltitude", 1.5f, 1.5f},
                                           ClampCase{"WindowHeight", 5.0f, 2.6f}));

TEST_F(BuildingPrimDataTest, SettersWithoutClampingStoreTheValueAsGiven) {
  BuildingPrimData data;
  data.SetDefaultDoorHeight(5.0f, 0);
  data.SetDefaultLevelHeight(1.0f, 0);
  EXPECT_EQ(data.fDefaultDoorHeight, 5.0f);
  EXPECT_EQ(data.fDefaultLevelHeight, 1.0f);
}

TEST_F(BuildingPrimDataTest, OutlinesAreRebuiltOnlyWhenAnOutlineDimensionChanges) {
  BuildingPrimData data;
  // Held, so that a rebuilt outline cannot reuse the old point's memory.
  const TMCCountedPtr<OutlinePoint> before(data.fWindowOutline[0]);
  // None of these three calls may rebuild the outline: 1.6 is the length the window already has,
  // and the roof and ceiling values do not shape a window.
  data.SetDefaultWindowLength(1.6f);
  data.SetDefaultRoofMax(9.0f);
  data.SetDefaultCeilingThickness(0.2f, 0);
  EXPECT_EQ(data.fWindowOutline[0], before.get());
  data.SetDefaultWindowLength(2.0f);
  EXPECT_NE(data.fWindowOutline[0], before.get());
  // Corner 1 lies half the window length from the centre, so length 2.0 puts it at x = 1.0.
  EXPECT_FLOAT_EQ(data.fWindowOutline[1]->GetPosition().x, 1.0f);
}

struct PolylineCase {
  int32 kind;
  uint32 points;
};

class DefaultPolylineTest : public BuildingServicesFixture, public ::testing::WithParamInterface<PolylineCase> {};

TEST_P(DefaultPolylineTest, EachKindHasItsPointCount) {
  BuildingPrimData data;
  // Kinds run from 0 to 17. The rows 18 and -1 lie just outside and must give an empty outline,
  // for which the loop below has nothing to check.
  TMCCountedPtrArray<OutlinePoint> outline = data.GetDefaultPolyline(GetParam().kind);
  EXPECT_EQ(outline.GetElemCount(), GetParam().points);
  for (OutlinePoint* point : outline) EXPECT_EQ(point->GetName(), "Hole Point");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefaultPolylineTest,
                         ::testing::Values(PolylineCase{0, 4}, PolylineCase{1, 4}, PolylineCase{2, 4},
                                           PolylineCase{3, 5}, PolylineCase{4, 32}, PolylineCase{5, 19},
                                           PolylineCase{6, 11}, PolylineCase{7, 11}, PolylineCase{8, 4},
                                           PolylineCase{9, 4}, PolylineCase{10, 5}, PolylineCase{11, 19},
                                           PolylineCase{12, 10}, PolylineCase{13, 10}, PolylineCase{14, 4},
                                           PolylineCase{15, 4}, PolylineCase{16, 4}, PolylineCase{17, 32},
                                           PolylineCase{18, 0}, PolylineCase{-1, 0}));

TEST_F(BuildingPrimDataTest, DefaultPolylinesAreFreshCopiesPlacedAsTheirKindSays) {
  BuildingPrimData data;
  data.SetDefaultFloorThickness(0.3f, 0);
  TMCCountedPtrArray<OutlinePoint> window = data.GetDefaultPolyline(0);
  EXPECT_NE(window[0], data.fWindowOutline[0]);
  // Half of length 1.6 to the left of the centre, and altitude 1.4 less half of height 1.2, which
  // gives 0.8.
  EXPECT_FLOAT_EQ(window[0]->GetPosition().x, -0.8f);
  EXPECT_FLOAT_EQ(window[0]->GetPosition().y, 0.8f);
  TMCCountedPtrArray<OutlinePoint> doubleWindow = data.GetDefaultPolyline(2);
  EXPECT_FLOAT_EQ(doubleWindow[1]->GetPosition().x, 1.6f);
  TMCCountedPtrArray<OutlinePoint> pointed = data.GetDefaultPolyline(3);
  EXPECT_FLOAT_EQ(pointed[3]->GetPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(pointed[3]->GetPosition().y, 2.0f + 0.3f);
  TMCCountedPtrArray<OutlinePoint> pointedDoor = data.GetDefaultPolyline(10);
  // Floor thickness 0.3 plus door height 2.1 puts the tip at 2.4, and the shoulder lies 0.3 lower
  // at 2.1.
  EXPECT_FLOAT_EQ(pointedDoor[2]->GetPosition().y, 0.3f + 2.1f - 0.3f);
  EXPECT_FLOAT_EQ(pointedDoor[3]->GetPosition().y, 0.3f + 2.1f);
  TMCCountedPtrArray<OutlinePoint> roundDoor = data.GetDefaultPolyline(11);
  // Kind 11 stands at y = 0 even though the floor thickness is 0.3, unlike kinds 10 and 12, whose
  // heights include it.
  EXPECT_EQ(roundDoor[17]->GetPosition().y, 0.0f);
  EXPECT_EQ(roundDoor[18]->GetPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(roundDoor[0]->GetPosition().y, 2.1f - 0.6f);
  TMCCountedPtrArray<OutlinePoint> quarterDoor = data.GetDefaultPolyline(12);
  EXPECT_FLOAT_EQ(quarterDoor[9]->GetPosition().y, 0.3f);
  TMCCountedPtrArray<OutlinePoint> roundWindow = data.GetDefaultPolyline(5);
  EXPECT_FLOAT_EQ(roundWindow[18]->GetPosition().y, 1.4f - 0.6f);
}

TEST_F(BuildingPrimDataTest, CirclePointAtAQuarterTurnIsNotExactlyOnTheAxis) {
  BuildingPrimData data;
  // Point 8 of 32 is a quarter turn. Pi / 2 rounded to float is slightly larger than the true
  // value, so its cosine is about -4.4e-8, and the radius 0.5 makes that about -2.2e-8. The exact
  // value is fixed here: keeping the angle in double, or snapping the result to zero, would fail
  // the test.
  const float x = data.fCircleOutline[8]->GetPosition().x;
  EXPECT_NE(x, 0.0f);
  EXPECT_LT(x, 0.0f);
  EXPECT_EQ(x, static_cast<float>(0.5 * std::cos(static_cast<double>(static_cast<float>(std::numbers::pi / 2)))));
}

TEST_F(BuildingPrimDataTest, UVLengthThatIsNoFinitePositiveLengthFallsBackTo108) {
  BuildingPrimData data;
  // NaN has its own entry because it compares false with everything, so a plain test for <= 0
  // would let it through.
  for (const float stored : {0.0f, -3.0f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()}) {
    data.fUVLength = stored;
    EXPECT_EQ(data.GetUVLength(), 108.0f) << stored;
  }
  data.fUVLength = 2.5f;
  EXPECT_EQ(data.GetUVLength(), 2.5f);
}

}  // namespace
