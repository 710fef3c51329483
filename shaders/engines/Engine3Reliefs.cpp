// The joint relief of Engine3's bricks.

#include <algorithm>
#include <cmath>

#include "shaders/engines/Engine3.h"
#include "shaders/engines/JointProfile.h"

// Where a joint wider than half the brick makes the two flanks overlap, the term stays
// at the joint bottom instead of going below it.
float Engine3::ComputeOneSample(float u, float v, float) const {
  if (fLayout == kNone) return 0;
  const double half = fAmplitude / 2.0;
  const float du = static_cast<float>(u + half * std::sin(2.0 * v * fF0));
  const float dv = static_cast<float>(v + half * std::sin(fF1 * static_cast<double>(u) + 3.141592653589793));
  const float qr = fQ * fRatio;
  const float across = ProfileRise(dv, qr, fQ, fSlopeA, fSlopeB) - ProfileRise(dv, 0.5f - fQ, 0.5f - qr, fSlopeB, fSlopeA);
  const float along = ProfileRise(du, qr, fQ, fSlopeA, fSlopeB) - ProfileRise(du, 1 - fQ, 1 - qr, fSlopeB, fSlopeA);
  const float t1 = std::max(0.0f, across), t2 = std::max(0.0f, along);
  const float relief = fDepth * (fProduct ? t1 * t2 : std::min(t1, t2));
  return relief == relief ? relief : 0;
}
