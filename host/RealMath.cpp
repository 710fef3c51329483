/*
 * Converts between degrees and the radians that the standard maths functions use.
 */
#include "host/RealMath.h"

#include <cmath>
#include <numbers>

namespace {

constexpr real64 kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

real64 RealArcSinCos(real64 sine, real64 cosine) { return std::atan2(sine, cosine) * kDegreesPerRadian; }

void RealSinCos(real64 degrees, real64& sine, real64& cosine) {
  // 90 degrees / 57.2958 gives about 1.5708 radians.
  const real64 radians = degrees / kDegreesPerRadian;
  sine = std::sin(radians);
  cosine = std::cos(radians);
}
