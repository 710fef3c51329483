#pragma once
// A snapping line of the modeler: a point and a direction (of unit length when it could
// be normalised).

#include "host/TVector.h"

struct Line2D {
  TVector2 fPoint;
  TVector2 fDirection;
};
