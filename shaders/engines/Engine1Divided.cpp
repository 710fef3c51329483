// Engine1's divided layouts: square cells cut into two halves along the rising diagonal
// ("Op13"), into four triangles by both diagonals ("Op14"), into eight triangles, as
// chevrons ("Op15") or with the top row parallel ("Op16"), or into twelve around the
// centre ("Op17"); their lookups, reliefs and texture coordinates.

#include <algorithm>
#include <cmath>

#include "shaders/engines/Engine1.h"

namespace {

constexpr float kKappa = 0.70710677f;  // distances to 45-degree lines

float TileOffset(bool enabled, int32 index) { return enabled ? static_cast<float>((index % 9) * 12) : 0; }

}  // namespace

// A point on the diagonal belongs to the upper-left half.
Engine1::Piece Engine1::LookupOption13(float x, float y, int32 i, int32 j) const {
  if (x <= y) return {2 * i, 2 * j, 1, 0.16666666f, 0.8333334f};
  return {2 * i, 2 * j, 0, 0.8333334f, 0.16666666f};
}

// The left and right triangles of a cell share their index.
Engine1::Piece Engine1::LookupOption14(float x, float y, int32 i, int32 j) const {
  if (y >= x) {
    if (y <= -x) return {2 * i, 2 * j + 1, 3, 0.16666666f, 0.5f};
    return {2 * i + 1, 2 * j + 1, 2, 0.5f, 0.8333334f};
  }
  if (y <= -x) return {2 * i, 2 * j, 1, 0.5f, 0.16666666f};
  return {2 * i, 2 * j + 1, 0, 0.8333334f, 0.5f};
}

// Quarters at x = 0 and y = 0, each cut by a diagonal: rising on the right, falling on
// the left ("Op15"), or rising in the top-left quarter as well ("Op16").
Engine1::Piece Engine1::LookupOption15(float x, float y, int32 i, int32 j, bool parallelTop) const {
  const int32 I = x <= 0 ? 2 * i : 2 * i + 1, J = y <= 0 ? 2 * j : 2 * j + 1;
  if (x <= 0 && y <= 0) {
    if (y >= -0.5f - x) return {I, J, 7, 0.33333331f, 0.33333331f};
    return {I, J, 6, 0.16666666f, 0.16666666f};
  }
  if (x <= 0) {
    if (parallelTop) {
      if (y <= x + 0.5f) return {I, J, 5, 0.33333331f, 0.6666667f};
      return {I, J, 4, 0.16666666f, 0.8333334f};
    }
    if (y >= -x) return {I, J, 5, 0.33333331f, 0.8333334f};
    return {I, J, 4, 0.16666666f, 0.6666667f};
  }
  if (y <= 0) {
    if (y >= x - 0.5f) return {I, J, 3, 0.6666667f, 0.33333331f};
    return {I, J, 2, 0.8333334f, 0.16666666f};
  }
  if (y >= x) return {I, J, 1, 0.6666667f, 0.8333334f};
  return {I, J, 0, 0.8333334f, 0.6666667f};
}

// The diagonals cut the cell into quarters, the lines from the centre to the thirds of
// each edge every quarter into three.
Engine1::Piece Engine1::LookupOption17(float x, float y, int32 i, int32 j) const {
  const int32 I = 2 * i, J = 2 * j;
  if (y <= x && y > -x) {
    if (y > x / 3) return {I, J, 7, 0.8333334f, 0.6666667f};
    if (y < -x / 3) return {I, J, 6, 0.8333334f, 0.33333331f};
    return {I, J, 8, 0.8333334f, 0.5f};
  }
  if (y <= x) {
    if (y > 3 * x) return {I, J, 9, 0.33333331f, 0.16666666f};
    if (y > -3 * x) return {I, J, 10, 0.6666667f, 0.16666666f};
    return {I, J, 11, 0.5f, 0.16666666f};
  }
  if (y <= -x) {
    if (y > -x / 3) return {I, J, 4, 0.16666666f, 0.6666667f};
    if (y < x / 3) return {I, J, 3, 0.16666666f, 0.33333331f};
    return {I, J, 5, 0.16666666f, 0.5f};
  }
  if (y < -3 * x) return {I, J, 0, 0.33333331f, 0.8333334f};
  if (y < 3 * x) return {I, J, 1, 0.6666667f, 0.8333334f};
  return {I, J, 2, 0.5f, 0.8333334f};
}

float Engine1::ComputeOption13(float x, float y) const {
  const TJointProfile& p = fProfile;
  float lo = std::min(x, y), hi = std::max(x, y);
  if (lo + hi < 0) {
    const float was = lo;
    lo = -hi;
    hi = -was;
  }
  if (lo <= hi - 0.5f) return p.Combine(p.E(lo + 0.5f), p.E(0.5f - hi));
  return p.Combine(p.E((hi - lo) * kKappa), p.E(0.5f - hi));
}

float Engine1::ComputeOption14(float x, float y) const {
  const TJointProfile& p = fProfile;
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float m = std::min(ax, ay), big = std::max(ax, ay);
  if (big <= 0.25f) return p.Combine(p.E((big - m) * kKappa), p.E((big + m) * kKappa));
  return p.Combine(p.E((big - m) * kKappa), p.E(0.5f - big));
}

// Quarter lines and cell edges are joints; (p, t) is the point in its quarter.
float Engine1::ComputeOption15(float x, float y, bool parallelTop) const {
  const TJointProfile& p = fProfile;
  float px = std::fabs(x);
  if (parallelTop && y >= 0) px = x < 0 ? x + 0.5f : x;
  const float t = y >= 0 ? y : y + 0.5f;
  const float m = std::min(px, t), big = std::max(px, t);
  if (m >= big - 0.25f) return p.Combine(p.E((big - m) * kKappa), m <= 0.5f - big ? p.E(m) : p.E(0.5f - big));
  return p.Combine(p.E(0.5f - big), p.E(m));
}

// In the folded octant: g is the signed distance (3m - M) / sqrt(10) to the third-line,
// g' the distance to its mirror through the centre.
float Engine1::ComputeOption17(float x, float y) const {
  const TJointProfile& p = fProfile;
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float m = std::min(ax, ay), big = std::max(ax, ay);
  const float g = (m - 0.16666667f) * 0.94868326f - (big - 0.5f) * 0.31622776f;
  if (m >= big / 3) {
    if (big < 0.25f) return p.Combine(p.E((big - m) * kKappa), p.E(g));
    if (m <= 2 * big / 3) return p.Combine(p.E(g), p.E(0.5f - big));
    return p.Combine(p.E((big - m) * kKappa), p.E(0.5f - big));
  }
  if (big >= 0.25f) return p.Combine(p.E(-g), p.E(0.5f - big));
  return p.Combine(p.E(-(m * 0.94868326f - big * 0.31622776f)), p.E(m * 0.94868326f + big * 0.31622776f));
}

float Engine1::DividedTextureU(float u, int32 i, float v, int32 j) const {
  const int32 kind = fPieceKind;
  const bool rot = fRotate != 0;
  const float oi = TileOffset(fOffset != 0, i), oj = TileOffset(fOffset != 0, j);
  if (fLayout == 13) {
    if (!rot) return u - 0.5f + oi;
    return kind == 0 || kind == 1 ? (u + v) * kKappa + oi : 0;
  }
  if (fLayout == 14) {
    if (!rot || kind == 1 || kind == 2) return u - 0.5f + oi;
    return kind == 0 || kind == 3 ? v - 0.5f + oj : 0;
  }
  if (fLayout == 15 || fLayout == 16) {
    if (!rot) return u - 0.5f + oi;
    if (kind == 0 || kind == 1) return (u + v - 0.5f) * kKappa + oi;
    if (kind == 2 || kind == 3 || (fLayout == 16 && (kind == 4 || kind == 5))) return (u + v) * kKappa + oi;
    if (kind == 4 || kind == 5) return (u - v + 0.5f) * kKappa + oi;
    if (kind == 6 || kind == 7) return (u - v) * kKappa + oi;
  }
  if (fLayout == 17) return rot && (kind <= 2 || kind >= 9) ? v - 0.5f + oj : u - 0.5f + oi;
  return 0;
}

float Engine1::DividedTextureV(float u, int32 i, float v, int32 j) const {
  const int32 kind = fPieceKind;
  const bool rot = fRotate != 0;
  const float oi = TileOffset(fOffset != 0, i), oj = TileOffset(fOffset != 0, j);
  if (fLayout == 13) {
    if (!rot) return v - 0.5f + oj;
    if (kind == 1) return (u - v + 1) * kKappa + oj;
    return kind == 0 ? (u - v - 1) * kKappa + oj : 0;
  }
  if (fLayout == 14) {
    if (!rot || kind == 1 || kind == 2) return v - 0.5f + oj;
    return kind == 0 || kind == 3 ? u - 0.5f + oi : 0;
  }
  if (fLayout == 15 || fLayout == 16) {
    if (!rot) return v - 0.5f + oj;
    const bool parallelTop = fLayout == 16;
    switch (kind) {
      case 0: return (u - v - 0.5f) * kKappa + oj;
      case 1: return (u - v + 0.5f) * kKappa + oj;
      case 2: return (u - v - 1) * kKappa + oj;
      case 3: return (u - v) * kKappa + oj;
      case 4: return (parallelTop ? u - v : u + v + 0.5f) * kKappa + oj;
      case 5: return (parallelTop ? u - v + 1 : u + v - 0.5f) * kKappa + oj;
      case 6: return (u + v + 1) * kKappa + oj;
      case 7: return (u + v) * kKappa + oj;
      default: return 0;
    }
  }
  if (fLayout == 17) return rot && (kind <= 2 || kind >= 9) ? u - 0.5f + oi : v - 0.5f + oj;
  return 0;
}
