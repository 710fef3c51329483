/*
 * Collects up to two plan lines and moves positions onto them. AddLine fills the slots in order
 * and fLineCount tells Apply which are valid. The second line must pass CrossesFirst, which is
 * what lets Apply divide by the determinant.
 */
#include "building/modeler/Constraint.h"

#include <cmath>

bool Constraint::CrossesFirst(const TVector2& direction) const {
  // The 2D cross product of the two directions, near zero when they are parallel or either is
  // zero.
  return std::fabs(direction.y * fDirection0.x - direction.x * fDirection0.y) >= kRealEpsilon;
}

bool Constraint::AddLine(const TVector2& point, const TVector2& direction) {
  if (fLineCount == 0) {
    fPoint0 = point;
    fDirection0 = direction;
    fLineCount = 1;
    return true;
  }
  if (fLineCount == 1 && CrossesFirst(direction)) {
    fPoint1 = point;
    fDirection1 = direction;
    fLineCount = 2;
    return true;
  }
  return false;
}

TVector2 Constraint::Apply(const TVector2& position) const {
  if (fLineCount == 0) return position;
  if (fLineCount == 1) {
    TVector2 u = fDirection0;
    if (!u.Normalize()) return position;
    return fPoint0 + u * DotProduct(position - fPoint0, u);
  }
  // p0 + t d0 = p1 + s d1, solved in double: the lines were only accepted when crossing.
  const double dx = static_cast<double>(fPoint1.x) - fPoint0.x;
  const double dy = static_cast<double>(fPoint1.y) - fPoint0.y;
  const double det = static_cast<double>(fDirection0.x) * fDirection1.y - static_cast<double>(fDirection0.y) * fDirection1.x;
  // With p0 (0,0), d0 (1,0), p1 (3,-2), d1 (0,1): det is 1, t is 3 and the result (3,0).
  const double t = (dx * fDirection1.y - dy * fDirection1.x) / det;
  return TVector2(static_cast<float>(fPoint0.x + t * fDirection0.x), static_cast<float>(fPoint0.y + t * fDirection0.y));
}
