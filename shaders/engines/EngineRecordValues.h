#pragma once
// How the row and cell engines take a record's values: what would divide by zero or
// carry a NaN into every point is settled once at preparation, and an unknown code
// takes a fixed value rather than whatever an earlier preparation left.

#include <cmath>

#include "host/MCTypes.h"
#include "host/TTransform.h"
#include "host/TVector.h"

inline float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
inline int32 AtLeastOne(int32 count) { return count >= 1 ? count : 1; }
// A joint width: NaN and infinities count as 0, negative widths as 0.
inline float JointWidth(float width) { return std::isfinite(width) && width > 0 ? width : 0; }
// A profile ratio in [0, 1]; NaN counts as 0.
inline float ProfileRatio(float ratio) { return ratio > 0 ? (ratio < 1 ? ratio : 1) : 0; }
// "Opt1" 0, "Opt2" 1, "Opt3" 2; any other code the flat start of "Opt1".
inline float SlopeOfCode(uint32 code) {
  if (code == MakeFourCC("Opt2")) return 1;
  if (code == MakeFourCC("Opt3")) return 2;
  return 0;
}

// A UV point in pattern space; a point the placement cannot map (a zero or non-finite
// scale, a non-finite UV) lands on the pattern origin.
inline TVector2 InvertPlacement(const TTransform2D& placement, TVector2 uv) {
  const float x = uv.x - placement.tu, y = uv.y - placement.tv;
  float u = (placement.m00 * x + placement.m01 * y) / placement.su;
  float v = (placement.m10 * x + placement.m11 * y) / placement.sv;
  if (!std::isfinite(u)) u = 0;
  if (!std::isfinite(v)) v = 0;
  return {u, v};
}

// A 3D pattern point with each component that a placement could not map (a zero or
// non-finite scale) on the origin's plane.
inline TVector3 FinitePointOrOrigin(const TVector3& p) {
  return {std::isfinite(p.x) ? p.x : 0, std::isfinite(p.y) ? p.y : 0, std::isfinite(p.z) ? p.z : 0};
}

// A pattern point (before the placement's scales) back in UV space; (0, 0) where that
// is not finite.
inline TVector2 ForwardPlacement(const TTransform2D& placement, float x, float y) {
  const float px = x * placement.su, py = y * placement.sv;
  const TVector2 uv(placement.m00 * px + placement.m10 * py + placement.tu,
                    placement.m01 * px + placement.m11 * py + placement.tv);
  return std::isfinite(uv.x) && std::isfinite(uv.y) ? uv : TVector2();
}

// The texture offset of a tile index: (index rem 9) x 12, the remainder toward zero.
inline float TileOffset(int32 index) { return static_cast<float>((index % 9) * 12); }
