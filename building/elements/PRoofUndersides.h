#pragma once
// What the roofs of a level hand to the cut of its walls and rooms: the underside
// triangles of all of them and the band of altitudes from the lowest roof base to the
// highest roof top.

#include "building/elements/PGeometry.h"

struct RoofUndersides {
  TMCArray<TriangleVertices> fTriangles;
  float fZMin = 1e20f;  // the band is empty until a roof comes
  float fZMax = -1e20f;
  bool fHasRoof = false;

  // One roof's underside triangles, with its base and top as altitudes (the level's
  // elevation included).
  void AddRoof(const TMCArray<TriangleVertices>& triangles, float base, float top);
};
