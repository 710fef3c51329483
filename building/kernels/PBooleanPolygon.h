#pragma once
// BooleanPolygon: the one door to the polygon boolean engine for walls and rooms.
// Outlines are added as kept (group A) or subtracted (group B, the hole
// flag); GetPolygons returns union(A) minus union(B) as closed contours, clockwise with
// y up, each hole joined to the contour around it by a two-way bridge, on the
// thousandth grid narrowed to float, and on request their triangles.
//
// Robustness rules:
// - Coordinates are rounded to the nearest thousandth on input and output (not cut
//   towards zero); merging within one thousandth stays.
// - After any engine error the engine is reset: no half-built graph, attached iterator,
//   loose node or stale graph takes part in the next call.
// - Outlines with fewer than three points are skipped before they reach the engine;
//   coordinates that are not finite are refused like those that are too large.
// - GetPolygons answers false when it failed (after logging the error); a failure
//   while handing the outlines to the engine ends the call before the operation, so a
//   failed call appends nothing. It tessellates only the contours this call appended.

#include "building/kernels/FlatMesh.h"
#include "building/kernels/FlatPolygon.h"
#include "building/kernels/KBoolEngine.h"
#include "host/TMCArray.h"

class BooleanPolygon {
 public:
  BooleanPolygon();
  BooleanPolygon(const BooleanPolygon&) = delete;
  BooleanPolygon& operator=(const BooleanPolygon&) = delete;
  virtual ~BooleanPolygon();

  // Appends a copy to group B when its hole flag is set, else to group A.
  void AddPolygon(const FlatPolygon& polygon);

  // union(A) minus union(B): appends each result contour to `out` and, when `tessellate`,
  // triangulates the contours this call appended into `mesh`. Failures are logged with
  // HandleException and answered false, never thrown; contours appended before a
  // failure stay.
  bool GetPolygons(TMCClassArray<FlatPolygon>& out, bool tessellate, FlatMesh& mesh);

  // Hands every outline of one group to the engine. False (logged, engine reset) when the
  // engine refused one.
  bool PreparePolygons(const TMCClassArray<FlatPolygon>& group, kbool::GroupType type);

  // The two groups are open to the wrapper's users (the wall empties group A between two
  // calls and keeps group B); GetPolygons never empties a group.
  TMCClassArray<FlatPolygon> fGroupA;  // kept outlines, in the order added
  TMCClassArray<FlatPolygon> fGroupB;  // subtracted outlines, in the order added
  kbool::Bool_Engine fEngine;
};
