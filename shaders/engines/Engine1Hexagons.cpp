// Engine1's layouts that cut the hexagons of the triangular lattice: into three rhombi of
// two lattice triangles each ("Op18"), or into one large and three small triangles
// across the rhombi ("Op19"), or join them three at a time ("Op20"); their lookups,
// reliefs and texture coordinates.

#include <cmath>

#include "shaders/engines/Engine1.h"

namespace {

constexpr float kHeight = 0.8660254f;  // k = h / R
constexpr float kSqrt3 = 1.7320508f;

float TileOffset(bool enabled, int32 index) { return enabled ? static_cast<float>((index % 9) * 12) : 0; }

}  // namespace

// The two sectors of a rhombus get one index: kinds 3 and 4 around +u, 1 and 2 around
// 120 degrees, 5 and 6 around 240 degrees.
void Engine1::LookupOption18(TVector2 pattern, float& u, float& v, int32& i, int32& j) {
  TVector2 centre;
  int32 sectorKind = 0;
  GetEquilateralTriangle(pattern, u, v, i, j, centre, sectorKind);
  fPieceKind = sectorKind;
  if (sectorKind == 6) --i;
  if (sectorKind == 3) --j;
  if (!fTint) return;
  if (sectorKind == 3 || sectorKind == 4)
    ComputeTileCenter(centre.x + 0.25f * fCellSize, centre.y);
  else if (sectorKind == 1 || sectorKind == 2)
    ComputeTileCenter(centre.x - 0.125f * fCellSize, centre.y + 0.5f * fHalfCell);
  else
    ComputeTileCenter(centre.x - 0.125f * fCellSize, centre.y - 0.5f * fHalfCell);
}

// The piece c: 1 the large triangle with corners (0.5, +-k) and (-1, 0), 2, 3 and 4 the
// small ones whose apexes are the corners (1, 0), (-0.5, -k) and (-0.5, k).
void Engine1::LookupOption19(TVector2 pattern, float& u, float& v, int32& i, int32& j) {
  TVector2 centre;
  int32 sector = 0;
  GetEquilateralTriangle(pattern, u, v, i, j, centre, sector);
  const float diagonal = (u + 1) * kHeight * 0.6666667f;
  int32 piece = 1;
  if (sector == 1 || sector == 2) piece = v > diagonal ? 4 : 1;
  else if (sector == 3 || sector == 4) piece = u > 0.5f ? 2 : 1;
  else piece = v < -diagonal ? 3 : 1;
  if (piece == 1) {
    if (sector == 1 || sector == 2) {
      --i;
      --j;
    } else if (sector == 3) {
      --j;
    } else if (sector == 6) {
      --i;
    }
  } else if (piece == 2 && sector == 3) {
    --j;
  } else if (piece == 3 && sector == 6) {
    --i;
  }
  fPieceKind = piece;
  if (!fTint) return;
  if (piece == 1) ComputeTileCenter(centre.x, centre.y);
  else if (piece == 2) ComputeTileCenter(centre.x + 0.25f * fCellSize, centre.y);
  else if (piece == 3) ComputeTileCenter(centre.x - 0.125f * fCellSize, centre.y - 0.5f * fHalfCell);
  else ComputeTileCenter(centre.x - 0.125f * fCellSize, centre.y + 0.5f * fHalfCell);
}

// A cluster is the class-1 hexagon with the class-2 hexagon above and the class-3 one
// below to its right, meeting at its corner (X + R, Y); the three share one index.
void Engine1::LookupOption20(TVector2 pattern, float& u, float& v, int32& i, int32& j) {
  TVector2 centre;
  int32 sector = 0;
  const int32 hexClass = GetEquilateralTriangle(pattern, u, v, i, j, centre, sector);
  const bool upper = sector == 1 || sector == 2, middle = sector == 4 || sector == 5;
  int32 di = 0, dj = 0;
  if (hexClass == 1) {
    di = upper || sector == 6 ? -2 : -1;
    dj = upper || sector == 3 ? -1 : 0;
  } else if (hexClass == 2) {
    di = upper || sector == 6 ? -1 : 0;
    dj = upper || sector == 3 ? -2 : -1;
  } else {
    di = middle || sector == 3 ? 1 : 0;
    dj = middle || sector == 6 ? 1 : 0;
  }
  i += di;
  j += dj;
  fPieceKind = hexClass;
  if (!fTint) return;
  if (hexClass == 1) ComputeTileCenter(centre.x + fTriangleSide, centre.y);
  else if (hexClass == 2) ComputeTileCenter(centre.x - fTriangleSide / 2, centre.y - fHalfCell);
  else ComputeTileCenter(centre.x - fTriangleSide / 2, centre.y + fHalfCell);
}

// Turned by the class so that the cluster's shared corner lies at (1, 0): the sides that
// face the partners are no joints, only the re-entrant corner at (0.5, k) is rounded.
float Engine1::ComputeOption20(float u, float v) const {
  const TJointProfile& p = fProfile;
  float x = u, y = v;
  if (fPieceKind == 3) {
    x = kHeight * v - 0.5f * u;
    y = -kHeight * u - 0.5f * v;
  } else if (fPieceKind == 2) {
    x = -kHeight * v - 0.5f * u;
    y = 0.5f * v - kHeight * u;
  }
  y = std::fabs(y);
  if (x <= 0 && y <= kHeight / 2) return p.Combine(p.E((x + 1) * kHeight + y / 2), p.E((x + 1) * kHeight - y / 2));
  if (x <= 0) return p.Combine(p.E((x + 0.5f) * kHeight - (y - kHeight) / 2), p.E(kHeight - y));
  return p.CombineReflex(p.E((x - 0.5f) * kHeight - (y - kHeight) / 2), p.E(kHeight - y));
}

// Folded into the upper half of the rhombus around +u, whose corners are the centre,
// (0.5, +-k) and the hexagon corner (1, 0).
float Engine1::ComputeOption18(float u, float v) const {
  const TJointProfile& p = fProfile;
  float x = u, y = std::fabs(v);
  if (kSqrt3 * x < y) {
    const float was = x;
    x = (kSqrt3 * y - was) / 2;
    y = std::fabs((kSqrt3 * was + y) / 2);
  }
  if (y <= kHeight / 2 && x > 0.5f)
    return p.Combine(p.E(y / 2 - (x - 1) * kHeight), p.E(-(y / 2 + (x - 1) * kHeight)));
  if (y <= kHeight / 2) return p.Combine(p.E(x * kHeight - y / 2), p.E(y / 2 + x * kHeight));
  return p.Combine(p.E(-((y - kHeight) / 2 - (x - 0.5f) * kHeight)), p.E(-((y - kHeight) / 2 + (x - 0.5f) * kHeight)));
}

float Engine1::ComputeOption19(float u, float v) const {
  const TJointProfile& p = fProfile;
  float x = u, y = std::fabs(v);
  if (kSqrt3 * x < y) {
    const float was = x;
    x = (kSqrt3 * y - was) / 2;
    y = std::fabs((kSqrt3 * was + y) / 2);
  }
  // The hexagon side from (0.5, k) to (1, 0), which also dims the large triangle's corner.
  const float side = p.E(-((y - kHeight) / 2 + (x - 0.5f) * kHeight));
  if (x <= 0.5f) return p.Combine(p.E(0.5f - x), side);
  if (x <= 0.75f) return p.Combine(p.E(x - 0.5f), side);
  return p.Combine(p.E(y / 2 - (x - 1) * kHeight), p.E(-(y / 2 + (x - 1) * kHeight)));
}

float Engine1::RhombusTextureU(float u, int32 i, float v) const {
  const int32 kind = fPieceKind;
  const float oi = TileOffset(fOffset != 0, i);
  if (fLayout == 20) return u / 2 + (kind == 1 ? 0.5f : 1.25f) + oi;
  if (fLayout == 19) {
    if (!fRotate || kind == 1 || kind == 2) return u / 2 + 0.5f + oi;
    if (kind == 3) return (u + kSqrt3 * v) / 4 + 0.5f + oi;
    return kind == 4 ? (u - kSqrt3 * v) / 4 + 0.5f + oi : 0;
  }
  if (!fRotate || kind == 3 || kind == 4) return u / 2 + 0.5f + oi;
  if (kind == 1 || kind == 2) return (u - kSqrt3 * v) / 4 + 0.5f + oi;
  if (kind == 5 || kind == 6) return (u + kSqrt3 * v) / 4 + 0.5f + oi;
  return 0;
}

float Engine1::RhombusTextureV(float u, float v, int32 j) const {
  const int32 kind = fPieceKind;
  const float oj = TileOffset(fOffset != 0, j);
  if (fLayout == 20) return v / 2 + (kind == 2 ? kHeight / 2 : (kind == 3 ? -kHeight / 2 : 0)) + 0.5f + oj;
  if (fLayout == 19) {
    if (!fRotate || kind == 1 || kind == 2) return v / 2 + 0.5f + oj;
    if (kind == 3) return (v - kSqrt3 * u) / 4 + 0.5f + oj;
    return kind == 4 ? (kSqrt3 * u + v) / 4 + 0.5f + oj : 0;
  }
  if (!fRotate || kind == 3 || kind == 4) return v / 2 + 0.5f + oj;
  if (kind == 1 || kind == 2) return (kSqrt3 * u + v) / 4 + 0.5f + oj;
  if (kind == 5 || kind == 6) return (v - kSqrt3 * u) / 4 + 0.5f + oj;
  return 0;
}
