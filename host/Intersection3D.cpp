#include "Intersection3D.h"

#include <algorithm>
#include <cmath>

namespace {

// Distances below this share of the coordinates' magnitude (at least 1) count as zero.
constexpr double kRelativeTolerance = 1e-9;

struct Interval {
  double fMin = 1e300;
  double fMax = -1e300;
  void Add(double t) {
    fMin = std::min(fMin, t);
    fMax = std::max(fMax, t);
  }
};

double Magnitude(const TVector3d* a, const TVector3d* b) {
  double m = 1;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) m = std::max({m, std::fabs(a[k][i]), std::fabs(b[k][i])});
  return m;
}

TVector3d NormalOf(const TVector3d* t) { return CrossProduct(t[1] - t[0], t[2] - t[0]); }

// Signed distances of the corners of t to the plane through `origin` with the unit normal
// n; those within `tolerance` become exactly 0. False when all three lie strictly on one
// side, so that the plane cannot touch t.
bool DistancesTo(const TVector3d* t, const TVector3d& origin, const TVector3d& n, double tolerance, double d[3]) {
  int above = 0;
  int below = 0;
  for (int k = 0; k < 3; ++k) {
    d[k] = DotProduct(n, t[k] - origin);
    if (std::fabs(d[k]) <= tolerance) d[k] = 0;
    above += d[k] > 0;
    below += d[k] < 0;
  }
  return above < 3 && below < 3;
}

// The span, along `direction`, of the part of t lying in the plane its distances refer to.
Interval SpanInPlane(const TVector3d* t, const double d[3], const TVector3d& direction) {
  Interval span;
  for (int k = 0; k < 3; ++k) {
    if (d[k] == 0) span.Add(DotProduct(direction, t[k]));
    const int j = (k + 1) % 3;
    if (d[k] * d[j] < 0) {
      const TVector3d crossing = t[k] + (t[j] - t[k]) * (d[k] / (d[k] - d[j]));
      span.Add(DotProduct(direction, crossing));
    }
  }
  return span;
}

// The coplanar case, in the two axes the common normal leans on least.
class PlanarContact {
 public:
  PlanarContact(const TVector3d& normal, double tolerance) : fTolerance(tolerance) {
    const double x = std::fabs(normal.x);
    const double y = std::fabs(normal.y);
    const double z = std::fabs(normal.z);
    const int dropped = z >= x && z >= y ? 2 : (y >= x ? 1 : 0);
    fU = dropped == 0 ? 1 : 0;
    fV = dropped == 2 ? 1 : 2;
  }

  bool Touch(const TVector3d* a, const TVector3d* b) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (SegmentsTouch(Flat(a[i]), Flat(a[(i + 1) % 3]), Flat(b[j]), Flat(b[(j + 1) % 3]))) return true;
    return Holds(a, Flat(b[0])) || Holds(b, Flat(a[0]));
  }

 private:
  TVector2d Flat(const TVector3d& p) const { return TVector2d(p[fU], p[fV]); }

  // The turn of r seen from p towards q, as a distance from the line, 0 within tolerance.
  double Side(const TVector2d& p, const TVector2d& q, const TVector2d& r) const {
    const TVector2d edge = q - p;
    const double length = edge.GetLength();
    const double side = length > 0 ? CrossProduct(edge, r - p) / length : (r - p).GetLength();
    return std::fabs(side) <= fTolerance ? 0 : side;
  }

  bool SegmentsTouch(const TVector2d& p0, const TVector2d& p1, const TVector2d& q0, const TVector2d& q1) const {
    const double s0 = Side(p0, p1, q0);
    const double s1 = Side(p0, p1, q1);
    if (s0 == 0 && s1 == 0) {
      // On one line: the segments touch when their spans along it meet.
      const bool alongX =
          std::fabs(p1.x - p0.x) + std::fabs(q1.x - q0.x) >= std::fabs(p1.y - p0.y) + std::fabs(q1.y - q0.y);
      const auto along = [alongX](const TVector2d& v) { return alongX ? v.x : v.y; };
      return std::max(along(p0), along(p1)) >= std::min(along(q0), along(q1)) - fTolerance &&
             std::max(along(q0), along(q1)) >= std::min(along(p0), along(p1)) - fTolerance;
    }
    return s0 * s1 <= 0 && Side(q0, q1, p0) * Side(q0, q1, p1) <= 0;
  }

  bool Holds(const TVector3d* t, const TVector2d& p) const {
    const double s0 = Side(Flat(t[0]), Flat(t[1]), p);
    const double s1 = Side(Flat(t[1]), Flat(t[2]), p);
    const double s2 = Side(Flat(t[2]), Flat(t[0]), p);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  }

  double fTolerance;
  int fU = 0;
  int fV = 1;
};

}  // namespace

bool IntersectLinePlane(const TVector3& p0, const TVector3& p1, const TVector3& planePoint,
                        const TVector3& planeNormal, TVector3& out) {
  const TVector3d start(p0);
  const TVector3d direction = TVector3d(p1) - start;
  const TVector3d normal(planeNormal);
  const double across = DotProduct(normal, direction);
  if (!(across != 0)) return false;
  const double t = DotProduct(normal, TVector3d(planePoint) - start) / across;
  out = TVector3(start + direction * t);
  return true;
}

bool IntersectTriangles(const TVector3d* a, const TVector3d* b) {
  TVector3d nA = NormalOf(a);
  TVector3d nB = NormalOf(b);
  const double lengthA = nA.GetLength();
  const double lengthB = nB.GetLength();
  if (!(lengthA > 0) || !(lengthB > 0)) return false;
  nA /= lengthA;
  nB /= lengthB;
  const double tolerance = kRelativeTolerance * Magnitude(a, b);
  double dA[3];
  double dB[3];
  if (!DistancesTo(a, b[0], nB, tolerance, dA) || !DistancesTo(b, a[0], nA, tolerance, dB)) return false;
  if ((dA[0] == 0 && dA[1] == 0 && dA[2] == 0) || (dB[0] == 0 && dB[1] == 0 && dB[2] == 0))
    return PlanarContact(nA, tolerance).Touch(a, b);
  // Both triangles cross the line where their planes meet: they touch when their spans
  // along that line overlap.
  const TVector3d direction = CrossProduct(nA, nB);
  const Interval spanA = SpanInPlane(a, dA, direction);
  const Interval spanB = SpanInPlane(b, dB, direction);
  const double slack = tolerance * direction.GetLength();
  return spanA.fMax >= spanB.fMin - slack && spanB.fMax >= spanA.fMin - slack;
}

bool IntersectLinePlane2(const TVector3& linePoint, const TVector3& direction, const TVector3& planeNormal,
                         const TVector3& planePoint, TVector3& out) {
  const float along = DotProduct(direction, planeNormal);
  if (std::fabs(along) < kRealEpsilon) return false;
  out = linePoint + direction * (DotProduct(planePoint - linePoint, planeNormal) / along);
  return true;
}
