#pragma once
// The two ray tests of picking: a position and a segment against a pick ray. Both keep
// the best (side, along) pair found so far and replace it only by a nearer one.

#include "host/FatRay.h"
#include "host/TVector.h"

// The point test: outside the outer planes nothing; else along = the ray parameter of p,
// side = its distance from the ray (0 inside the inner planes). Accepted when the side is
// smaller, or equal with a smaller along (or an equal one and `selected`); then along,
// side and hit take p's values. `length` and `squaredLength` are |D| and |D|^2.
bool CheckPosHit(const TVector3& p, float& along, float& side, TVector3& hit, const FatRay& ray,
                 float squaredLength, float length, uint8 selected);

// The edge test: the segment clipped to the outer planes, its point nearest to the ray's
// line, measured and accepted as in the point test (along is the distance from the
// origin). A segment of zero length or parallel to the ray has no nearest point and is
// never accepted.
bool PickedOneEdge(const FatRay& ray, float length, const TVector3& a, const TVector3& b, uint8 selected,
                   TVector3& hit, float& side, float& along);
