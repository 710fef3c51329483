// The arithmetic of the scale and rotate drags: the factors a drag gives, the reference
// clamps, the turn between two vectors and its snapping to the rotation step.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "building/actions/DragTransforms.h"
#include "host/RealMath.h"

namespace {

// One row of the table: `factors` go in and are settled in place, `v` is the vector whose side
// ratio picks the axes, and a nonzero `free` skips that choice.
struct ScaleCase {
  const char* name;
  TVector2 factors;
  TVector2 v;
  uint8 free;
  TVector2 expected;
};

class CheckScaleValueTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(CheckScaleValueTable, SettlesTheFactors) {
  const ScaleCase& c = GetParam();
  TVector2 factors = c.factors;
  CheckScaleValue(factors, c.v, c.free);
  EXPECT_FLOAT_EQ(factors.x, c.expected.x);
  EXPECT_FLOAT_EQ(factors.y, c.expected.y);
}

// The steps have an order: sign, then the floor of 0.1, then the choice of axes. For {-0.05, 2}
// this gives 0.05, then 0.1, and a mean of (0.1 + 2) / 2 = 1.05; averaging first would give 0.975.
// An axis that is not scaled gets the factor 1, as in {0.5, 1}, where 0.5 is below 0.66 and x is
// left alone.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckScaleValueTable,
    testing::Values(ScaleCase{"negative_factors_turn_positive", {-2, -3}, {1, 1}, 1, {2, 3}},
                    ScaleCase{"factors_below_a_tenth_become_a_tenth", {0.05f, 0}, {1, 1}, 1, {0.1f, 0.1f}},
                    ScaleCase{"a_tenth_itself_stays", {0.1f, 0.5f}, {1, 1}, 1, {0.1f, 0.5f}},
                    ScaleCase{"mostly_vertical_scales_y_only", {2, 3}, {0.5f, 1}, 0, {1, 3}},
                    ScaleCase{"mostly_horizontal_scales_x_only", {2, 3}, {1, 0.5f}, 0, {2, 1}},
                    // 0.66 * 100 = 66 exactly in double: neither side wins, so both scale.
                    ScaleCase{"ratio_exactly_0_66_scales_both", {2, 4}, {66, 100}, 0, {3, 3}},
                    ScaleCase{"ratio_exactly_0_66_the_other_way", {2, 4}, {100, 66}, 0, {3, 3}},
                    ScaleCase{"just_inside_0_66_vertical", {2, 4}, {65.9f, 100}, 0, {1, 4}},
                    ScaleCase{"just_inside_0_66_horizontal", {2, 4}, {100, 65.9f}, 0, {2, 1}},
                    ScaleCase{"diagonal_takes_the_mean_after_the_clamps", {-0.05f, 2}, {1, 1}, 0, {1.05f, 1.05f}},
                    ScaleCase{"free_keeps_both_factors", {2, 3}, {0.1f, 1}, 1, {2, 3}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(ScaleReferenceTest, AReferenceNearTheCentreIsClampedToUsableSides) {
  // When both sides are short the result is 0.5 on each, not the 0.25 that a single short side
  // gets.
  EXPECT_EQ(ClampScaleReference(TVector2(0, 0)), TVector2(0.5f, 0.5f));
  EXPECT_EQ(ClampScaleReference(TVector2(-0.1f, 0.2f)), TVector2(0.5f, 0.5f));
  // Each short side becomes +0.25 whatever its sign; a long enough vector keeps the rest.
  EXPECT_EQ(ClampScaleReference(TVector2(-0.1f, -3)), TVector2(0.25f, -3));
  EXPECT_EQ(ClampScaleReference(TVector2(2, -0.2f)), TVector2(2, 0.25f));
  EXPECT_EQ(ClampScaleReference(TVector2(-2, 3)), TVector2(-2, 3));
}

struct SnapCase {
  const char* name;
  double degrees;
  double step;
  double expected;
};

class SnapAngleTable : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapAngleTable, RoundsToTheStepHalvesAwayFromZero) {
  const SnapCase& c = GetParam();
  EXPECT_DOUBLE_EQ(SnapAngle(c.degrees, c.step), c.expected);
}

// NaN compares false with everything and infinity is greater than zero, so a plain sign test on
// the step would not catch both.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 7.4 / 15 is about 0.49 and rounds to 0, while 7.5 / 15 is exactly one half and goes up to 15.
// The -7.5 row tells rounding away from zero apart from adding a half and flooring, which would
// give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapAngleTable,
    testing::Values(SnapCase{"below_half_a_step_gives_0", 7.4, 15, 0}, SnapCase{"half_a_step_gives_15", 7.5, 15, 15},
                    SnapCase{"above_half_a_step_gives_15", 7.6, 15, 15},
                    SnapCase{"minus_7_6_gives_minus_15", -7.6, 15, -15},
                    SnapCase{"minus_half_a_step_gives_minus_15", -7.5, 15, -15},
                    SnapCase{"zero_stays", 0, 15, 0}, SnapCase{"a_zero_step_snaps_nothing", 7.4, 0, 7.4},
                    SnapCase{"a_negative_step_snaps_nothing", 7.4, -15, 7.4},
                    SnapCase{"a_nan_step_snaps_nothing", 7.4, kNaN, 7.4},
                    SnapCase{"an_infinite_step_snaps_nothing", 7.4, kInfinity, 7.4}),
    [](const testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// Builds the unit vector (cosine, sine) of an angle in degrees, the form in which SnapRotation and
// RotationBetween hold a turn.
TVector2 Turn(double degrees) {
  double sine = 0;
  double cosine = 0;
  RealSinCos(degrees, sine, cosine);
  return TVector2(static_cast<float>(cosine), static_cast<float>(sine));
}

TEST(SnapRotationTest, ATurnIsSnappedThroughItsAngleAndAnUnusableStepLeavesItFinite) {
  const TVector2 snapped = SnapRotation(Turn(7.6), 15);
  // RealArcSinCos takes the sine first, hence y before x. The tolerance allows for the vector's
  // float components.
  EXPECT_NEAR(RealArcSinCos(snapped.y, snapped.x), 15, 1e-5);
  EXPECT_NEAR(RealArcSinCos(SnapRotation(Turn(-7.6), 15).y, SnapRotation(Turn(-7.6), 15).x), -15, 1e-5);
  EXPECT_EQ(SnapRotation(Turn(7.4), 15), TVector2(1, 0));
  for (const double step : {0.0, -15.0, kNaN, kInfinity}) {
    const TVector2 kept = SnapRotation(Turn(7.4), step);
    // Compared exactly: with an unusable step the vector must come back untouched, not rebuilt
    // through its angle.
    EXPECT_EQ(kept, Turn(7.4)) << step;
  }
}

TEST(RotationBetweenTest, GivesTheTurnFromOneDirectionToTheOtherAndNoneForAZeroVector) {
  TVector2 rotation(7, 7);
  // A quarter turn, so cosine 0 and sine 1; the lengths 2 and 3 must not show in the result. The
  // next pair turns the other way and gives a sine of -1.
  ASSERT_TRUE(RotationBetween(TVector2(2, 0), TVector2(0, 3), rotation));
  EXPECT_NEAR(rotation.x, 0, 1e-6);
  EXPECT_NEAR(rotation.y, 1, 1e-6);
  ASSERT_TRUE(RotationBetween(TVector2(0, 1), TVector2(1, 0), rotation));
  EXPECT_NEAR(rotation.y, -1, 1e-6);
  // Set to a value no turn can have, so that a refused call that still wrote its output would be
  // noticed below.
  rotation = TVector2(7, 7);
  EXPECT_FALSE(RotationBetween(TVector2(0, 0), TVector2(1, 0), rotation));
  EXPECT_FALSE(RotationBetween(TVector2(1, 0), TVector2(0, 0), rotation));
  EXPECT_FALSE(RotationBetween(TVector2(std::nanf(""), 0), TVector2(1, 0), rotation));
  EXPECT_EQ(rotation, TVector2(7, 7));
}

TEST(RealMathTest, AnglesAreInDegrees) {
  EXPECT_DOUBLE_EQ(RealArcSinCos(1, 0), 90);
  // Both signs count: the ratio of the two alone would give 45 instead of -135.
  EXPECT_DOUBLE_EQ(RealArcSinCos(-1, -1), -135);
  EXPECT_DOUBLE_EQ(RealArcSinCos(0, 0), 0);
  double sine = 0;
  double cosine = 0;
  RealSinCos(30, sine, cosine);
  EXPECT_NEAR(sine, 0.5, 1e-15);
  EXPECT_NEAR(cosine, std::sqrt(3.0) / 2, 1e-15);
}

}  // namespace
