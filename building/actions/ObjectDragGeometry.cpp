/*
 * Supplies the vector arithmetic of the object drags as functions that keep no state. Coordinates
 * projects a point onto a frame's axes, RotationFromTo builds a turn in space, and TurnBetween and
 * SnapTurn handle a turn in the plane as a (cos, sin) pair, so the result of the first can go
 * straight into the second.
 */
#include "building/actions/ObjectDragGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

TVector2 ObjectFrame::Coordinates(const TVector3& p) const {
  const double dx = static_cast<double>(p.x) - fOrigin.x;
  const double dy = static_cast<double>(p.y) - fOrigin.y;
  const double dz = static_cast<double>(p.z) - fOrigin.z;
  return TVector2(static_cast<float>(dx * fU.x + dy * fU.y + dz * fU.z),
                  static_cast<float>(dx * fV.x + dy * fV.y + dz * fV.z));
}

TVector3 FacingPlaneNormal(const TVector3& normal, const TVector3& direction) {
  return std::fabs(DotProduct(normal, direction)) < kRealEpsilon ? direction : normal;
}

TUnitQuaternion RotationFromTo(const TVector3& from, const TVector3& to) {
  const double length = to.GetLength();
  if (!(length > 0)) return {};
  const TVector3 t = to * static_cast<float>(1 / length);
  // Rounding can push the dot product just past 1, which would put a negative number under the
  // square roots below.
  const double c = std::clamp(static_cast<double>(DotProduct(from, t)), -1.0, 1.0);
  TVector3 axis = CrossProduct(from, t);
  if (!axis.Normalize()) {
    // Parallel vectors have no cross product to serve as axis; the sign of c tells equal from
    // opposite.
    if (c > 0) return {};
    // Opposite: any axis across `from` turns it half round.
    axis = std::fabs(from.x) < 0.9f ? CrossProduct(from, TVector3(1, 0, 0)) : CrossProduct(from, TVector3(0, 1, 0));
    axis.Normalize();
  }
  // Half-angle formulas: a quarter turn has c = 0, so both s and the scalar part are about 0.7071.
  const float s = static_cast<float>(std::sqrt((1 - c) / 2));
  return {static_cast<float>(std::sqrt((1 + c) / 2)), axis.x * s, axis.y * s, axis.z * s};
}

bool TurnBetween(TVector2 a, TVector2 b, TVector2& rotation) {
  const float la = a.GetLength();
  const float lb = b.GetLength();
  if (!(la > 0) || !(lb > 0)) return false;
  a *= 1 / la;
  b *= 1 / lb;
  rotation = TVector2(DotProduct(a, b), CrossProduct(a, b));
  return true;
}

void SnapTurn(TVector2& rotation, float step) {
  if (!std::isfinite(step) || !(step > 0)) return;
  const double angle = std::atan2(static_cast<double>(rotation.y), static_cast<double>(rotation.x)) * kDegreesPerRadian;
  double q = angle / step;
  // The half step makes trunc round to nearest: with step 15, 50 degrees gives 3.83, then 3, so
  // 45; -52.5 gives -4, so -60.
  q = angle > 0 ? q + 0.5 : q - 0.5;
  const double snapped = std::trunc(q) * step / kDegreesPerRadian;
  rotation = TVector2(static_cast<float>(std::cos(snapped)), static_cast<float>(std::sin(snapped)));
}
