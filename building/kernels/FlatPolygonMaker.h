#pragma once
// Turns the outline of one flat face into closed simple polygons by walking its edge
// graph, and triangulates them with the caller's own vertex indices: no vertex is ever
// made. A maker serves one face and lives on the caller's stack.

#include "building/kernels/FlatPolygonTypes.h"
#include "building/kernels/Triangle.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

class FlatPolygonMaker {
 public:
  FlatPolygonMaker() = default;
  FlatPolygonMaker(const FlatPolygonMaker&) = delete;
  FlatPolygonMaker& operator=(const FlatPolygonMaker&) = delete;
  ~FlatPolygonMaker() = default;

  // Appends an outline point. skipRepeat refuses a position equal to the last one; with
  // closeCheck it also refuses the first position again (and drops a last point equal to
  // it). Answers whether the point was added.
  bool AddPointToCountainer(const TVector2Template<float>& position, int32 vertexIndex, bool skipRepeat,
                            bool closeCheck);

  // Appends the triangles of every polygon found and answers how many it appended.
  int32 MakePolygons(TMCClassArray<Triangle>& triangles);

  // Whether the last MakePolygons closed every outline edge into a polygon. False for an
  // outline of fewer than three points, or one whose walks cannot close (a self-crossing
  // outline, for one).
  bool IsComplete() const { return fComplete; }

 private:
  void MakePolygons();
  void GetPolygon(int32 i, TMCClassArray<FlatPoint>& out) const;
  void PrepareCachedData();
  // One walk from startPoint along startEdge, turning always by the smallest angle. True
  // when it closed into a clockwise polygon, which it then leaves in `polygon`.
  bool MakePolygon(int32 startEdge, int32 startPoint, PolygonIndexes& polygon);

  TMCArray<int32> fContainer;              // point indices of the outline, in the order added
  TMCClassArray<PolygonIndexes> fPolygons;  // what the walks found
  TMCClassArray<FlatPoint> fPoints;
  TMCClassArray<FlatEdge> fEdges;
  bool fComplete = false;
};
