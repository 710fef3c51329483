// Steps back to user units: rounded to the nearest grid point, half away from zero, and
// exact over the whole coordinate range (the conversion divides by the grid through a
// product with its reciprocal, and must agree with integer rounding at every boundary).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "building/kernels/KBoolEngine.h"

using kbool::B_INT;
using kbool::Bool_Engine;

namespace {

// The nearest multiple of `grid`, half away from zero, in grid units (exact integers).
B_INT NearestGridUnits(B_INT steps, B_INT grid) {
  const __int128 half = grid / 2;
  const __int128 magnitude = (steps >= 0 ? static_cast<__int128>(steps) : -static_cast<__int128>(steps)) + half;
  const B_INT units = static_cast<B_INT>(magnitude / grid);
  return steps >= 0 ? units : -units;
}

}  // namespace

TEST(KBoolSteps, StepsToUnitsRoundsToTheNearestGridPointEverywhere) {
  struct Grid {
    B_INT grid;
    double dgrid;
  };
  const B_INT exact = B_INT{1} << 53;  // the end of the exact doubles
  const B_INT nearly = B_INT{1} << 50;
  const B_INT limit = kbool::kMaxCoordinate;
  // 1 / 76048 rounds down in double; powers of two and large grids take the ends of the
  // reciprocal's range of shifts.
  for (const Grid g : {Grid{10000, 1000}, Grid{3, 1}, Grid{1, 1}, Grid{2, 1}, Grid{7, 10}, Grid{76048, 1},
                       Grid{1024, 1}, Grid{999999937, 1}, Grid{(B_INT{1} << 40) + 1, 1}}) {
    Bool_Engine engine;
    engine.SetGrid(g.grid);
    engine.SetDGrid(g.dgrid);
    std::vector<B_INT> samples = {0, 1, g.grid / 2 - 1, g.grid / 2, g.grid / 2 + 1, g.grid - 1, g.grid, limit};
    // Just below and above half-way points where doubles stop being exact, in the middle
    // of the range, and at scattered places all over it.
    std::vector<B_INT> centres = {nearly - g.grid, nearly, nearly + g.grid, exact - g.grid, exact, exact + g.grid,
                                  limit / 3, B_INT{123456789012345}};
    uint64_t scatter = 88172645463325252ull;
    for (int i = 0; i < 2000; ++i) {
      scatter ^= scatter << 13;
      scatter ^= scatter >> 7;
      scatter ^= scatter << 17;
      centres.push_back(static_cast<B_INT>(scatter % static_cast<uint64_t>(limit - g.grid)));
    }
    for (B_INT centre : centres) {
      const B_INT base = centre - centre % g.grid + g.grid / 2;
      for (B_INT d = -3; d <= 3; ++d) samples.push_back(base + d);
    }
    for (B_INT steps : samples) {
      for (B_INT s : {steps, -steps}) {
        const double expected = static_cast<double>(NearestGridUnits(s, g.grid)) / g.dgrid;
        EXPECT_EQ(engine.StepsToUnits(s), expected) << "grid " << g.grid << " steps " << s;
      }
    }
  }
}

TEST(KBoolSteps, StepsToUnitsHandsBackEveryGridPointExactly) {
  Bool_Engine engine;
  engine.SetGrid(10000);
  engine.SetDGrid(1000);
  // Every thousandth of the first ten units, as the engine hands input points back.
  for (B_INT k = -10000; k <= 10000; ++k)
    ASSERT_EQ(engine.StepsToUnits(k * 10000), static_cast<double>(k) / 1000) << k;
}
