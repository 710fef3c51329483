/*
 * Checks the joint profile, which turns a distance from the joint into a height from 0 to 1 and
 * combines the heights of several edges, and the floor conversion that gives cell indices. Both
 * have to stay in range for input that is NaN, infinite or huge.
 */
#include "shaders/engines/JointProfile.h"

#include <gtest/gtest.h>

#include <limits>

#include "shaders/engines/FloorToInt.h"

namespace {

TEST(JointProfileTest, FlankFollowsTheSlopeCodes) {
  struct Case {
    float a, b;
    float atQuarter;  // H(0.25)
  };
  // At 0.75 the flank from 0.5 to 1.5 is a quarter done. Code 0 gives 3 x 0.0625 - 2 x 0.015625 =
  // 0.15625, code 1 is linear, and code 2 lies as far above the line as code 0 lies below it.
  const Case cases[] = {{0, 0, 0.15625f}, {1, 1, 0.25f}, {2, 2, 0.34375f}};
  for (const Case& c : cases) {
    const TJointProfile p{0.5f, 1.5f, c.a, c.b, true};  // flank from 0.5 to 1.5
    EXPECT_EQ(p.E(0.4f), 0) << c.a;
    EXPECT_EQ(p.E(1.5f), 1) << c.a;
    EXPECT_NEAR(p.E(0.75f), c.atQuarter, 1e-6) << c.a;
    EXPECT_NEAR(p.E(1.0f), 0.5f, 1e-6) << c.a;
    for (float d = 0; d <= 2; d += 0.01f) {
      EXPECT_GE(p.E(d), 0) << c.a << " " << d;
      EXPECT_LE(p.E(d), 1) << c.a << " " << d;
    }
  }
}

TEST(JointProfileTest, RatioOneIsAStepAndNaNIsTheJointBottom) {
  // Both ends of the flank coincide, so its width is 0; the edge itself still belongs to the
  // bottom.
  const TJointProfile step{0.1f, 0.1f, 0, 0, true};
  EXPECT_EQ(step.E(0.1f), 0);
  EXPECT_EQ(step.E(0.10001f), 1);
  EXPECT_EQ(step.E(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(JointProfileTest, CombinesByProductOrMinimumAndReflexCorners) {
  const TJointProfile product{0, 1, 0, 0, true};
  const TJointProfile minimum{0, 1, 0, 0, false};
  EXPECT_FLOAT_EQ(product.Combine(0.5f, 0.4f), 0.2f);
  EXPECT_FLOAT_EQ(minimum.Combine(0.5f, 0.4f), 0.4f);
  EXPECT_FLOAT_EQ(product.Combine(0.5f, 0.4f, 0.5f), 0.1f);
  EXPECT_FLOAT_EQ(minimum.Combine(0.5f, 0.4f, 0.3f), 0.3f);
  // The reflex form mirrors Combine: 0.5 + 0.4 - 0.5 x 0.4 = 0.7 for the product, and the larger
  // height for the minimum.
  EXPECT_FLOAT_EQ(product.CombineReflex(0.5f, 0.4f), 0.7f);
  EXPECT_FLOAT_EQ(minimum.CombineReflex(0.5f, 0.4f), 0.5f);
}

TEST(FloorToIntTest, FloorsAndKeepsNonFiniteAndHugeValuesInRange) {
  EXPECT_EQ(FloorToInt(2.5f), 2);
  // Truncation would give 0 here and put the point in the wrong cell.
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(FloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(FloorToInt(std::numeric_limits<float>::infinity()), kMaxCellIndex);
  EXPECT_EQ(FloorToInt(-std::numeric_limits<float>::infinity()), -kMaxCellIndex);
  EXPECT_EQ(FloorToInt(1e30f), kMaxCellIndex);
  EXPECT_EQ(FloorToInt(1e30), kMaxCellIndex);
}

// A NaN made while the program runs, as a layout's arithmetic makes one: the compiler
// cannot fold the conversion, so the processor's own float-to-int step is what runs.
TEST(FloorToIntTest, ARunTimeNaNFloorsToZero) {
  volatile float zero = 0;
  const float nan = zero / zero;
  EXPECT_EQ(FloorToInt(nan), 0);
  EXPECT_EQ(FloorToInt(static_cast<double>(nan)), 0);
}

}  // namespace
