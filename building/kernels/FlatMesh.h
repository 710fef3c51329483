#pragma once
// FlatMesh: a 2D triangle mesh, filled by TesselatePolygon.

#include "building/kernels/Triangle.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

struct FlatMesh {
  TMCClassArray<TVector2Template<float>> points;
  TMCClassArray<Triangle> triangles;
};
