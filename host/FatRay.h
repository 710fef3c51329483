#pragma once
// The host's pick ray and the planes that bound it.

#include "TMCArray.h"
#include "TVector.h"

// A point lies outside the plane when (p - point) . normal < 0, taken in double precision.
struct Plane {
  TVector3 fPoint;
  TVector3 fNormal;
};

// A direction, an origin, the planes of a box of 4 pixels around the click (outside them
// nothing is picked) and of 2 pixels (inside them a point lies on the ray).
struct FatRay {
  TVector3 fDirection;
  TVector3 fOrigin;
  TMCArray<Plane> fOuterPlanes;
  TMCArray<Plane> fInnerPlanes;
};
