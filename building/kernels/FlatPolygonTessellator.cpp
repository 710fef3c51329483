/*
 * Cuts a flat outline into triangles by divide and conquer. Tessellate settles three and four
 * points directly; for more it looks for a diagonal that ValidSplit accepts, and SubTessellate
 * cuts there and passes both pieces back to Tessellate. When no search finds one, ClipEars takes
 * the piece at hand. The steps share only the output array, which they append to, and a search
 * writes nothing before its diagonal is accepted, so a failed one leaves nothing to undo.
 */
#include "building/kernels/FlatPolygonTessellator.h"

#include <algorithm>
#include <cmath>

#include "host/TMCException.h"
#include "host/TVector.h"

namespace {

using Vec2 = TVector2Template<float>;

// A zero vector comes back unchanged, so coinciding points give products of 0 further on instead
// of NaN.
Vec2 Unit(Vec2 v) {
  const float length = v.GetLength();
  if (length > 0) v /= length;
  return v;
}

// Zero-area triangles (repeated or collinear points) are dropped wherever a triangle is
// made, so every triangle written covers some of the polygon.
void AppendTriangle(const FlatPoint& p0, const FlatPoint& p1, const FlatPoint& p2, TMCClassArray<Triangle>& triangles) {
  const Vec2& a = p0.position;
  const Vec2& b = p1.position;
  const Vec2& c = p2.position;
  const float doubledArea = std::fabs((a.y - c.y) * (a.x - b.x) - (a.x - c.x) * (a.y - b.y));
  if (doubledArea > kRealEpsilon) triangles.AddElem(Triangle(p0.vertexIndex, p1.vertexIndex, p2.vertexIndex));
}

// Where the edge from `from` along `e` meets the diagonal's line through A along d, when it
// does within the edge.
bool MeetsDiagonalLine(const Vec2& A, const Vec2& d, const Vec2& from, const Vec2& e, Vec2& meeting) {
  // Solves for the t at which from + e * t lies on the line. With A (0, 0), d (4, 0), from (1, -1)
  // and e (0, 2), t is -4 / -8 = 0.5 and the meeting (1, 0).
  const float denominator = d.y * e.x - d.x * e.y;
  if (denominator == 0) return false;
  const float t = ((A.x - from.x) * d.y - (A.y - from.y) * d.x) / denominator;
  if (!(t >= 0 && t <= 1)) return false;
  meeting = from + e * t;
  return true;
}

double Turn(const Vec2& a, const Vec2& b, const Vec2& c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Even-odd rule over the whole polygon.
bool InsidePolygon(const TMCClassArray<FlatPoint>& points, double x, double y) {
  bool inside = false;
  const uint32 n = points.GetElemCount();
  for (uint32 i = 0, j = n - 1; i < n; j = i++) {
    const Vec2& a = points[i].position;
    const Vec2& b = points[j].position;
    // An end counts as above only when strictly higher, so a level edge never reaches the
    // division, whose divisor would be 0.
    if ((a.y > y) != (b.y > y) &&
        x < (static_cast<double>(b.x) - a.x) * (y - a.y) / (static_cast<double>(b.y) - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// The last resort for a polygon that no diagonal splits (one that touches or crosses
// itself): ears cut off in the polygon's own winding. An ear holds no other corner, not
// even on its sides, and lies inside the polygon; a fan from one corner would cover
// ground outside a polygon that is not convex. What no ear can take stays uncovered.
void ClipEars(const TMCClassArray<FlatPoint>& points, TMCClassArray<Triangle>& triangles) {
  const uint32 n = points.GetElemCount();
  double doubledArea = 0;
  for (uint32 i = 0; i < n; ++i) doubledArea += Turn(Vec2(), points[i].position, points[(i + 1) % n].position);
  if (!(std::fabs(doubledArea) > kRealEpsilon)) return;
  const double winding = doubledArea > 0 ? 1.0 : -1.0;
  TMCArray<int32> corners;
  corners.Reserve(n);
  for (uint32 i = 0; i < n; ++i) corners.AddElem(static_cast<int32>(i));
  const auto isEar = [&](const Vec2& a, const Vec2& b, const Vec2& c, uint32 at) {
    const uint32 m = corners.GetElemCount();
    for (uint32 k = 0; k < m; ++k) {
      if (k == at || k == (at + 1) % m || k == (at + m - 1) % m) continue;
      const Vec2& p = points[corners[k]].position;
      // A corner standing where a, b or c stands would count as on a side and block the ear, as
      // where the outline visits a point twice.
      if (p == a || p == b || p == c) continue;
      if (winding * Turn(a, b, p) >= 0 && winding * Turn(b, c, p) >= 0 && winding * Turn(c, a, p) >= 0) return false;
    }
    // Tested against the whole outline, not the corners left: where the outline crosses itself, a
    // corner can turn the right way and still enclose outside ground.
    return InsidePolygon(points, (static_cast<double>(a.x) + b.x + c.x) / 3,
                         (static_cast<double>(a.y) + b.y + c.y) / 3);
  };
  while (corners.GetElemCount() >= 3) {
    const uint32 m = corners.GetElemCount();
    bool clipped = false;
    for (uint32 i = 0; i < m && !clipped; ++i) {
      const FlatPoint& a = points[corners[(i + m - 1) % m]];
      const FlatPoint& b = points[corners[i]];
      const FlatPoint& c = points[corners[(i + 1) % m]];
      const double turn = winding * Turn(a.position, b.position, c.position);
      // A corner without turn (a repeat, a straight run, a spike) goes without a triangle.
      if (turn < 0 || (turn > 0 && !isEar(a.position, b.position, c.position, i))) continue;
      if (turn > 0) AppendTriangle(a, b, c, triangles);
      // a, b and c refer into points, not corners, so the removal leaves them valid. Each pass
      // removes one corner or returns, which ends the loop.
      corners.RemoveElem(i);
      clipped = true;
    }
    if (!clipped) return;
  }
}

}  // namespace

FlatPolygonTessellator::FlatPolygonTessellator(const TMCClassArray<FlatPoint>& points) : fPoints(points) {}

void FlatPolygonTessellator::Tessellate(TMCClassArray<Triangle>& triangles) const { Tessellate(fPoints, triangles); }

void FlatPolygonTessellator::Tessellate(const TMCClassArray<FlatPoint>& points,
                                        TMCClassArray<Triangle>& triangles) const {
  const int32 n = static_cast<int32>(points.GetElemCount());
  if (n == 4) {
    SquareTesselate(points[0], points[1], points[2], points[3], triangles, true);
    return;
  }
  if (n == 3) {
    AppendTriangle(points[0], points[1], points[2], triangles);
    return;
  }
  if (n < 3) return;
  // The strict searches come first, since the loose ones also accept a diagonal whose ends nearly
  // coincide. The first success ends the chain.
  if (TessellateSpan(points, triangles, true) || TessellateSpanOneTriangle(points, triangles, true) ||
      TessellateSpan(points, triangles, false) || TessellateSpanOneTriangle(points, triangles, false))
    return;
  ClipEars(points, triangles);
}

bool FlatPolygonTessellator::TessellateSpan(const TMCClassArray<FlatPoint>& points,
                                            TMCClassArray<Triangle>& triangles, bool strict) const {
  const int32 n = static_cast<int32>(points.GetElemCount());
  if (n == 0) return false;
  int32 anchor = 0;
  for (int32 i = 1; i < n; ++i) {
    const Vec2& p = points[i].position;
    const Vec2& best = points[anchor].position;
    if (p.x > best.x || (p.x == best.x && p.y > best.y)) anchor = i;
  }
  int32 h = n / 2;
  // A quarter of the way round past the rightmost point: with 8 points and anchor 0, the first
  // pair tried is 2 and 6, and span 2 follows span 4.
  const int32 q = (anchor + n / 4) % n;
  for (;;) {
    for (int32 j = 0; j < n; ++j) {
      const int32 a = (q + j) % n;
      const int32 b = (a + h) % n;
      // SubTessellate needs a < b. Pairs that wrap past the end are skipped, such as 6 and 0 among
      // 8 points at span 2; TessellateSpanOneTriangle reaches those by ordering the two.
      if (a < b && ValidSplit(points, a, b, strict)) {
        SubTessellate(points, a, b, triangles);
        return true;
      }
    }
    if (h == 2) return false;
    h = std::max(2, h / 2);
  }
}

bool FlatPolygonTessellator::TessellateSpanOneTriangle(const TMCClassArray<FlatPoint>& points,
                                                       TMCClassArray<Triangle>& triangles, bool strict) const {
  const int32 n = static_cast<int32>(points.GetElemCount());
  for (int32 k = 0; k < n; ++k) {
    const int32 a = std::min(k, (k + 2) % n);
    const int32 b = std::max(k, (k + 2) % n);
    if (ValidSplit(points, a, b, strict)) {
      SubTessellate(points, a, b, triangles);
      return true;
    }
  }
  return false;
}

bool FlatPolygonTessellator::ValidSplit(const TMCClassArray<FlatPoint>& points, int32 a, int32 b, bool strict) const {
  const int32 n = static_cast<int32>(points.GetElemCount());
  const int32 span = b - a + n;
  if (n <= 0 || span < 0 || span % n < 2 || span % n > n - 2) throw TMCException(-1, nullptr, 0);
  const int32 forward = span % n;  // positions from a to b
  const Vec2& A = points[a].position;
  const Vec2& B = points[b].position;
  const Vec2 d = B - A;
  const float squaredLength = d.x * d.x + d.y * d.y;
  // Ends closer than 2^-7 are cut apart without further tests. In strict mode a diagonal of no
  // length ends with equal sides below and is refused.
  if (!strict && squaredLength < kRealEpsilon) return true;
  Vec2 nrm(-d.y, d.x);
  const float length = std::sqrt(squaredLength);
  if (length > 0) nrm /= length;

  // Which side the outline leaves A on: 1 for the left of A to B, 0 for the right. A next point on
  // the line and ahead of A is refused, as that edge runs along the diagonal.
  const Vec2 toQ = points[(a + 1) % n].position - A;
  const float s1 = DotProduct(nrm, toQ);
  int32 side = 0;
  if (std::fabs(s1) < kRealEpsilon) {
    if (DotProduct(toQ, d) > 0) return false;
    side = 1;
  } else {
    side = s1 >= 0 ? 1 : 0;
  }
  Vec2 meeting;
  // Takes the edges from a + 1 to b - 1, leaving out those that end at A or B. A meeting between A
  // and B blocks the diagonal, one behind A flips the side, and one beyond B changes nothing.
  for (int32 i = a + 1; i <= a + forward - 2; ++i) {
    const Vec2& from = points[i % n].position;
    if (!MeetsDiagonalLine(A, d, from, points[(i + 1) % n].position - from, meeting)) continue;
    if ((meeting - A).GetSquaredLength() <= kRealEpsilon) return false;
    if (DotProduct(meeting - A, d) < 0)
      side = 1 - side;
    else if (DotProduct(meeting - B, d) < 0)
      return false;
  }

  const Vec2 toR = points[(b + 1) % n].position - B;
  const float s2 = DotProduct(nrm, toR);
  int32 side2 = 0;
  if (std::fabs(s2) < kRealEpsilon) {
    if (DotProduct(toR, d) < 0) return false;
    side2 = 1;
  } else {
    side2 = s2 >= 0 ? 1 : 0;
  }
  // The other chain, mirrored: here meetings beyond B flip. Flipping side serves as well as
  // flipping side2, since only their difference counts.
  for (int32 i = b + 1; i <= b + (n - forward) - 2; ++i) {
    const Vec2& from = points[i % n].position;
    if (!MeetsDiagonalLine(A, d, from, points[(i + 1) % n].position - from, meeting)) continue;
    if ((meeting - B).GetSquaredLength() <= kRealEpsilon) return false;
    if (DotProduct(meeting - B, d) > 0)
      side = 1 - side;
    else if (DotProduct(meeting - A, d) > 0)
      return false;
  }
  // The chains must lie on opposite sides. For A (0, 0) and B (4, 0) without flips, (1, -1) after
  // A and (3, 1) after B give 0 and 1, accepted; (1, 1) after A would give 1 and 1, refused.
  return side != side2;
}

void FlatPolygonTessellator::SubTessellate(const TMCClassArray<FlatPoint>& points, int32 a, int32 b,
                                           TMCClassArray<Triangle>& triangles) const {
  const int32 n = static_cast<int32>(points.GetElemCount());
  // Both pieces keep a and b and the order of the points: 6 points cut at 1 and 4 give 1 2 3 4 and
  // 4 5 0 1. ValidSplit's range makes each piece shorter than the whole, which ends the recursion.
  TMCClassArray<FlatPoint> first;
  first.Reserve(static_cast<std::size_t>(b - a + 1));
  for (int32 i = a; i <= b; ++i) first.AddElem(points[i]);
  Tessellate(first, triangles);
  TMCClassArray<FlatPoint> second;
  second.Reserve(static_cast<std::size_t>(n - b + a + 1));
  for (int32 i = b; i < n; ++i) second.AddElem(points[i]);
  for (int32 i = 0; i <= a; ++i) second.AddElem(points[i]);
  Tessellate(second, triangles);
}

void SquareTesselate(const FlatPoint& A, const FlatPoint& B, const FlatPoint& C, const FlatPoint& D,
                     TMCClassArray<Triangle>& triangles, bool retry) {
  const auto splitAC = [&] {
    AppendTriangle(A, B, C, triangles);
    AppendTriangle(A, C, D, triangles);
  };
  const auto splitBD = [&] {
    AppendTriangle(A, B, D, triangles);
    AppendTriangle(B, C, D, triangles);
  };
  // With unit vectors the cross products are sines of the angles at A, so the tolerance does not
  // depend on the size of the quadrilateral.
  const Vec2 u = Unit(C.position - A.position);
  const Vec2 v = Unit(B.position - A.position);
  const Vec2 w = Unit(D.position - A.position);
  const float crossUV = CrossProduct(u, v);
  const float crossUW = CrossProduct(u, w);
  const float p = crossUV * crossUW;
  // AC runs outside here, so starting from B tests BD instead. The names move on by one in that
  // call: its splitBD cuts along this call's AC.
  if (p > kRealEpsilon) {
    if (retry)
      SquareTesselate(B, C, D, A, triangles, false);
    else
      splitBD();
  } else if (p < -kRealEpsilon) {
    splitAC();
  } else if (std::fabs(crossUV) > std::fabs(crossUW)) {
    if (DotProduct(w, Unit(D.position - C.position)) <= 0)
      splitAC();
    else
      splitBD();
  } else if (std::fabs(crossUW) > std::fabs(crossUV)) {
    // B is taken to lie on the line AC. A product of 0 or less puts it between A and C, and
    // cutting along BD keeps it as a corner of both triangles; otherwise ABC is flat and only ACD
    // is written.
    if (DotProduct(v, Unit(B.position - C.position)) <= 0)
      splitBD();
    else
      splitAC();
  }
}
