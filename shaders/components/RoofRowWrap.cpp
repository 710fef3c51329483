#include "shaders/components/RoofRowWrap.h"

#include <cmath>

#include "shaders/engines/FloorToInt.h"

namespace {
// v - floor(v) rounds up to 1 for a v just below a whole number, so one step may leave
// the value at the upper end; the second step then takes it to 0 of the next row, and
// v - floor(v) of a whole number is exact, so the loop ends after two steps.
constexpr int kWrapSteps = 2;
}  // namespace

void WrapRoofRow(float& u, float& v, int32& i, int32& j, float shift) {
  for (int step = 0; step < kWrapSteps && !(v >= 0 && v < 1); ++step) {
    const float rows = std::floor(v);
    if (!std::isfinite(rows)) break;
    v -= rows;
    j += FloorToInt(rows);
    u += rows * shift;
  }
  for (int step = 0; step < kWrapSteps && !(u >= 0 && u < 1); ++step) {
    const float tiles = std::floor(u);
    if (!std::isfinite(tiles)) break;
    u -= tiles;
    i += FloorToInt(tiles);
  }
}
