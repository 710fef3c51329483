// Engine1's texture coordinates: the piece-local coordinate, run on across cell edges or
// turned with slanted pieces, plus the per-tile offset.

#include <initializer_list>

#include "shaders/engines/Engine1.h"

namespace {

// The factor is the cosine and sine of 45 degrees, so (u + v) and (u - v) times it are the axes of
// a turned frame at unchanged scale.
constexpr float kKappa = 0.70710677f;

// Truncating remainder: a negative index gives a negative offset.
float TileOffset(bool enabled, int32 index) { return enabled ? static_cast<float>((index % 9) * 12) : 0; }

bool In(int32 kind, std::initializer_list<int32> kinds) {
  for (int32 k : kinds)
    if (k == kind) return true;
  return false;
}

}  // namespace

// U and V branch on the same layout, kind and rotation, so a change to a case here needs its
// counterpart in TextureV or the pair no longer describes one frame. Kinds that a layout does not
// list give a plain 0 without the tile offset.
float Engine1::TextureU(int32 layout, float u, int32 i, float v, int32 j) const {
  const int32 kind = fPieceKind;
  const bool rot = fRotate != 0;
  const float oi = TileOffset(fOffset != 0, i), oj = TileOffset(fOffset != 0, j);
  // The quarter-turned pieces of layouts 2, 3 and 5 use this step of 2 per index, not TileOffset.
  // It belongs to j because their U is taken from v.
  const float x2j = fOffset ? 2.0f * static_cast<float>(j) : 0;
  switch (layout) {
    case 1:
      if (rot) {
        if (kind == 0) return u + oi;
        // Kinds 1 to 4 sit on the corners (0.5, 0.5), (0.5, -0.5), (-0.5, -0.5) and (-0.5, 0.5).
        // The shift by 1 moves the origin to that corner: at (0.5, 0.5), u + v - 1 is 0, and kind
        // 3 gives 0 at (-0.5, -0.5), so parts of a piece in different cells continue each other.
        if (kind == 1) return (u + v - 1) * kKappa + oi;
        if (kind == 2 || kind == 4) return (u + v) * kKappa + oi;
        if (kind == 3) return (u + v + 1) * kKappa + oi;
        return 0;
      }
      // Without rotation layout 1 uses the upright coordinates of layout 6.
      [[fallthrough]];
    case 6:
      if (In(kind, {0, 1, 2})) return u - 0.5f + oi;
      if (In(kind, {3, 4})) return u + 0.5f + oi;
      return 0;
    case 2:
      if (kind == 0) return u + oi;
      if (kind == 1) return rot ? v - 0.5f + x2j : u + oi;
      if (kind == 2) return u - 0.5f + oi;
      if (kind == 3) return rot ? v + 0.5f + x2j : u + oi;
      if (kind == 4) return u + 0.5f + oi;
      return 0;
    case 3:
    case 5:
      if (kind < 0 || kind > 4) return 0;
      return rot && (kind == 1 || kind == 3) ? v + x2j : u + oi;
    case 4:
      return u + oi;
    case 7:
    case 8:
    case 9:
    case 10:
      if (rot) {
        if (In(kind, {0, 1, 2, 5, 7, 9, 11})) return u - 0.5f + oi;
        if (In(kind, {3, 4})) return u + 0.5f + oi;
        // These pieces are turned a quarter: U comes from v and takes the offset of j with it,
        // while TextureV uses u and the offset of i.
        if (In(kind, {6, 8, 10, 12})) return v - 0.5f + oj;
        return 0;
      }
      [[fallthrough]];
    case 11:
    case 12:
      // Layouts 7 to 10 fall through to here only when rot is false, so the 45-degree frame is
      // used by layouts 11 and 12 alone.
      if (rot && layout >= 11) {
        if (kind == 1 || kind == 5) return (u + v - 1) * kKappa + oi;
        if (In(kind, {0, 2, 6, 4, 8})) return (u + v) * kKappa + oi;
        if (kind == 3 || kind == 7) return (u + v + 1) * kKappa + oi;
        return 0;
      }
      if (In(kind, {3, 4, 8, 12})) return u + 0.5f + oi;
      if (kind >= 0 && kind <= 12) return u - 0.5f + oi;
      return 0;
    default:
      return 0;
  }
}

float Engine1::TextureV(int32 layout, float u, int32 i, float v, int32 j) const {
  const int32 kind = fPieceKind;
  const bool rot = fRotate != 0;
  const float oi = TileOffset(fOffset != 0, i), oj = TileOffset(fOffset != 0, j);
  const float x2i = fOffset ? 2.0f * static_cast<float>(i) : 0;
  switch (layout) {
    case 1:
      if (rot) {
        if (kind == 0) return v + oj;
        // Along u - v the corners of kinds 1 and 3 are already at 0, so the shift by 1 is needed
        // for kinds 2 and 4, the reverse of TextureU.
        if (kind == 1 || kind == 3) return (u - v) * kKappa + oj;
        if (kind == 2) return (u - v - 1) * kKappa + oj;
        if (kind == 4) return (u - v + 1) * kKappa + oj;
        return 0;
      }
      [[fallthrough]];
    case 6:
      if (In(kind, {0, 1, 4})) return v - 0.5f + oj;
      if (In(kind, {2, 3})) return v + 0.5f + oj;
      return 0;
    case 2:
      if (In(kind, {0, 2, 4})) return v + oj;
      if (kind == 1) return rot ? u + x2i : v - 0.5f + oj;
      if (kind == 3) return rot ? u + x2i : v + 0.5f + oj;
      return 0;
    case 3:
    case 5:
      if (kind < 0 || kind > 4) return 0;
      return rot && (kind == 1 || kind == 3) ? u + x2i : v + oj;
    case 4:
      // Unrotated, v is scaled by the height ratio before the offset is added, so the offset
      // itself stays unscaled; TextureU leaves u as it is in both cases.
      return rot ? v + oj : v * fHeightRatio + oj;
    case 7:
    case 8:
    case 9:
    case 10:
      if (rot) {
        if (In(kind, {0, 1, 4, 5, 9})) return v - 0.5f + oj;
        if (In(kind, {2, 3, 7, 11})) return v + 0.5f + oj;
        if (kind == 6 || kind == 10) return u - 0.5f + oi;
        if (kind == 8 || kind == 12) return u + 0.5f + oi;
        return 0;
      }
      [[fallthrough]];
    case 11:
    case 12:
      if (rot && layout >= 11) {
        if (In(kind, {0, 1, 5, 3, 7})) return (u - v) * kKappa + oj;
        if (kind == 2 || kind == 6) return (u - v - 1) * kKappa + oj;
        if (kind == 4 || kind == 8) return (u - v + 1) * kKappa + oj;
        return 0;
      }
      if (In(kind, {2, 3, 7, 11})) return v + 0.5f + oj;
      if (kind >= 0 && kind <= 12) return v - 0.5f + oj;
      return 0;
    default:
      return 0;
  }
}
