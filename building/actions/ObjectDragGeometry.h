#pragma once
// The plane geometry of the object and hole-point drag tools: where the pick ray meets
// an object's plane, the 2D coordinates in that plane, the turn between two directions,
// and the rotation snapping of a turn.

#include "host/TTransform.h"
#include "host/TVector.h"

// An object's plane frame: origin and the orthonormal axes U, V and normal N.
struct ObjectFrame {
  TVector3 fOrigin;
  TVector3 fU{1, 0, 0};
  TVector3 fV{0, 1, 0};
  TVector3 fN{0, 0, 1};

  // (p - O)·U and (p - O)·V, in double precision: exact for a point off the plane too.
  TVector2 Coordinates(const TVector3& p) const;
};

// The normal of the plane a drag follows: `normal`, or the ray direction itself when the
// plane is seen edge-on (|normal·direction| below 2^-14), so the drag never stalls.
TVector3 FacingPlaneNormal(const TVector3& normal, const TVector3& direction);

// The unit quaternion that turns the unit vector `from` into the direction of `to`; half
// a turn about an axis across `from` when they are opposite, the identity for a zero `to`.
TUnitQuaternion RotationFromTo(const TVector3& from, const TVector3& to);

// Answers false when either vector has no length; otherwise (cos, sin) of the turn from
// `a` to `b` in `rotation`.
bool TurnBetween(TVector2 a, TVector2 b, TVector2& rotation);

// Rounds the turn (cos, sin) to the nearest multiple of `step` degrees, halves away from
// zero. A step that is not finite or not above 0 leaves the turn as it is.
void SnapTurn(TVector2& rotation, float step);
