#pragma once
// Where a roof's profile points stand in 3D: along each zone edge, the eave profiles in
// the edge's eave frame and the ridge profiles in its ridge frame. The modeler's 3D
// overlay draws them there, picking looks for them there and the profile drags find
// their plane there (GetOIJ), all through ProfileFramePosition, so a picked position
// names its edge exactly.

#include "host/TMCArray.h"
#include "host/TVector.h"

class ProfilePoint;
class Roof;

struct PlacedProfilePoint {
  ProfilePoint* fPoint;  // not counted: the roof's profile keeps it
  TVector3 fPosition;
};

// One frame of an edge: profile coordinates (x, y) stand at origin + x across + y up;
// the normal is the horizontal normal of that vertical plane.
struct ProfileFrame {
  TVector3 fOrigin;
  TVector3 fAcross;
  TVector3 fNormal;
};

// The eave and ridge frames of the edge that ends at section `k` (the edge into section
// 0 starts at the last section). False for an edge that places nothing: an incomplete
// section, ends sharing their eave position, or two gable sections. The roof's mesh
// must be up to date: it marks the gables.
bool GetProfileEdgeFrames(const Roof& roof, uint32 k, ProfileFrame& eave, ProfileFrame& ridge);
// Where profile coordinates `p` stand in `frame`.
TVector3 ProfileFramePosition(const ProfileFrame& frame, const TVector2& p);
// The profile coordinates of the drag from `point` towards the frame's origin, (O -
// point) along the horizontal axis `across` and up: what the profile scale and rotate
// drags measure.
TVector2 ProfileVectorToOrigin(const TVector3& origin, const TVector3& across, const TVector3& point);

// Appends every profile point of every edge of `roof`, edge by edge from the edge that
// ends at section 0, each edge's "BoOu", "BoIn", "ToOu", "ToIn" points in that order.
// The roof's mesh is brought up to date first.
void PlaceProfilePoints(Roof& roof, TMCClassArray<PlacedProfilePoint>& placed);

// The profile plane in which `point`, shown at `position`, lies: its origin O, its
// normal I and its horizontal axis J. The first edge of the point's roof at which a point
// of the point's kind of lists (eave or ridge; outer list first) stands exactly at
// `position` answers; without one O = position, I = (1, 0, 0), J = (0, 1, 0).
void GetOIJ(ProfilePoint* point, const TVector3& position, TVector3& O, TVector3& I, TVector3& J);
