#pragma once
// What the gradient shaders share: the fractional part, the mirror that folds a
// gradient into a triangle, the smoothstep, the levels blocks' comparison and the
// coordinate that stands in for one a placement cannot map.

#include <cmath>

#include "shaders/components/GrayScaleBasePMap.h"

inline float Fraction(float t) { return t - std::floor(t); }
inline float Mirror(float g) { return 2 * std::fabs(g - 0.5f); }
inline float Smoothstep(float g) { return (3 - 2 * g) * g * g; }
// A coordinate that a zero or non-finite placement scale leaves infinite or NaN counts
// as the pattern origin, so the shader shows one value there rather than NaN.
inline float FiniteCoordinate(float t) { return std::isfinite(t) ? t : 0; }
// Repeated patterns tile the unit interval; a single pattern is clamped to it.
inline float TileOrClamp(float t, bool repeated) {
  if (repeated) return Fraction(t);
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline bool SameLevels(const GrayScaleBasePMap& a, const GrayScaleBasePMap& b) {
  return a.fGain == b.fGain && a.fBias == b.fBias && a.fMin == b.fMin && a.fMax == b.fMax && a.fInvert == b.fInvert;
}
