#pragma once
// The points, edges and point-index lists that the flat polygon maker walks and the
// flat polygon tessellator splits.

#include "host/MCTypes.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

// One outline point of a face: where it lies in the face plane and which vertex of the
// caller's mesh stands there.
struct FlatPoint {
  TVector2Template<float> position;
  int32 vertexIndex = -1;           // copied into every triangle that uses the point
  TMCArray<int32> incidentEdges;    // into the maker's edge list, in the order the edges were made
};

// An edge of the maker's graph. An outline edge bounds one polygon: it starts used once,
// and each accepted walk along it uses it once more; an edge used more than once takes
// part in no further walk.
struct FlatEdge {
  int32 first = 0;
  int32 second = 0;
  int32 useCount = 0;
};

// One polygon found by the maker, as indices into its point list.
struct PolygonIndexes {
  TMCArray<int32> indices;
};
