#pragma once
// Constrained Delaunay triangulation of a small planar point set: the first three
// vertices span the region, later ones are inserted by the circumcircle test, and chosen
// vertex pairs are then forced to be edges. Triangles hold indices into the caller's
// vertex list; a vertex that cannot be inserted keeps its index and takes no part.

#include "building/kernels/Triangulator2DTypes.h"

namespace DelauneyCopy {

class Triangulator2D {
 public:
  explicit Triangulator2D(const TMCArray<Vertex2D>& vertices);
  Triangulator2D(const Triangulator2D&) = delete;
  Triangulator2D& operator=(const Triangulator2D&) = delete;
  virtual ~Triangulator2D();

  // Triangulates every vertex. True when all were inserted; a vertex that was not gets
  // location kNotInserted. Fewer than three vertices, or a first three that are not all
  // finite, give no triangle at all.
  bool Triangulate();
  // Makes the segment a-b a chain of edges, split at every vertex lying on it. True when
  // the whole chain is present afterwards; a part that cannot be forced leaves the
  // triangles it crossed as they were.
  bool AddConstraint(Vertex2DIndex a, Vertex2DIndex b);
  // Still owned by the triangulator.
  const Triangle2DList& GetTriangulation() const { return fTriangles; }
  Vertex2D::eLocation GetLocation(Vertex2DIndex v) const;

 private:
  // Maps the vertices onto the unit square, each axis on its own.
  void ScaleData();
  bool InsertVertex(Vertex2DIndex v);
  bool ForceEdge(Vertex2DIndex a, Vertex2DIndex b);
  bool MergeTriangles(Polygon2D& outline, Triangle2DList triangles) const;
  // Fans the outline from v into `made`; false when a triangle of the fan would turn
  // against the region, that is when the outline is not visible from v.
  bool TriangulateButterfly(const Polygon2D& outline, Vertex2DIndex v, Triangle2DList& made) const;
  // Ear clipping of the outline into `made`; false when no ear is left.
  bool Triangulate(const Polygon2D& outline, Triangle2DList& made) const;
  // Twice the signed area of the triangle p q r, measured against the region's winding.
  double TurnOf(Vertex2DIndex p, Vertex2DIndex q, Vertex2DIndex r) const;

  Vertex2DList fVertices;
  Triangle2DList fTriangles;  // owned
  double fWinding = 0;        // +1 or -1: the winding of the first triangle, 0 when it is flat
};

}  // namespace DelauneyCopy
