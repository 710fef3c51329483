/*
 * Checks the wrapping of a roof pattern position into its unit tile, with u, v and the tile
 * indices i and j changed in place. Whole rows leave v first and shift u, and then whole tiles
 * leave u, so i depends on both steps.
 */
#include "shaders/components/RoofRowWrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shaders/engines/FloorToInt.h"

namespace {

// Starting from tile (2, 3): whole rows move v (and u by the shift), whole tiles move u,
// until both lie in [0, 1); a value just below a whole number, whose first step rounds
// up to 1, takes a second step.
TEST(RoofRowWrapTest, WrapsUAndVIntoTheTileByWholeRowsAndTiles) {
  struct Case {
    const char* what;
    float u, v, shift;
    float wrappedU, wrappedV;
    int32 i, j;
  };
  // For "v below -1", -2.5 is three rows down: v becomes 0.5, j goes from 3 to 0, and u becomes
  // 0.5 - 3 x 0.25 = -0.25, which wraps to 0.75 and takes i to 1.
  const Case cases[] = {
      {"inside", 0.25f, 0.5f, 0.5f, 0.25f, 0.5f, 2, 3},
      {"v = 0", 0.25f, 0, 0.5f, 0.25f, 0, 2, 3},
      {"v = 1 exactly", 0.25f, 1, 0.5f, 0.75f, 0, 2, 4},
      {"v = 1 shifting u past 1", 0.75f, 1, 0.5f, 0.25f, 0, 3, 4},
      {"negative v", 0.25f, -0.25f, 0.5f, 0.75f, 0.75f, 1, 2},
      {"v below -1", 0.5f, -2.5f, 0.25f, 0.75f, 0.5f, 1, 0},
      {"v just below 0", 0.5f, -1e-9f, 0, 0.5f, 0, 2, 3},
      {"u just below 0", -1e-9f, 0.5f, 0, 0, 0.5f, 2, 3},
      {"u = 1 exactly", 1, 0.5f, 0.5f, 0, 0.5f, 3, 3},
      {"large v", 0.5f, 1000.5f, 0.5f, 0.5f, 0.5f, 502, 1003},
      {"large negative v", 0.5f, -1000.25f, 0.5f, 0, 0.75f, -498, -998},
  };
  for (const Case& c : cases) {
    float u = c.u, v = c.v;
    int32 i = 2, j = 3;
    WrapRoofRow(u, v, i, j, c.shift);
    EXPECT_FLOAT_EQ(u, c.wrappedU) << c.what;
    EXPECT_FLOAT_EQ(v, c.wrappedV) << c.what;
    EXPECT_EQ(i, c.i) << c.what;
    EXPECT_EQ(j, c.j) << c.what;
  }
}

TEST(RoofRowWrapTest, HugeValuesLandInTheTileWithClampedIndices) {
  // Floats near 1e9 lie 64 apart, so no exact position is expected, just one inside the tile.
  float u = 0.5f, v = 1e9f;
  int32 i = 0, j = 0;
  WrapRoofRow(u, v, i, j, 0.5f);
  EXPECT_TRUE(u >= 0 && u < 1) << u;
  EXPECT_TRUE(v >= 0 && v < 1) << v;
  EXPECT_EQ(j, kMaxCellIndex);
  EXPECT_EQ(i, kMaxCellIndex);
}

TEST(RoofRowWrapTest, UncountableRowsLeaveTheValuesAndIndices) {
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    float u = 0.25f, v = bad;
    int32 i = 2, j = 3;
    WrapRoofRow(u, v, i, j, 0.5f);
    // Shifting u by an infinite or NaN row count would ruin it as well.
    EXPECT_FLOAT_EQ(u, 0.25f) << bad;
    EXPECT_EQ(i, 2) << bad;
    EXPECT_EQ(j, 3) << bad;
  }
}

}  // namespace
