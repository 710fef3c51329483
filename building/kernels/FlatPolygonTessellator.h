#pragma once
// Triangulates one closed flat polygon by recursive diagonal splits, long diagonals
// first. Triangles carry the points' vertex indices, in the polygon's own winding; a
// triangle whose doubled area is 2^-14 or less is never written.

#include "building/kernels/FlatPolygonTypes.h"
#include "building/kernels/Triangle.h"
#include "host/TMCArray.h"

class FlatPolygonTessellator {
 public:
  explicit FlatPolygonTessellator(const TMCClassArray<FlatPoint>& points);

  // Appends the triangles of the polygon given to the constructor.
  void Tessellate(TMCClassArray<Triangle>& triangles) const;

 private:
  void Tessellate(const TMCClassArray<FlatPoint>& points, TMCClassArray<Triangle>& triangles) const;
  bool TessellateSpan(const TMCClassArray<FlatPoint>& points, TMCClassArray<Triangle>& triangles, bool strict) const;
  bool TessellateSpanOneTriangle(const TMCClassArray<FlatPoint>& points, TMCClassArray<Triangle>& triangles,
                                 bool strict) const;
  // Whether the diagonal from point a to point b runs inside the polygon. The pair must be
  // at least two positions apart both ways round; any other pair throws TMCException -1.
  bool ValidSplit(const TMCClassArray<FlatPoint>& points, int32 a, int32 b, bool strict) const;
  // Tessellates the two polygons on either side of the diagonal a-b (a < b).
  void SubTessellate(const TMCClassArray<FlatPoint>& points, int32 a, int32 b,
                     TMCClassArray<Triangle>& triangles) const;

  TMCClassArray<FlatPoint> fPoints;
};

// Two triangles for the quadrilateral A B C D, split along the diagonal that lies inside
// it. With retry, a quadrilateral whose B and D lie on the same side of AC is tried once
// more from B.
void SquareTesselate(const FlatPoint& A, const FlatPoint& B, const FlatPoint& C, const FlatPoint& D,
                     TMCClassArray<Triangle>& triangles, bool retry);
