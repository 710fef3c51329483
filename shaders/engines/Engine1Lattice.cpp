// Engine1's lookups: which piece of a cell holds a point, with its indices, kind and
// tile-centre fractions.

#include <cmath>
#include <initializer_list>

#include "shaders/engines/Engine1.h"
#include "shaders/engines/FloorToInt.h"

namespace {

// Kept in double so that the floors in GetEquilateralTriangle lose as little as possible close to
// a lattice line.
constexpr double kSqrt3 = 1.7320508075688772;

// Residue in 0 to 2 for negative indices too, as it subscripts the table: -1 % 3 is -1 in C++,
// which becomes 2.
int32 Mod3(int32 k) {
  const int32 r = k % 3;
  return r < 0 ? r + 3 : r;
}

// The corner of a lattice triangle that is a hexagon centre, by the residues of the
// triangle's three line indices: (rb, ra) give e and two rows (rj, f, sector, class).
struct TriangleRow {
  // fRj is the row residue to match, fF the step from the triangle's row line to the centre's (0
  // its lower line, 1 its upper), fKind the sector. fClass follows from the centre's row modulo 3,
  // with 0 counted as class 3, and must stay in step with ClassOfRow.
  int32 fRj, fF, fKind, fClass;
};
struct TriangleEntry {
  // Makes b - a + e a multiple of 3, because centre columns lie 1.5 R apart and b - a counts half
  // sides.
  int32 fE;
  TriangleRow fRows[2];
};
// The arguments of the floors a and b add up to that of the row, so the row is a + b or a + b + 1.
// That is why two rows per entry suffice; the third residue can only come from rounding.
constexpr TriangleEntry kTriangleTable[3][3] = {
    {{0, {{0, 0, 2, 3}, {1, 1, 5, 2}}}, {1, {{1, 1, 6, 2}, {2, 0, 1, 2}}}, {-1, {{0, 0, 3, 3}, {2, 1, 4, 3}}}},
    {{-1, {{1, 1, 4, 2}, {2, 0, 3, 2}}}, {0, {{2, 0, 2, 2}, {0, 1, 5, 1}}}, {1, {{1, 0, 1, 1}, {0, 1, 6, 1}}}},
    {{1, {{2, 1, 6, 3}, {0, 0, 1, 3}}}, {-1, {{0, 1, 4, 1}, {1, 0, 3, 1}}}, {0, {{1, 0, 2, 1}, {2, 1, 5, 3}}}},
};

// 60-degree sectors counted counter-clockwise from +u: 3, 2, 1, 6, 5, 4.
int32 SectorKind(float dx, float dy) {
  static constexpr int32 kKinds[6] = {3, 2, 1, 6, 5, 4};
  double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 57.29577951308232;
  if (degrees < 0) degrees += 360;
  // A tiny negative angle plus 360 can round to exactly 360, giving sector 6; the clamp below puts
  // it back into the last sector. A point on the centre itself has angle 0 and gets kind 3.
  const int32 sector = FloorToInt(degrees / 60);
  return kKinds[sector < 0 ? 0 : (sector > 5 ? 5 : sector)];
}

int32 ClassOfRow(float row) {
  // The floor keeps negative rows in range: row -2 gives -2 + 3 = 1, class 1. Anything but 1 or 2,
  // even a NaN, gives class 3, so the answer is never the 0 that marks a failed table search.
  const float r = row - 3 * std::floor(row / 3);
  return r == 1 ? 1 : (r == 2 ? 2 : 3);
}

}  // namespace

// Floors the point against the three line families of the lattice and lets the residues pick the
// triangle's hexagon corner. With R = 1, the point (0.25, 0.0866) has row 0, a = -1 and b = 0;
// entry [0][2] has e = -1, so the centre is (0, 0), sector 3, class 3, and (u, v) is the point
// itself.
int32 Engine1::GetEquilateralTriangle(TVector2 pattern, float& u, float& v, int32& i, int32& j, TVector2& centre,
                                      int32& sectorKind) const {
  const double pu = pattern.x, pv = pattern.y, h = fHalfCell;
  const int32 row = FloorToInt(pv / h);
  const int32 a = FloorToInt((pv - kSqrt3 * pu) / (2 * h));
  const int32 b = FloorToInt((kSqrt3 * pu + pv) / (2 * h));
  const TriangleEntry& entry = kTriangleTable[Mod3(b)][Mod3(a)];
  const int32 rj = Mod3(row);
  int32 hexClass = 0;
  for (const TriangleRow& candidate : entry.fRows) {
    // The two residues of an entry differ, so at most one row matches.
    if (candidate.fRj != rj) continue;
    centre = TVector2(static_cast<float>(b - a + entry.fE) * fTriangleSide / 2,
                      static_cast<float>(row + candidate.fF) * fHalfCell);
    sectorKind = candidate.fKind;
    hexClass = candidate.fClass;
  }
  if (hexClass == 0) {
    // The three floors disagree only on a lattice line, where rounding can name a
    // triangle that does not exist: take the nearest hexagon centre instead. Centres
    // sit at (1.5 R n, h m) with n and m of equal parity.
    const float column = std::floor(pattern.x / (1.5f * fTriangleSide));
    // Negative means no candidate yet, since a squared length cannot be below 0.
    float best = -1;
    for (const float n : {column, column + 1}) {
      // The nearest row with the parity of n: for n = 1 and a height of 2.4 h, round(0.7) = 1
      // gives m = 3, not the nearer row 2, which holds no centre in that column.
      const float m = n + 2 * std::round((pattern.y / fHalfCell - n) / 2);
      const TVector2 candidate(1.5f * fTriangleSide * n, fHalfCell * m);
      const float distance = (pattern - candidate).GetSquaredLength();
      if (best < 0 || distance < best) {
        best = distance;
        centre = candidate;
        hexClass = ClassOfRow(m);
      }
    }
    sectorKind = SectorKind(pattern.x - centre.x, pattern.y - centre.y);
  }
  // Far beyond the cells a float can resolve, the nearest centre overflows: the point
  // then counts as the centre of its hexagon.
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) centre = pattern;
  // These name the lattice triangle, not the hexagon; the lookups of "Op18" to "Op20" shift them
  // by sector to name whole pieces.
  i = a;
  j = row;
  u = (pattern.x - centre.x) / fTriangleSide;
  v = (pattern.y - centre.y) / fTriangleSide;
  // An infinite point minus itself is a NaN, which would otherwise pass into the reliefs and
  // texture coordinates.
  if (!std::isfinite(u) || !std::isfinite(v)) u = v = 0;
  return hexClass;
}

// Cell centres have even indices and corner diamonds odd ones, so the four cells around a corner
// name one diamond alike. With s = 0.3 the edge is 0.7: (0.4, 0.4) in cell (0, 0) gives (1, 1),
// and so does (-0.4, -0.4) in cell (1, 1), though as kind 3 instead of 1.
Engine1::Piece Engine1::LookupOption1(float x, float y, int32 i, int32 j) const {
  const float edge = 1 - fHalfShape;
  if (x + y > edge) return {2 * i + 1, 2 * j + 1, 1, 0.5f, 0.5f};
  if (x - y > edge) return {2 * i + 1, 2 * j - 1, 2, 0.5f, 0.5f};
  if (-x - y > edge) return {2 * i - 1, 2 * j - 1, 3, 0.5f, 0.5f};
  if (y - x > edge) return {2 * i - 1, 2 * j + 1, 4, 0.5f, 0.5f};
  return {2 * i, 2 * j, 0, 0.5f, 0.5f};
}

// The border strips are mitred at 45 degrees. A point exactly on a corner diagonal passes none of
// the strict tests and counts as the centre piece.
Engine1::Piece Engine1::LookupOption2(float x, float y, int32 i, int32 j) const {
  const float c = fInnerHalf;
  if (y > c && y > std::fabs(x)) return {2 * i, 2 * j + 1, 1, 0.5f, 0.5f};
  if (x > c && x > std::fabs(y)) return {2 * i + 1, 2 * j, 2, 0.5f, 0.5f};
  if (y < -c && y < -std::fabs(x)) return {2 * i, 2 * j - 1, 3, 0.5f, 0.5f};
  if (x < -c && x < -std::fabs(y)) return {2 * i - 1, 2 * j, 4, 0.5f, 0.5f};
  return {2 * i, 2 * j, 0, 0.5f, 0.5f};
}

// Each arm takes one corner of the border, going round the cell. With c = 0.3, (0.4, 0.4) goes to
// kind 1 and (0.4, -0.4) to kind 2.
Engine1::Piece Engine1::LookupOption3(float x, float y, int32 i, int32 j) const {
  const float s = fHalfShape, c = fInnerHalf;
  if (y > c && x > -c) return {2 * i, 2 * j + 1, 1, s + 0.5f, c};
  if (x > c && y < c) return {2 * i + 1, 2 * j, 2, c, c};
  if (x < c && y < -c) return {2 * i, 2 * j - 1, 3, c, s + 0.5f};
  if (x < -c && y > -c) return {2 * i - 1, 2 * j, 4, s + 0.5f, s + 0.5f};
  return {2 * i, 2 * j, 0, 0.5f, 0.5f};
}

// The pinwheel again, each arm split lengthwise at the quarter line into two strips
// with their own tile centres.
Engine1::Piece Engine1::LookupOption5(float x, float y, int32 i, int32 j) const {
  // The fraction is the strip's edge nearer the cell centre, c or q; on the negative sides it is 1
  // - c = s + 0.5 or 1 - q = s / 2 + 0.5. Kinds and indices stay those of the undivided arm.
  const float s = fHalfShape, c = fInnerHalf, q = fQuarterLine;
  Piece piece = LookupOption3(x, y, i, j);
  switch (piece.fKind) {
    case 1: piece.fFy = y <= q ? c : q; break;
    case 2: piece.fFx = x <= q ? c : q; break;
    case 3: piece.fFy = y >= -q ? s + 0.5f : s / 2 + 0.5f; break;
    case 4: piece.fFx = x >= -q ? s + 0.5f : s / 2 + 0.5f; break;
    default: break;
  }
  return piece;
}

// Only the corner squares are split off; the rest of the cell, a cross, stays one piece.
Engine1::Piece Engine1::LookupOption6(float x, float y, int32 i, int32 j) const {
  const float c = fInnerHalf;
  if (x > c && y > c) return {2 * i + 1, 2 * j + 1, 1, 0.5f, 0.5f};
  if (y < -c && x > c) return {2 * i + 1, 2 * j - 1, 2, 0.5f, 0.5f};
  if (y < -c && x < -c) return {2 * i - 1, 2 * j - 1, 3, 0.5f, 0.5f};
  if (y > c && x < -c) return {2 * i - 1, 2 * j + 1, 4, 0.5f, 0.5f};
  return {2 * i, 2 * j, 0, 0.5f, 0.5f};
}

// Edge pieces have one odd index and corner pieces two, so both cells beside an edge reach the
// same index from either side.
Engine1::Piece Engine1::LookupOption7(float x, float y, int32 i, int32 j) const {
  const float c = fInnerHalf;
  const bool innerU = std::fabs(x) <= c, innerV = std::fabs(y) <= c;
  if (innerU && innerV) return {2 * i, 2 * j, 0, 0.5f, 0.5f};
  if (innerV) return x > c ? Piece{2 * i + 1, 2 * j, 6, 0.5f, 0.5f} : Piece{2 * i - 1, 2 * j, 8, 0.5f, 0.5f};
  if (innerU) return y > c ? Piece{2 * i, 2 * j + 1, 5, 0.5f, 0.5f} : Piece{2 * i, 2 * j - 1, 7, 0.5f, 0.5f};
  if (x > c) return y > c ? Piece{2 * i + 1, 2 * j + 1, 1, 0.5f, 0.5f} : Piece{2 * i + 1, 2 * j - 1, 2, 0.5f, 0.5f};
  return y < -c ? Piece{2 * i - 1, 2 * j - 1, 3, 0.5f, 0.5f} : Piece{2 * i - 1, 2 * j + 1, 4, 0.5f, 0.5f};
}

// Three indices per cell, as the edge strips are halved at the middle. The step to 3 * i - 1
// equals 3 * (i - 1) + 2, so the left strip of cell 1 and the right strip of cell 0 both get 2.
Engine1::Piece Engine1::LookupOption8(float x, float y, int32 i, int32 j) const {
  constexpr float kThird = 0.33333334f;
  const float c = fInnerHalf;
  const bool innerU = std::fabs(x) <= c, innerV = std::fabs(y) <= c;
  if (innerU && innerV) return {3 * i, 3 * j, 0, 0.5f, 0.5f};
  Piece piece{0, 0, 0, kThird, kThird};
  if (innerV && x > c) {
    piece.fI = 3 * i + 2;
    piece.fJ = y <= 0 ? 3 * j : 3 * j + 1;
    piece.fKind = y <= 0 ? 10 : 6;
  } else if (innerV) {
    piece.fI = 3 * i - 1;
    piece.fJ = y <= 0 ? 3 * j : 3 * j + 1;
    piece.fKind = y <= 0 ? 12 : 8;
  } else if (innerU && y > c) {
    piece.fI = x <= 0 ? 3 * i : 3 * i + 1;
    piece.fJ = 3 * j + 2;
    piece.fKind = x <= 0 ? 9 : 5;
  } else if (innerU) {
    piece.fI = x <= 0 ? 3 * i : 3 * i + 1;
    piece.fJ = 3 * j - 1;
    piece.fKind = x <= 0 ? 11 : 7;
  } else {
    piece.fI = x > c ? 3 * i + 2 : 3 * i - 1;
    piece.fJ = y > c ? 3 * j + 2 : 3 * j - 1;
    piece.fKind = x > c ? (y > c ? 1 : 2) : (y < -c ? 3 : 4);
  }
  return piece;
}

// Octagons, each diamond cut into its inscribed square (the corner kinds 1 to 4) and
// four tips.
Engine1::Piece Engine1::LookupOption9(float x, float y, int32 i, int32 j) const {
  // lo and hi lie midway between a tip's apex, s from the corner, and its base, s / 2 from it: s =
  // 0.4 gives 0.2 and 0.8.
  const float s = fHalfShape, q = fQuarterLine;
  const float lo = 0.5f - 0.75f * s, hi = 0.5f + 0.75f * s;
  Piece piece = LookupOption1(x, y, i, j);
  switch (piece.fKind) {
    case 1:
      // Inside the diamond x + y exceeds 1 - s = 2q, so x and y cannot both be below q and the
      // order of the two tests does not matter. Kinds 5 and 7 are halves of one tip seen from two
      // cells, with equal index and fractions.
      if (x < q) piece = {piece.fI, piece.fJ, 5, lo, 0.5f};
      else if (y < q) piece = {piece.fI, piece.fJ, 6, 0.5f, lo};
      break;
    case 2:
      if (x < q) piece = {piece.fI, piece.fJ, 7, lo, 0.5f};
      else if (y > -q) piece = {piece.fI, piece.fJ, 10, 0.5f, hi};
      break;
    case 3:
      if (x > -q) piece = {piece.fI, piece.fJ, 11, hi, 0.5f};
      else if (y > -q) piece = {piece.fI, piece.fJ, 12, 0.5f, hi};
      break;
    case 4:
      if (x > -q) piece = {piece.fI, piece.fJ, 9, hi, 0.5f};
      else if (y < q) piece = {piece.fI, piece.fJ, 8, 0.5f, lo};
      break;
    default: break;
  }
  return piece;
}

// Octagons, each diamond cut along the cell edges into square quarters and half tips.
Engine1::Piece Engine1::LookupOption10(float x, float y, int32 i, int32 j) const {
  // near and far are the middles of the square's quarters, s / 4 either side of the corner. Unlike
  // in LookupOption9, the two halves of a tip get different fractions.
  const float s = fHalfShape, q = fQuarterLine;
  const float near = 0.5f - s / 4, far = 0.5f + s / 4, lo = 0.5f - 0.75f * s, hi = 0.5f + 0.75f * s;
  Piece piece = LookupOption1(x, y, i, j);
  const int32 pi = piece.fI, pj = piece.fJ;
  switch (piece.fKind) {
    case 1:
      if (x >= q) piece = y >= q ? Piece{pi, pj, 1, near, near} : Piece{pi, pj, 6, near, lo};
      else piece = {pi, pj, 5, lo, near};
      break;
    case 2:
      if (x >= q) piece = y <= -q ? Piece{pi, pj, 2, near, far} : Piece{pi, pj, 10, near, hi};
      else piece = {pi, pj, 7, lo, far};
      break;
    case 3:
      if (x <= -q) piece = y <= -q ? Piece{pi, pj, 3, far, far} : Piece{pi, pj, 12, far, hi};
      else piece = {pi, pj, 11, hi, far};
      break;
    case 4:
      if (x <= -q) piece = y >= q ? Piece{pi, pj, 4, far, near} : Piece{pi, pj, 8, far, lo};
      else piece = {pi, pj, 9, hi, near};
      break;
    default: break;
  }
  return piece;
}

// Octagons, each diamond cut into an inner diamond (kinds 1 to 4) and a ring of four
// trapezoids (kinds 5 to 8); quartered, the inner diamond's four parts get their own
// tile centres.
Engine1::Piece Engine1::LookupOption11(float x, float y, int32 i, int32 j, bool quartered) const {
  constexpr float kThird = 0.33333334f;
  const float s = fHalfShape;
  const float inner = 1 - s / 2, outer = 1 - s;
  const float ring = s * kThird, eighth = s / 8;
  const float in = quartered ? 0.5f - eighth : 0.5f, out = quartered ? 0.5f + eighth : 0.5f;
  // At each corner the inner test must come before the outer one, which also holds inside the
  // inner diamond. With s = 0.4 the limits are 0.8 and 0.6: (0.45, 0.4) is kind 1, (0.4, 0.3) kind
  // 5.
  if (x + y > inner) return {2 * i + 1, 2 * j + 1, 1, in, in};
  if (x + y > outer) return {2 * i + 1, 2 * j + 1, 5, 0.5f - ring, 0.5f - ring};
  if (x - y > inner) return {2 * i + 1, 2 * j - 1, 2, in, out};
  if (x - y > outer) return {2 * i + 1, 2 * j - 1, 6, 0.5f - ring, 0.5f + ring};
  if (-x - y > inner) return {2 * i - 1, 2 * j - 1, 3, out, out};
  if (-x - y > outer) return {2 * i - 1, 2 * j - 1, 7, 0.5f + ring, 0.5f + ring};
  if (y - x > inner) return {2 * i - 1, 2 * j + 1, 4, out, in};
  if (y - x > outer) return {2 * i - 1, 2 * j + 1, 8, 0.5f + ring, 0.5f - ring};
  return {2 * i, 2 * j, 0, 0.5f, 0.5f};
}
