#pragma once
// A line of the plan that a moving point may be drawn onto: a point it passes through and
// its direction.

#include "host/TVector.h"

struct Line2D {
  Line2D() = default;
  // The direction is made unit length when it can be; a shorter one is kept as it is, and
  // the snapping searches skip it.
  Line2D(const TVector2& point, const TVector2& direction) : fPoint(point), fDirection(direction) {
    fDirection.Normalize();
  }

  TVector2 fPoint;
  TVector2 fDirection;
};
