#pragma once
// The one float-to-int conversion of the engines. A plain cast of a NaN, an infinity or
// a value beyond the int range is undefined, and engines derive piece indices such as
// 3i + 2 from the result, so the cell index is kept within +-2^28: far beyond any
// surface a float can still resolve into cells, and safe for every index formula.

#include <cmath>

#include "host/MCTypes.h"

constexpr int32 kMaxCellIndex = 1 << 28;

// floor(x) as an int, NaN as 0, clamped to [-kMaxCellIndex, kMaxCellIndex].
inline int32 FloorToInt(float x) {
  if (!(x == x)) return 0;
  const float down = std::floor(x);
  if (down >= static_cast<float>(kMaxCellIndex)) return kMaxCellIndex;
  if (down <= -static_cast<float>(kMaxCellIndex)) return -kMaxCellIndex;
  return static_cast<int32>(down);
}

// The same for a quotient formed in double precision and rounded to float first.
inline int32 FloorToInt(double x) { return FloorToInt(static_cast<float>(x)); }
