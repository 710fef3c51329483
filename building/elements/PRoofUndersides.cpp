/*
 * Roofs are merged one by one into a shared triangle list and altitude band, which starts inverted
 * so that the first roof sets both ends.
 */
#include "building/elements/PRoofUndersides.h"

#include <algorithm>

void RoofUndersides::AddRoof(const TMCArray<TriangleVertices>& triangles, float base, float top) {
  for (const TriangleVertices& triangle : triangles) fTriangles.AddElem(triangle);
  fZMin = std::min(fZMin, base);
  fZMax = std::max(fZMax, top);
  fHasRoof = true;
}
