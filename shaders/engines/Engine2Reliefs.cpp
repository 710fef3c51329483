// The joint reliefs of Engine2's layouts.

#include <algorithm>
#include <cmath>

#include "shaders/engines/Engine2.h"
#include "shaders/engines/JointProfile.h"

float Engine2::Edge(float delta, float w) const { return ProfileRise(delta, w * fRatio, w, fSlopeA, fSlopeB); }

// Where the joints at 0 and `end` overlap (a piece shorter than a joint's width) the
// two profiles would subtract below 0; the term then stays at the joint bottom.
float Engine2::TwoSided(float t, float w, float end) const {
  const float rise = Edge(t, w);
  const float fall = 1 - Edge(end - t, w);
  return std::max(0.0f, rise - fall);
}

float Engine2::Combine(float e1, float e2) const { return fProduct ? e1 * e2 : std::min(e1, e2); }

float Engine2::ComputeRows(float u, float v, float length, float jointAcross, float jointAlong) const {
  return fDepth * Combine(TwoSided(v, jointAcross, 1), TwoSided(u, jointAlong, length));
}

float Engine2::ComputeOneSample(float u, float v, float) const {
  switch (fLayout) {
    case kTwoLengths:
    case kNoiseRows: return ComputeRows(u, v, (fFirstPiece ? fL1 : fL2) / fRowHeight, fJointB, fJointA);
    case kHerringbone:
    case kSlanted: return ComputeRows(u, v, 1 / fAspect, fJointB, fJointA);
    case kCrosswise:
      if (fFirstPiece) return ComputeRows(u, v, fL1 / fRowHeight, fJointB, fJointA);
      return ComputeRows(u, v, fL2 / fRowHeight, fJointA, fJointB);
    case kPointed: return ComputePointed(u, v);
    case kNone: return 0;
  }
  return 0;
}

// The piece is symmetric about its centre: side lines through P0 = (e, g) and
// P1 = (1 / 2a - e, 1 - g), flats of half height g in the middle and 1 - g at the ends.
float Engine2::ComputePointed(float u, float v) const {
  const float X = std::fabs(u), Y = std::fabs(v);
  const float halfPeriod = 1 / fTwoAspect;
  const float end = Edge(halfPeriod - X, fJointA);
  const auto reflex = [&](float e1, float e2) {
    return fProduct ? end * (1 - (1 - e1) * (1 - e2)) : std::min(std::max(e1, e2), end);
  };
  const auto normal = [&](float e1, float e2) { return fProduct ? e1 * e2 * end : std::min({e1, e2, end}); };
  float relief = 0;
  if (fSideSlope <= 0) {
    if (Y <= 0.5f) {
      const float d = fCy * (Y - (1 - fG)) - fCx * (X - (halfPeriod - fE));
      relief = reflex(Edge(-d, fJointA), Edge((1 - fG) - Y, fJointB));
    } else {
      const float d = fCy * (Y - fG) - fCx * (X - fE);
      relief = normal(Edge(-d, fJointA), Edge(fG - Y, fJointB));
    }
  } else if (Y > 0.5f) {
    const float d = fCx * (X - (halfPeriod - fE)) - fCy * (Y - (1 - fG));
    relief = normal(Edge(d, fJointS), Edge((1 - fG) - Y, fJointB));
  } else {
    const float d = fCx * (X - fE) - fCy * (Y - fG);
    relief = reflex(Edge(d, fJointS), Edge(fG - Y, fJointB));
  }
  return fDepth * relief;
}
