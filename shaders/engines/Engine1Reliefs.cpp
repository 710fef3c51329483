// Engine1's joint reliefs: for local coordinates, the profile terms of the nearest edges
// of the piece there, combined. The answer is a fraction of the engine depth.

#include <algorithm>
#include <cmath>

#include "shaders/engines/Engine1.h"

namespace {

// This is 1 / sqrt(2). A 45-degree line is tested as a sum or difference of m and big, and
// multiplying that excess by this factor makes it a perpendicular distance, comparable with the
// axis-parallel ones.
constexpr float kKappa = 0.70710677f;  // distances to 45-degree lines
constexpr float kHalfSqrt3 = 0.8660254f;

struct Folded {
  float m, big;  // min and max of |x|, |y|: the point folded into one eighth of the cell
};

Folded Fold(float x, float y) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  return {std::min(ax, ay), std::max(ax, ay)};
}

}  // namespace

// The caller must already have m + big <= 1 - s, with s = fHalfShape, or the corner distance turns
// negative. The cut corner meets the cell side big = 0.5 at m = 0.5 - s: with s = 0.2, the point m
// = 0.3, big = 0.5 has distance 0 to both edges.
float Engine1::OctagonRelief(float m, float big) const {
  const TJointProfile& p = fProfile;
  return p.Combine(p.E((1 - fHalfShape - m - big) * kKappa), p.E(0.5f - big));
}

float Engine1::ComputeOption1(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float s = fHalfShape;
  if (m + big <= 1 - s) return OctagonRelief(m, big);
  // The rest is a diamond centred on the cell corner (0.5, 0.5) with half diagonal s. Folding
  // leaves its two nearest sides, and at the corner itself both distances are s * kKappa.
  return p.Combine(p.E((m - big + s) * kKappa), p.E((m + big - 1 + s) * kKappa));
}

float Engine1::ComputeOption2(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float c = fInnerHalf;
  if (big < c) return p.Combine(p.E(c - big), p.E(c - m));
  if (big < fQuarterLine) return p.Combine(p.E(big - c), p.E((big - m) * kKappa));
  // From the quarter line outwards the inner square's edge no longer counts. Both edges used here
  // are 45-degree lines through the cell corner (0.5, 0.5).
  return p.Combine(p.E((big - m) * kKappa), p.E((1 - big - m) * kKappa));
}

float Engine1::ComputeOption3(float x, float y) const {
  const TJointProfile& p = fProfile;
  const float c = fInnerHalf, q = fQuarterLine;
  float a = std::fabs(x), b = std::fabs(y);
  // Swapping where the signs differ gives the pattern a quarter-turn symmetry instead of a mirror
  // one, which is why Fold is not used. For example, (0.3, 0.1) and (-0.1, 0.3) both give a = 0.3,
  // b = 0.1.
  if ((x > 0 && y < 0) || (x < 0 && y > 0)) std::swap(a, b);
  if (a < c && b < c) return p.Combine(p.E(c - a), p.E(c - b));
  if (b < c) return p.Combine(p.E(c - b), a >= q ? p.E(0.5f - a) : p.E(a - c));
  return p.Combine(p.E(0.5f - a), b >= q ? p.E(0.5f - b) : p.E(b - c));
}

// The first rise lifts the term behind the near joint and the second takes it down again before
// the far one. The slopes change places in the second so that both flanks mirror each other.
float Engine1::HexagonBand(float t) const {
  return ProfileRise(t, fBandFlat, fBandWidth, fSlopeA, fSlopeB) -
         ProfileRise(t, fBandFarEdge, fBandFlatFar, fSlopeB, fSlopeA);
}

float Engine1::ComputeOption4(float x, float y) const {
  const float k = fHeightRatio;
  // Each t measures the point along one of three unit normals 60 degrees apart, scaled so that the
  // centre gives 1 and the lines at distance k give 0 and 2. One band per normal therefore covers
  // a pair of opposite hexagon sides.
  const float t1 = (y / 2 - kHalfSqrt3 * x) / k + 1;
  const float t2 = (kHalfSqrt3 * x + y / 2) / k + 1;
  const float t3 = y / k + 1;
  return fProfile.Combine(HexagonBand(t1), HexagonBand(t2), HexagonBand(t3));
}

// Across a split arm the quarter line is a joint as well as the arm's two sides.
float Engine1::SplitArmTerm(float a) const {
  const TJointProfile& p = fProfile;
  const float s = fHalfShape, c = fInnerHalf, q = fQuarterLine;
  // The limits pick the nearest of the joints at c, q and 0.5. With s = 0.2, c = 0.3 and q = 0.4
  // they are 0.35 and 0.45, halfway between neighbouring joints, so the distance does not jump
  // there.
  if (a < 0.5f - 0.75f * s) return p.E(a - c);
  if (a < q) return p.E(q - a);
  if (a < 0.5f - 0.25f * s) return p.E(a - q);
  return p.E(0.5f - a);
}

float Engine1::ComputeOption5(float x, float y) const {
  const TJointProfile& p = fProfile;
  const float c = fInnerHalf;
  float a = std::fabs(x), b = std::fabs(y);
  if ((x > 0 && y < 0) || (x < 0 && y > 0)) std::swap(a, b);
  if (a < c && b < c) return p.Combine(p.E(c - a), p.E(c - b));
  if (b < c) return p.Combine(p.E(c - b), SplitArmTerm(a));
  return p.Combine(p.E(0.5f - a), SplitArmTerm(b));
}

float Engine1::ComputeOption6(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float c = fInnerHalf;
  if (m > c) return p.Combine(p.E(big - c), p.E(m - c));
  if (big > c) return p.Combine(p.E(c - m), p.E(0.5f - big));
  // The centre and the four arms are one cross-shaped piece, so the lines at c bound it only at
  // the inner corner (c, c). A plain Combine would draw a joint across the root of each arm, where
  // big nears c but m is small.
  return p.CombineReflex(p.E(c - big), p.E(c - m));
}

float Engine1::ComputeOption7(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float c = fInnerHalf;
  if (big <= c) return p.Combine(p.E(c - big), p.E(c - m));
  if (m <= c) return p.Combine(p.E(big - c), p.E(c - m));
  return p.Combine(p.E(big - c), p.E(m - c));
}

float Engine1::ComputeOption8(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float c = fInnerHalf;
  // The strip between two squares is split lengthwise by an additional joint at m = 0. The centre
  // and corner squares are left to ComputeOption7, which folds x and y again itself.
  if (big > c && m <= c) return p.Combine(p.E(big - c), m <= fHalfShape / 2 ? p.E(m) : p.E(c - m));
  return ComputeOption7(x, y);
}

float Engine1::ComputeOption9(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float s = fHalfShape, q = fQuarterLine;
  if (m + big <= 1 - s) return OctagonRelief(m, big);
  if (m > q) return p.Combine(p.E(big - q), p.E(m - q));
  // Around the corner square the diamond leaves triangles. With s = 0.2 and q = 0.4 one has its
  // tip at m = 0.3, big = 0.5 and its base on m = 0.4; up to m = 0.35 the two slanted sides are
  // nearer, beyond that the base is.
  if (m <= 0.5f - 0.75f * s) return p.Combine(p.E((m - big + s) * kKappa), p.E((m + big - 1 + s) * kKappa));
  return p.Combine(p.E((m + big - 1 + s) * kKappa), p.E(q - m));
}

float Engine1::ComputeOption10(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  // Here the cell sides are joints too and cut the corner square and the triangles of
  // ComputeOption9. With s = 0.2 and q = 0.4, edge is 0.45, halfway between q and the cell side.
  const float s = fHalfShape, q = fQuarterLine, edge = 0.5f - s / 4;
  if (m + big <= 1 - s) return OctagonRelief(m, big);
  if (m > q) {
    if (big < edge) return p.Combine(p.E(big - q), p.E(m - q));
    return p.Combine(p.E(0.5f - big), m >= edge ? p.E(0.5f - m) : p.E(m - q));
  }
  if (m + big <= 1 - 0.75f * s) {
    // The test on big - m picks the nearer of the lines m = q and big = 0.5. With s = 0.2 and q =
    // 0.4 their distances 0.4 - m and 0.5 - big are equal exactly where big - m = 0.1.
    return p.Combine(p.E((m + big - 1 + s) * kKappa), big - m <= s / 2 ? p.E(q - m) : p.E(0.5f - big));
  }
  return p.Combine(p.E(0.5f - big), p.E(q - m));
}

float Engine1::ComputeOption11(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float s = fHalfShape;
  if (m + big <= 1 - s) return OctagonRelief(m, big);
  if (m + big <= 1 - s / 2) {
    // The band between the octagon and the inner diamond has two parallel slanted sides. With s =
    // 0.2 they lie at m + big = 0.8 and 0.9, and the nearer one changes at 0.85.
    const float side = m + big <= 1 - 0.75f * s ? p.E((m + big - 1 + s) * kKappa) : p.E((1 - s / 2 - m - big) * kKappa);
    return p.Combine(p.E(0.5f - big), side);
  }
  // This is the corner diamond of ComputeOption1 with s / 2 in place of s.
  return p.Combine(p.E((m - big + s / 2) * kKappa), p.E((m + big - 1 + s / 2) * kKappa));
}

float Engine1::ComputeOption12(float x, float y) const {
  const TJointProfile& p = fProfile;
  const auto [m, big] = Fold(x, y);
  const float s = fHalfShape;
  if (m + big <= 1 - s / 2) return ComputeOption11(x, y);
  // The cell sides quarter the inner diamond. Close to the corner both cell sides are nearest;
  // further out the slanted side replaces 0.5 - m, and 0.5 - big stays because big is never less
  // than m.
  if (m + big > 1 - s / 4) return p.Combine(p.E(0.5f - big), p.E(0.5f - m));
  return p.Combine(p.E((m + big - 1 + s / 2) * kKappa), p.E(0.5f - big));
}
