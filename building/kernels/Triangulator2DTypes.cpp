/*
 * Supplies the tests and list operations a constrained triangulation is built from. Triangles and
 * outlines name vertices by index, and coordinates are looked up when a crossing or inside test
 * needs them. Outlines grow through Merge and are cut along a chord by Split, while Segment2D
 * tells whether such a chord stays within one.
 */
#include "building/kernels/Triangulator2DTypes.h"

#include <cmath>

#include "host/TMCException.h"
#include "host/TVector.h"

namespace DelauneyCopy {

Triangle2D* Triangle2D::Create(Vertex2DIndex a, Vertex2DIndex b, Vertex2DIndex c) {
  Triangle2D* triangle = new Triangle2D(a, b, c);
  if (!triangle) MC_THROW(MC_E_OUTOFMEMORY);
  return triangle;
}

// Each edge is tested by sides: its ends must not both lie strictly on one side of line a-b, nor a
// and b strictly on one side of the edge's line. With a at (0,0), b at (2,0) and an edge from
// (1,1) to (1,-1), the products are -1 and -4, so they cross.
bool Triangle2D::Intersect(Vertex2DIndex a, Vertex2DIndex b, const Vertex2DList& vertices) const {
  int32 k = -1;
  for (int32 i = 0; i < 3; ++i)
    if (fCorner[i] == a || fCorner[i] == b) k = i;
  const Vertex2D& A = vertices[static_cast<uint32>(a)];
  const Vertex2D& B = vertices[static_cast<uint32>(b)];
  float nx = B.y - A.y;
  float ny = -(B.x - A.x);
  const float length = std::sqrt(nx * nx + ny * ny);
  if (length > 0) {
    nx /= length;
    ny /= length;
  }
  const float c = nx * A.x + ny * A.y;
  for (int32 i = 0; i < 3; ++i) {
    const int32 j = (i + 1) % 3;
    // Edges that meet at corner k touch the segment there anyway, so just the edge opposite is
    // tested.
    if (k >= 0 && (i == k || j == k)) continue;
    const Vertex2D& Ti = vertices[static_cast<uint32>(fCorner[i])];
    const Vertex2D& Tj = vertices[static_cast<uint32>(fCorner[j])];
    const double f1 = static_cast<double>(nx * Ti.x + ny * Ti.y) - c;
    const double f2 = static_cast<double>(nx * Tj.x + ny * Tj.y) - c;
    if (f1 * f2 > 0) continue;
    // This normal stays unscaled because only the signs of g1 and g2 matter; a zero product counts
    // as touching.
    const float ex = Tj.y - Ti.y;
    const float ey = Ti.x - Tj.x;
    const float c2 = ex * Ti.x + ey * Ti.y;
    const double g1 = static_cast<double>(ex * A.x + ey * A.y) - c2;
    const double g2 = static_cast<double>(ex * B.x + ey * B.y) - c2;
    if (g1 * g2 <= 0) return true;
  }
  return false;
}

void DeleteTriangles(Triangle2DList& triangles) {
  for (Triangle2D* triangle : triangles) delete triangle;
  triangles.ArrayFree();
}

void CopyTriangles(Triangle2DList& from, Triangle2DList& to) {
  // Room is made before any pointer moves. Null slots are dropped, and the triangles are not
  // deleted here because `to` now owns them.
  to.Reserve(to.GetElemCount() + from.GetElemCount());
  for (Triangle2D* triangle : from)
    if (triangle) to.AddElem(triangle);
  from.ArrayFree();
}

bool Polygon2D::Merge(const Triangle2D& triangle) {
  const uint32 m = outline.GetElemCount();
  if (m == 0) {
    for (int32 i = 0; i < 3; ++i) outline.AddElem(triangle[i]);
    return true;
  }
  uint32 positions[3] = {0, 0, 0};
  uint32 count = 0;
  for (uint32 p = 0; p < m; ++p) {
    if (!triangle.HasCorner(outline[p])) continue;
    if (count == 3) return false;
    positions[count++] = p;
  }
  if (count == 2) {
    const uint32 p = positions[0];
    const uint32 q = positions[1];
    Vertex2DIndex third = triangle[0];
    for (int32 i = 0; i < 3; ++i) {
      if (triangle[i] != outline[p] && triangle[i] != outline[q]) {
        third = triangle[i];
        break;
      }
    }
    // p is below q, so a shared edge is either p to p+1 or the closing edge. Merging 7, 9, 2 into
    // 4, 7, 9 gives 4, 7, 2, 9; merging 4, 9, 2 puts 2 at position 0.
    if (q == (p + 1) % m) {
      outline.InsertElem(q, third);
      return true;
    }
    if (q == (p + m - 1) % m) {
      outline.InsertElem(p, third);
      return true;
    }
    return false;
  }
  // The middle of three consecutive corners is covered by the triangle and leaves the outline: 5,
  // 6, 8 merged into 1, 5, 6, 8 gives 1, 5, 8.
  if (count == 3 && positions[1] == positions[0] + 1 && positions[2] == positions[1] + 1) {
    outline.RemoveElem(positions[1]);
    return true;
  }
  return false;
}

bool Polygon2D::Split(Vertex2DIndex a, Vertex2DIndex b, Polygon2D& first, Polygon2D& second) const {
  const int32 pa = outline.FindElem(a);
  const int32 pb = outline.FindElem(b);
  if (pa < 0 || pb < 0) return false;
  const uint32 m = outline.GetElemCount();
  // Neither result may be this polygon, since it is emptied before the outline is read. Both walks
  // go forward and wrap: 1, 2, 3, 4 cut from 2 to 4 gives 2, 3, 4 and 4, 1, 2.
  first.outline.ArrayFree();
  for (uint32 p = static_cast<uint32>(pa); p != static_cast<uint32>(pb); p = (p + 1) % m)
    first.outline.AddElem(outline[p]);
  first.outline.AddElem(b);
  second.outline.ArrayFree();
  for (uint32 p = static_cast<uint32>(pb); p != static_cast<uint32>(pa); p = (p + 1) % m)
    second.outline.AddElem(outline[p]);
  second.outline.AddElem(a);
  return true;
}

bool Segment2D::IsInside(const Polygon2D& polygon, const Vertex2DList& vertices) const {
  const TMCArray<Vertex2DIndex>& outline = polygon.outline;
  const uint32 m = outline.GetElemCount();
  const auto at = [&](uint32 p) -> const Vertex2D& { return vertices[static_cast<uint32>(outline[p])]; };
  const Vertex2D& P = vertices[static_cast<uint32>(from)];
  const Vertex2D& Q = vertices[static_cast<uint32>(to)];
  const double mx = (static_cast<double>(P.x) + Q.x) / 2;
  const double my = (static_cast<double>(P.y) + Q.y) / 2;

  // Parity of the crossings of the ray from the midpoint towards +x. Each edge counts by
  // the half-open rule (one end above the ray's line, the other not), so an outline that
  // only touches the line at a vertex adds nothing and one that passes through it adds one.
  uint32 crossings = 0;
  for (uint32 p = 0; p < m; ++p) {
    const Vertex2D& V1 = at(p);
    const Vertex2D& V2 = at((p + 1) % m);
    if ((V1.y > my) == (V2.y > my)) continue;
    // The half-open rule has already skipped level edges, so the divisor is not zero.
    const double x = V1.x + (my - V1.y) * (static_cast<double>(V2.x) - V1.x) / (static_cast<double>(V2.y) - V1.y);
    if (x > mx) ++crossings;
  }
  if (crossings % 2 == 0) return false;

  // Crossing test on signed distances, so that its tolerance means the same for a small
  // outline as for a large one: an edge with an end on the segment's line or its ends on
  // either side of it crosses when P and Q lie clearly on either side of the edge's line.
  const auto lineOf = [](const Vertex2D& from, const Vertex2D& to, double& nx, double& ny, double& c) {
    nx = static_cast<double>(to.y) - from.y;
    ny = static_cast<double>(from.x) - to.x;
    const double length = std::sqrt(nx * nx + ny * ny);
    if (length > 0) {
      nx /= length;
      ny /= length;
    }
    c = from.x * nx + from.y * ny;
  };
  double sx = 0;
  double sy = 0;
  double sc = 0;
  lineOf(P, Q, sx, sy, sc);
  // Squared because it is compared with products of two distances.
  const double tolerance = static_cast<double>(kRealEpsilon) * kRealEpsilon;
  for (uint32 p = 0; p < m; ++p) {
    const Vertex2D& V1 = at(p);
    const Vertex2D& V2 = at((p + 1) % m);
    if ((V1.x * sx + V1.y * sy - sc) * (V2.x * sx + V2.y * sy - sc) >= tolerance) continue;
    double ex = 0;
    double ey = 0;
    double ec = 0;
    lineOf(V1, V2, ex, ey, ec);
    // An edge that starts or ends at P or Q gives a product near zero, so a chord between two
    // outline vertices is not rejected by its own neighbours.
    if ((P.x * ex + P.y * ey - ec) * (Q.x * ex + Q.y * ey - ec) < -tolerance) return false;
  }
  return true;
}

}  // namespace DelauneyCopy
