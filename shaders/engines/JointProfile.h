#pragma once
// The edge profile of a joint and the rules that combine the profiles of a piece's
// edges into its relief, shared by every tile engine.

#include <algorithm>

// The rise from 0 at `lo` to 1 at `hi` along a cubic that leaves 0 with slope `a` and
// meets 1 with slope `b`. A NaN distance counts as the joint's bottom.
inline float ProfileRise(float delta, float lo, float hi, float a, float b) {
  if (!(delta > lo)) return 0;
  if (delta >= hi) return 1;
  const float t = (delta - lo) / (hi - lo);
  return ((a + b - 2) * t + (3 - 2 * a - b)) * t * t + a * t;
}

// The profile of one joint of half width `w` whose flat bottom reaches `w * ratio`.
struct TJointProfile {
  float fFlat = 0;   // w * ratio
  float fHalf = 0;   // w
  float fSlopeA = 0;
  float fSlopeB = 0;
  bool fProduct = true;

  float E(float delta) const { return ProfileRise(delta, fFlat, fHalf, fSlopeA, fSlopeB); }
  // The relief factor of a piece from its edge terms: product or minimum.
  float Combine(float e1, float e2) const { return fProduct ? e1 * e2 : std::min(e1, e2); }
  float Combine(float e1, float e2, float e3) const { return fProduct ? e1 * e2 * e3 : std::min({e1, e2, e3}); }
  // At a reflex corner the joint shows only where the point is near both edges.
  float CombineReflex(float e1, float e2) const { return fProduct ? 1 - (1 - e1) * (1 - e2) : std::max(e1, e2); }
};
