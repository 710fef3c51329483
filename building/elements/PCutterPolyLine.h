#pragma once
// The intersection lines of one cut triangle with the roof triangles, as segments between
// end vertices that remember where they lie on the cut triangle and on the roof triangle.
// Lives for one cut only.

#include "host/MCTypes.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

// Where a point lies on a triangle, as the intersection reports it.
inline constexpr int32 kCutLocationUnknown = 0;
inline constexpr int32 kCutOnCorner0 = 2;  // 3 and 4: corners 1 and 2
inline constexpr int32 kCutOnEdge0 = 5;    // 6 and 7: edges 1 (corners 1-2) and 2 (corners 2-0)
inline constexpr int32 kCutInside = 8;

// Coincident end vertices are merged within this distance on every coordinate.
inline constexpr float kCutterWeldTolerance = 0.001f;

struct CutterVertex {
  TVector3 fPosition;
  int32 fRoofTriangle = -1;
  bool fInside = false;
  bool fInsideRoof = false;
  int8 fEdge = -1;  // edge 0 runs from corner 0 to 1, edge 1 from 1 to 2, edge 2 from 2 to 0
  int8 fRoofEdge = -1;
  int8 fCorner = -1;
  int8 fRoofCorner = -1;
  bool fValid = true;  // cleared when merged into another vertex

  // Whether the cut triangle's location of the vertex is known.
  bool IsLocated() const { return fInside || fEdge >= 0 || fCorner >= 0; }
};

struct CutterSegment {
  int32 fFirst = -1;
  int32 fSecond = -1;
  bool fValid = true;
};

class CutterPolyLine {
 public:
  // Appends the two end points of one intersection segment with the roof triangle
  // `roofIndex`, located by their codes on the cut triangle (codesA) and on the roof
  // triangle (codesB), and the segment joining them; answers the segment's index.
  int32 AddIntersections(int32 roofIndex, const TVector3* points, const int32* codesA, const int32* codesB);
  // Merges vertices that coincide within kCutterWeldTolerance into the first of them (a
  // location on the cut triangle's boundary carries over) and points the segments at the
  // merged vertices; a segment left with one vertex becomes invalid.
  void WeldSegments();

  TMCClassArray<CutterVertex> fVertices;
  TMCClassArray<CutterSegment> fSegments;
};
