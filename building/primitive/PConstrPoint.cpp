#include "building/primitive/PConstrPoint.h"

#include "building/elements/PLevel.h"
#include "building/primitive/PPoint.h"

// Read from the plan point at each call, never stored.
TVector2 PointConstrPoint::Position() const { return fPoint->GetPosition(); }
