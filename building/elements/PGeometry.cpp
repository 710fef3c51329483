/*
 * Geometry helpers without shared state: ray picks on triangles, the planes around a screen
 * rectangle, point and area tests in plan, bisecting directions and a change of base. The picks
 * work in double but round their normals to float. Results come back by value or through reference
 * parameters, and degenerate input mostly has a branch of its own.
 */
#include "building/elements/PGeometry.h"

#include <cmath>

#include "host/interfaces/I3DEditorHostPanePart.h"

namespace {

TVector3d Wide(const TVector3& v) { return TVector3d(v); }

// A cross product formed in double precision and rounded to float, as the pick tests
// round their normals.
TVector3d RoundedCross(const TVector3d& a, const TVector3d& b) {
  return Wide(TVector3(CrossProduct(a, b)));
}

TVector2 Unit(const TVector2& v) {
  const float length = v.GetLength();
  return length != 0 ? v / length : v;
}

TVector3 Unit(const TVector3& v) {
  const double length = std::sqrt(DotProduct(Wide(v), Wide(v)));
  return length != 0 ? TVector3(TVector3d(Wide(v) / length)) : v;
}

// p and `same` lie on the same side of the line from `from` to `to`, or on it.
bool SameSide(const TVector2& p, const TVector2& same, const TVector2& from, const TVector2& to) {
  const TVector2 edge = to - from;
  // The product is negative only when the two points lie strictly on opposite sides; a point on
  // the line gives zero and passes.
  return CrossProduct(edge, p - from) * CrossProduct(edge, same - from) >= 0;
}

}  // namespace

// Meets the ray with the triangle's plane, then writes the meeting point as p0 + s1 * e1 + s2 * e2
// and checks the weights; edges count as inside. `hit` is written on success alone, but `t`
// changes as soon as the plane is met, so callers must go by the answer.
bool BasicTrianglePick(TVector3 p0, TVector3 p1, TVector3 p2, double& t, const TVector3& origin,
                       const TVector3& direction, TVector3& hit) {
  const TVector3d e1 = Wide(p1) - Wide(p0);
  const TVector3d e2 = Wide(p2) - Wide(p0);
  const TVector3d normal = RoundedCross(e1, e2);
  const TVector3d dir = Wide(direction);
  const TVector3d o = Wide(origin);
  const double c = DotProduct(dir, normal);
  // Zero for a ray parallel to the plane and also for a triangle without area, whose normal is
  // zero.
  if (c == 0) return false;
  t = DotProduct(Wide(p0) - o, normal) / c;
  const TVector3d m = RoundedCross(e1, normal);
  const double g = DotProduct(e2, m);
  const double h = DotProduct(e1, e1);
  if (g == 0 || h == 0) return false;
  const TVector3d at = o + dir * t;
  const TVector3d d = at - Wide(p0);
  // m lies in the plane at right angles to e1, so it isolates s2. With e1 = (2, 0, 0), e2 = (0, 2,
  // 0) and d = (0.5, 1, 0), s2 is -8 / -16 = 0.5 and s1 is 1 / 4 = 0.25: inside.
  const double s2 = DotProduct(d, m) / g;
  if (s2 < 0) return false;
  const double s1 = (DotProduct(d, e1) - DotProduct(e2, e1) * s2) / h;
  if (s1 < 0 || s1 + s2 > 1) return false;
  // Drops a plane that lies behind the origin, where t is negative.
  if (DotProduct(dir, at - o) < 0) return false;
  hit = TVector3(at);
  return true;
}

bool TrianglePick(TVector3 p0, TVector3 p1, TVector3 p2, float& t, const FatRay& ray, TVector3& hit) {
  double distance = t;
  const bool picked = BasicTrianglePick(p0, p1, p2, distance, ray.fOrigin, ray.fDirection, hit);
  t = static_cast<float>(distance);
  return picked;
}

void MakeRayPlanes(TMCArray<Plane>& planes, I3DEditorHostPanePart* pane, const TMCPoint& corner1,
                   const TMCPoint& corner2, const TVector3& point, const TVector3& normal) {
  const TMCPoint corners[4] = {{corner1.x, corner1.y}, {corner2.x, corner1.y}, {corner2.x, corner2.y},
                               {corner1.x, corner2.y}};
  TVector3 origins[4];
  TVector3 directions[4];
  TVector3 fars[4];
  for (int i = 0; i < 4; ++i) {
    pane->GetPickRay(corners[i], origins[i], directions[i]);
    fars[i] = origins[i] + directions[i];
  }
  // Each side plane passes through the midpoint of two corner origins; the order of the
  // far points turns every normal the same way round the frustum.
  const auto side = [&](int a, int b, int first, int second) {
    const TVector3 middle = (origins[a] + origins[b]) * 0.5f;
    planes.AddElem(Plane{middle, CrossProduct(fars[first] - middle, fars[second] - middle)});
  };
  side(0, 1, 0, 1);
  side(2, 3, 2, 3);
  side(0, 3, 3, 0);
  side(1, 2, 1, 2);
  // Equal directions at opposite corners mean parallel rays; the plane through `point` is then
  // left out and four planes remain.
  if (directions[3] != directions[1]) planes.AddElem(Plane{point, normal});
}

bool PointIsInTriangleArray(const TVector2& p, const TMCClassArray<Triangle>& triangles,
                            const TMCClassArray<TVector2>& points) {
  const int64 count = points.GetElemCount();
  for (const Triangle& triangle : triangles) {
    // A triangle whose indices do not fit the point list is passed over, not read.
    if (triangle.a < 0 || triangle.b < 0 || triangle.c < 0 || triangle.a >= count || triangle.b >= count ||
        triangle.c >= count)
      continue;
    const TVector2& a = points[triangle.a];
    const TVector2& b = points[triangle.b];
    const TVector2& c = points[triangle.c];
    // Every point lies on the same side of a triangle's edges when the triangle has no
    // area: such a triangle holds nothing.
    if (CrossProduct(b - a, c - a) == 0) continue;
    if (SameSide(p, a, b, c) && SameSide(p, b, a, c) && SameSide(p, c, a, b)) return true;
  }
  return false;
}

// The result is not a unit vector: its length runs up to 2. Opposite arms cancel out, so `a`
// turned a quarter to the left stands in: arms (1, 0) and (-1, 0) give (0, 1).
TVector2 BissectDir2D(const TVector2& at, const TVector2& a, const TVector2& b) {
  const TVector2 u = Unit(a - at);
  const TVector2 v = Unit(b - at);
  const TVector2 sum = u + v;
  if (sum.GetSquaredLength() > kRealEpsilon) return sum;
  return TVector2(-u.y, u.x);
}

TVector3 BissectDir2(TVector3 u, TVector3 v) {
  u = Unit(u);
  v = Unit(v);
  const TVector3 sum = u + v;
  if (sum.GetSquaredLength() > kRealEpsilon) return sum;
  // Opposite directions again: the quarter turn is made in plan and keeps u.z. A vertical u has no
  // plan direction, so the x axis is used.
  if (u.x != 0 || u.y != 0) return TVector3(-u.y, u.x, u.z);
  return TVector3(1, 0, 0);
}

double PolygonArea(const TMCClassArray<TVector2>& outline) {
  const uint32 count = outline.GetElemCount();
  if (count < 3) return 0;
  double sum = 0;
  for (uint32 i = 0; i < count; ++i) {
    // Adding `count` keeps the unsigned index from wrapping at i = 0, where the last point closes
    // the outline. The sum is signed: (0, 0), (1, 0), (1, 1), (0, 1) gives 1, the reverse order
    // -1.
    const TVector2& previous = outline[(i + count - 1) % count];
    const TVector2& current = outline[i];
    sum += previous.x * current.y - previous.y * current.x;
  }
  return sum / 2;
}

// Solves p - origin = x * u + y * v from two of the three coordinates, trying xy, then yz, then
// zx. The third coordinate is not checked, so p should lie in the plane. u and v must not be
// parallel: the zx pair is taken untested, and `det` would be zero.
void Base3ToBase2(const TVector3& p, const TVector3& origin, const TVector3& u, const TVector3& v, const TVector3&,
                  TVector2& out) {
  int i = 2;
  int j = 0;
  if (std::fabs(u.x * v.y - u.y * v.x) >= kRealEpsilon) {
    i = 0;
    j = 1;
  } else if (std::fabs(u.y * v.z - u.z * v.y) >= kRealEpsilon) {
    i = 1;
    j = 2;
  }
  // For u = (1, 0, 0), v = (0, 0, 1) and an offset of (3, 0, 5), zx is used: det is -1 and `out`
  // is (3, 5).
  const float det = u[i] * v[j] - u[j] * v[i];
  const float di = p[i] - origin[i];
  const float dj = p[j] - origin[j];
  out.x = (di * v[j] - dj * v[i]) / det;
  out.y = (dj * u[i] - di * u[j]) / det;
}
