#pragma once
// The drag tools' snap of a distance along a wall to twelfths of a length (its height or
// its chord).

#include <cmath>

#include "host/TVector.h"

// `value` at the nearest twelfth of `length` (halves rounding up, truncating towards zero);
// unchanged for a length below 2^-14, which has no twelfths to snap to.
inline float SnapToTwelfths(float value, float length) {
  if (!(std::fabs(length) >= kRealEpsilon) || !std::isfinite(value)) return value;
  const float steps = value * 12 / length + 0.5f;
  if (!(std::fabs(steps) < 2147483647.0f)) return value;
  return static_cast<float>(static_cast<int32>(steps)) * length / 12;
}
