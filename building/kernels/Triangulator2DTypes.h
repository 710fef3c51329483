#pragma once
// The vertices, triangles, outlines and segments of the constrained Delaunay
// triangulator. Every index is a position in the triangulator's vertex list, which keeps
// the caller's order.

#include "host/MCTypes.h"
#include "host/TMCArray.h"
#include "host/TMCObject.h"

namespace DelauneyCopy {

struct Vertex2D {
  enum eLocation : int32 {
    kNotInserted = 0,  // set by the triangulator for a point it could not insert
    kInside = 1,
    kOnBoundary = 2,   // the region's corners and points on its edges
  };

  float x = 0;
  float y = 0;
  eLocation location = kInside;

  Vertex2D() = default;
  Vertex2D(float ax, float ay, eLocation where) : x(ax), y(ay), location(where) {}
};

using Vertex2DIndex = int32;
using Vertex2DList = TMCArray<Vertex2D>;

// One triangle of the triangulation; allocated alone and owned by the list that holds it.
class Triangle2D : public TMCObject {
 public:
  // Throws TMCException 0x80010002 when the memory service refuses.
  static Triangle2D* Create(Vertex2DIndex a, Vertex2DIndex b, Vertex2DIndex c);

  Vertex2DIndex operator[](int32 i) const { return fCorner[i]; }
  bool HasCorner(Vertex2DIndex v) const { return fCorner[0] == v || fCorner[1] == v || fCorner[2] == v; }
  // Whether the segment from a to b crosses or touches the triangle away from the corners a
  // and b themselves.
  bool Intersect(Vertex2DIndex a, Vertex2DIndex b, const Vertex2DList& vertices) const;

 private:
  Triangle2D(Vertex2DIndex a, Vertex2DIndex b, Vertex2DIndex c) : fCorner{a, b, c} {}

  Vertex2DIndex fCorner[3];
};

using Triangle2DList = TMCPtrArray<Triangle2D>;

// Deletes every triangle of the list and empties it.
void DeleteTriangles(Triangle2DList& triangles);
// Moves every triangle of `from` to the end of `to`; `from` ends empty.
void CopyTriangles(Triangle2DList& from, Triangle2DList& to);

// A closed outline, its vertices in order.
struct Polygon2D {
  TMCArray<Vertex2DIndex> outline;

  // Grows the outline by a triangle that shares an edge with it or fills a notch of it.
  // False (outline unchanged) when the triangle does neither.
  bool Merge(const Triangle2D& triangle);
  // The two outlines on either side of the chord a-b, each holding a and b.
  bool Split(Vertex2DIndex a, Vertex2DIndex b, Polygon2D& first, Polygon2D& second) const;
};

struct Segment2D {
  Vertex2DIndex from = 0;
  Vertex2DIndex to = 0;

  Segment2D(Vertex2DIndex a, Vertex2DIndex b) : from(a), to(b) {}
  // Whether the segment runs inside the outline without crossing it.
  bool IsInside(const Polygon2D& outline, const Vertex2DList& vertices) const;
};

}  // namespace DelauneyCopy
