/*
 * Measures positions and segments against a pick ray and keeps the best hit so far. Both tests
 * reject what lies outside the outer planes, take the sideways distance from SideDistance and let
 * Beats decide. The caller's along, side and hit change only on acceptance, so one set can be
 * carried through many calls.
 */
#include "building/primitive/PPickTests.h"

#include <cmath>

namespace {

double SignedDistance(const Plane& plane, const TVector3& p) {
  // Only the sign and the ratio of two values are used, so the normal need not have unit length.
  return (static_cast<double>(p.x) - plane.fPoint.x) * plane.fNormal.x +
         (static_cast<double>(p.y) - plane.fPoint.y) * plane.fNormal.y +
         (static_cast<double>(p.z) - plane.fPoint.z) * plane.fNormal.z;
}

bool OutsideAny(const TMCArray<Plane>& planes, const TVector3& p) {
  for (const Plane& plane : planes)
    if (SignedDistance(plane, p) < 0) return true;
  return false;
}

// The distance of p from the ray's line; 0 inside the inner planes. The cosine is clamped
// so that rounding never takes the root of a negative number, and a point at the origin
// lies on the ray.
float SideDistance(const TVector3& p, const FatRay& ray, float length) {
  const TMCArray<Plane>& inner = ray.fInnerPlanes;
  if (inner.IsEmpty()) return 0;
  const TVector3 w = p - ray.fOrigin;
  const float r = w.GetLength();
  float side = 0;
  // Sine times distance: with direction (0, 0, 1) and w = (3, 0, 4), r is 5, c is 0.8 and side is
  // 0.6 * 5 = 3.
  if (r > 0 && length > 0) {
    const float c = DotProduct(ray.fDirection, w) / (length * r);
    side = std::sqrt(std::fmax(0.0f, 1.0f - c * c)) * r;
  }
  if (!OutsideAny(inner, p)) side = 0;
  return side;
}

bool Beats(float side, float along, float bestSide, float bestAlong, uint8 selected) {
  if (side < bestSide) return true;
  return side == bestSide && (along < bestAlong || (selected && along == bestAlong));
}

}  // namespace

bool CheckPosHit(const TVector3& p, float& along, float& side, TVector3& hit, const FatRay& ray,
                 float squaredLength, float length, uint8 selected) {
  if (OutsideAny(ray.fOuterPlanes, p)) return false;
  const float t = squaredLength > 0 ? DotProduct(ray.fDirection, p - ray.fOrigin) / squaredLength : 0;
  const float s = SideDistance(p, ray, length);
  if (!Beats(s, t, side, along, selected)) return false;
  along = t;
  side = s;
  hit = p;
  return true;
}

bool PickedOneEdge(const FatRay& ray, float length, const TVector3& a, const TVector3& b, uint8 selected,
                   TVector3& hit, float& side, float& along) {
  TVector3 from = a;
  TVector3 to = b;
  for (const Plane& plane : ray.fOuterPlanes) {
    const double dA = SignedDistance(plane, from);
    const double dB = SignedDistance(plane, to);
    if (dA <= 0 && dB <= 0) return false;
    // Moves the outside end to the crossing: dA = -1 and dB = 3 give (3 * from + to) / 4, a
    // quarter of the way. The test above leaves the other end strictly inside, so the divisor is
    // not zero.
    if (dA < 0)
      from = TVector3((TVector3d(from) * dB - TVector3d(to) * dA) / (dB - dA));
    else if (dB < 0)
      to = TVector3((TVector3d(to) * dA - TVector3d(from) * dB) / (dA - dB));
  }
  const TVector3 u = to - from;
  const TVector3 w = from - ray.fOrigin;
  const TVector3& d = ray.fDirection;
  const float du = DotProduct(d, u);
  const float dd = DotProduct(d, d);
  const float uu = DotProduct(u, u);
  const float denominator = dd * uu - du * du;
  if (uu == 0 || !(denominator > 0)) return false;
  const float s = (du * DotProduct(d, w) - dd * DotProduct(u, w)) / denominator;
  const TVector3 q = from + u * s;
  const float edge = u.GetLength();
  // Beyond either end one of the two distances exceeds the edge's length; the point is then
  // refused, not clamped to that end.
  if ((q - from).GetLength() > edge || (to - q).GetLength() > edge) return false;
  const float t = (q - ray.fOrigin).GetLength();
  const float sd = SideDistance(q, ray, length);
  if (!Beats(sd, t, side, along, selected)) return false;
  along = t;
  side = sd;
  hit = q;
  return true;
}
