#pragma once
// Where a roof's profile points stand in 3D: along each zone edge, the eave profiles in
// the edge's eave frame and the ridge profiles in its ridge frame. The modeler's 3D
// overlay draws them there and picking looks for them there.

#include "host/TMCArray.h"
#include "host/TVector.h"

class ProfilePoint;
class Roof;

struct PlacedProfilePoint {
  ProfilePoint* fPoint;  // not counted: the roof's profile keeps it
  TVector3 fPosition;
};

// Appends every profile point of every edge of `roof`, edge by edge from the edge that
// ends at section 0, each edge's "BoOu", "BoIn", "ToOu", "ToIn" points in that order.
// An edge whose ends share their eave position, and an edge between two gable sections,
// place nothing. The roof's mesh is brought up to date first: it marks the gables.
void PlaceProfilePoints(Roof& roof, TMCClassArray<PlacedProfilePoint>& placed);
