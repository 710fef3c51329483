/*
 * Builds a Delaunay triangulation by inserting vertices one at a time, then forces given segments
 * into it as edges. Triangulate scales the vertices, makes the first triangle and fixes fWinding,
 * which orients every later TurnOf; AddConstraint works on the triangles it leaves. Insertion and
 * forcing both move the affected triangles out of fTriangles, merge them into one outline and fill
 * that again, or put the old ones back. Triangles are owned through raw pointers, so guards delete
 * whatever a local list still holds.
 */
#include "building/kernels/Triangulator2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/TVector.h"

namespace DelauneyCopy {

namespace {

// Deletes the triangles still held by a list when the operation leaves early, so that an
// exception between moving triangles out and putting them back loses none to a leak.
class TriangleListGuard {
 public:
  // Declare the guard after its list, so that it is destroyed first and the list still exists when
  // it deletes.
  explicit TriangleListGuard(Triangle2DList& list) : fList(list) {}
  TriangleListGuard(const TriangleListGuard&) = delete;
  TriangleListGuard& operator=(const TriangleListGuard&) = delete;
  ~TriangleListGuard() { DeleteTriangles(fList); }

 private:
  Triangle2DList& fList;
};

void AppendNewTriangle(Triangle2DList& list, Vertex2DIndex a, Vertex2DIndex b, Vertex2DIndex c) {
  Triangle2D* triangle = Triangle2D::Create(a, b, c);
  try {
    list.AddElem(triangle);
  } catch (...) {
    delete triangle;
    throw;
  }
}

// Moves every triangle that `take` selects from `triangles` to `taken`, both in list order.
template <class Predicate>
void MoveOut(Triangle2DList& triangles, Triangle2DList& taken, Predicate take) {
  // Reserving for the worst case makes an allocation failure happen before the first move; failing
  // halfway would leave moved triangles in both lists, to be deleted twice.
  taken.Reserve(triangles.GetElemCount());
  uint32 kept = 0;
  for (uint32 i = 0; i < triangles.GetElemCount(); ++i) {
    Triangle2D* triangle = triangles[i];
    if (take(*triangle))
      taken.AddElem(triangle);
    else
      triangles[kept++] = triangle;
  }
  triangles.SetElemCount(kept);
}

bool IsFinite(const Vertex2D& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Whether p lies strictly inside the circumcircle of t0 t1 t2. A flat triangle has no
// circle and contains nothing.
bool InCircumcircle(const Vertex2D& t0, const Vertex2D& t1, const Vertex2D& t2, const Vertex2D& p) {
  // The centre is where the perpendicular bisectors of t0-t1 and t0-t2 meet. For (0, 0), (2, 0),
  // (0, 2): d = (1, 0), g = (0, 1), l = 1, the midpoints are (1, 0) and (0, 1), s = -1 and the
  // centre is (1, 1).
  TVector2Template<float> d(t1.x - t0.x, t1.y - t0.y);
  TVector2Template<float> g(t2.x - t0.x, t2.y - t0.y);
  const float dLength = d.GetLength();
  if (dLength > 0) d /= dLength;
  const float gLength = g.GetLength();
  if (gLength > 0) g /= gLength;
  const float l = d.x * g.y - d.y * g.x;
  // l is the sine of the angle at t0. It is also 0 when t1 or t2 coincides with t0, whose zero
  // vector was not normalised.
  if (l == 0) return false;
  const float m1x = (t0.x + t1.x) / 2;
  const float m1y = (t0.y + t1.y) / 2;
  const float m2x = (t0.x + t2.x) / 2;
  const float m2y = (t0.y + t2.y) / 2;
  const float s = -(g.x * (m2x - m1x) + g.y * (m2y - m1y)) / l;
  const float cx = m1x + s * d.y;
  const float cy = m1y - s * d.x;
  const float r0 = (t0.x - cx) * (t0.x - cx) + (t0.y - cy) * (t0.y - cy);
  const float rp = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
  // Strict, so a point on the circle, such as a duplicate of t0, is outside.
  return r0 > rp;
}

struct OnSegment {
  double t = 0;
  Vertex2DIndex vertex = 0;
};

}  // namespace

Triangulator2D::Triangulator2D(const TMCArray<Vertex2D>& vertices) : fVertices(vertices) {}

Triangulator2D::~Triangulator2D() { DeleteTriangles(fTriangles); }

Vertex2D::eLocation Triangulator2D::GetLocation(Vertex2DIndex v) const {
  if (v < 0 || static_cast<uint32>(v) >= fVertices.GetElemCount()) return Vertex2D::kNotInserted;
  return fVertices[static_cast<uint32>(v)].location;
}

// Maps the bounding box onto the unit square, each axis by its own extent, so that kRealEpsilon is
// relative to the box: with x from 10 to 30, 15 becomes 0.25. Circles are therefore judged in the
// scaled plane.
void Triangulator2D::ScaleData() {
  if (fVertices.GetElemCount() < 3) return;
  float minX = std::numeric_limits<float>::infinity();
  float minY = minX;
  float maxX = -minX;
  float maxY = -minX;
  for (const Vertex2D& v : fVertices) {
    if (!IsFinite(v)) continue;
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  const float extentX = maxX - minX;
  const float extentY = maxY - minY;
  if (!(extentX > 0 && extentY > 0 && std::isfinite(extentX) && std::isfinite(extentY))) return;
  for (Vertex2D& v : fVertices) {
    v.x = (v.x - minX) / extentX;
    v.y = (v.y - minY) / extentY;
  }
}

bool Triangulator2D::Triangulate() {
  DeleteTriangles(fTriangles);
  // Zero makes the TurnOf below return the raw turn, from which the winding is then read.
  fWinding = 0;
  const uint32 n = fVertices.GetElemCount();
  if (n < 3 || !IsFinite(fVertices[0]) || !IsFinite(fVertices[1]) || !IsFinite(fVertices[2])) {
    for (Vertex2D& v : fVertices) v.location = Vertex2D::kNotInserted;
    return false;
  }
  ScaleData();
  AppendNewTriangle(fTriangles, 0, 1, 2);
  const double turn = TurnOf(0, 1, 2);
  // A flat first triangle leaves 0, and InsertVertex then refuses every further vertex.
  fWinding = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
  bool all = true;
  for (uint32 i = 3; i < n; ++i) {
    if (InsertVertex(static_cast<Vertex2DIndex>(i))) continue;
    fVertices[i].location = Vertex2D::kNotInserted;
    all = false;
  }
  return all;
}

bool Triangulator2D::InsertVertex(Vertex2DIndex v) {
  const Vertex2D& p = fVertices[static_cast<uint32>(v)];
  if (fWinding == 0 || !IsFinite(p)) return false;
  Triangle2DList removed;
  TriangleListGuard removedGuard(removed);
  MoveOut(fTriangles, removed, [&](const Triangle2D& t) {
    return InCircumcircle(fVertices[static_cast<uint32>(t[0])], fVertices[static_cast<uint32>(t[1])],
                          fVertices[static_cast<uint32>(t[2])], p);
  });
  // There is no enclosing helper triangle, so a point outside every circle cannot be inserted.
  if (removed.IsEmpty()) return false;
  Polygon2D outline;
  Triangle2DList fan;
  TriangleListGuard fanGuard(fan);
  if (!MergeTriangles(outline, removed) || !TriangulateButterfly(outline, v, fan)) {
    // Either the triangles did not merge into one outline or v does not see all its edges from
    // inside; fanGuard deletes the partial fan.
    CopyTriangles(removed, fTriangles);
    return false;
  }
  CopyTriangles(fan, fTriangles);
  return true;
}

// The list is taken by value: the caller's own stays complete for putting the triangles back.
bool Triangulator2D::MergeTriangles(Polygon2D& outline, Triangle2DList triangles) const {
  if (triangles.IsEmpty()) return false;
  while (!triangles.IsEmpty()) {
    // Merge can refuse a triangle that fits only later, so each round starts again from the front.
    // If B joins only after C, the list A B C merges as A, C, B.
    uint32 i = 0;
    while (i < triangles.GetElemCount() && !outline.Merge(*triangles[i])) ++i;
    if (i == triangles.GetElemCount()) return false;
    triangles.RemoveElem(i);
  }
  return true;
}

bool Triangulator2D::TriangulateButterfly(const Polygon2D& outline, Vertex2DIndex v, Triangle2DList& made) const {
  const uint32 m = outline.outline.GetElemCount();
  const bool onBoundary = fVertices[static_cast<uint32>(v)].location == Vertex2D::kOnBoundary;
  for (uint32 i = 0; i < m; ++i) {
    const Vertex2DIndex first = outline.outline[i];
    const Vertex2DIndex second = outline.outline[(i + 1) % m];
    const double turn = TurnOf(v, first, second);
    // A boundary point makes no flat triangle with the boundary edge it lies on.
    if (onBoundary && std::fabs(turn) < kRealEpsilon) continue;
    // v is on the wrong side of this edge. Triangles already in made are left to the caller's
    // guard.
    if (turn < -kRealEpsilon) return false;
    AppendNewTriangle(made, v, first, second);
  }
  return true;
}

bool Triangulator2D::AddConstraint(Vertex2DIndex a, Vertex2DIndex b) {
  if (GetLocation(a) == Vertex2D::kNotInserted || GetLocation(b) == Vertex2D::kNotInserted) return false;
  const uint32 n = fVertices.GetElemCount();
  // Forcing a-b across a vertex lying on it would leave that vertex on the chord between
  // the two halves; the segment is forced piece by piece between such vertices instead.
  TMCArray<bool> isCorner(n);
  for (const Triangle2D* triangle : fTriangles)
    for (int32 i = 0; i < 3; ++i) isCorner[static_cast<uint32>((*triangle)[i])] = true;
  const Vertex2D& A = fVertices[static_cast<uint32>(a)];
  const Vertex2D& B = fVertices[static_cast<uint32>(b)];
  const double dx = static_cast<double>(B.x) - A.x;
  const double dy = static_cast<double>(B.y) - A.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  TMCArray<OnSegment> between;
  for (uint32 c = 0; c < n && length > 0; ++c) {
    if (!isCorner[c] || static_cast<Vertex2DIndex>(c) == a || static_cast<Vertex2DIndex>(c) == b) continue;
    const double cx = static_cast<double>(fVertices[c].x) - A.x;
    const double cy = static_cast<double>(fVertices[c].y) - A.y;
    // along is the distance from a to the foot of the perpendicular, off the distance from the
    // line. From (0, 0) to (1, 0), a vertex at (0.5, 0) has along 0.5 and off 0.
    const double along = (cx * dx + cy * dy) / length;
    const double off = std::fabs(dx * cy - dy * cx) / length;
    if (off < kRealEpsilon && along > kRealEpsilon && along < length - kRealEpsilon) {
      OnSegment hit;
      hit.t = along;
      hit.vertex = static_cast<Vertex2DIndex>(c);
      between.AddElem(hit);
    }
  }
  std::sort(between.begin(), between.end(), [](const OnSegment& l, const OnSegment& r) { return l.t < r.t; });
  bool all = true;
  Vertex2DIndex from = a;
  for (const OnSegment& hit : between) {
    // ForceEdge stands before all so that the remaining pieces are still forced after a failure.
    all = ForceEdge(from, hit.vertex) && all;
    from = hit.vertex;
  }
  return ForceEdge(from, b) && all;
}

bool Triangulator2D::ForceEdge(Vertex2DIndex a, Vertex2DIndex b) {
  for (const Triangle2D* triangle : fTriangles)
    if (triangle->HasCorner(a) && triangle->HasCorner(b)) return true;
  if (a == b) return false;
  Triangle2DList crossed;
  TriangleListGuard crossedGuard(crossed);
  MoveOut(fTriangles, crossed, [&](const Triangle2D& t) { return t.Intersect(a, b, fVertices); });
  if (crossed.IsEmpty()) return false;
  Polygon2D outline;
  Polygon2D first;
  Polygon2D second;
  Triangle2DList made;
  TriangleListGuard madeGuard(made);
  // All or nothing: the crossed triangles go back unless both halves are triangulated
  // whole, so a half without an ear never leaves a hole.
  if (!MergeTriangles(outline, crossed) || !outline.Split(a, b, first, second) ||
      first.outline.GetElemCount() < 3 || second.outline.GetElemCount() < 3 || !Triangulate(first, made) ||
      !Triangulate(second, made)) {
    CopyTriangles(crossed, fTriangles);
    return false;
  }
  CopyTriangles(made, fTriangles);
  return true;
}

// Cuts ears: a corner that does not turn inwards and whose neighbours can be joined inside the
// rest becomes a triangle and is removed, so five corners give three triangles. On failure the
// triangles made so far stay in made.
bool Triangulator2D::Triangulate(const Polygon2D& outline, Triangle2DList& made) const {
  Polygon2D rest(outline);
  while (rest.outline.GetElemCount() >= 4) {
    const uint32 m = rest.outline.GetElemCount();
    uint32 i = 0;
    for (; i < m; ++i) {
      const Vertex2DIndex previous = rest.outline[(i + m - 1) % m];
      const Vertex2DIndex next = rest.outline[(i + 1) % m];
      if (TurnOf(previous, rest.outline[i], next) >= -kRealEpsilon &&
          Segment2D(previous, next).IsInside(rest, fVertices))
        break;
    }
    if (i == m) return false;
    AppendNewTriangle(made, rest.outline[(i + m - 1) % m], rest.outline[i], rest.outline[(i + 1) % m]);
    rest.outline.RemoveElem(i);
  }
  // Only an outline that came in with fewer than three corners returns here; ForceEdge rejects
  // those beforehand.
  if (rest.outline.GetElemCount() < 3) return true;
  if (TurnOf(rest.outline[0], rest.outline[1], rest.outline[2]) < -kRealEpsilon) return false;
  AppendNewTriangle(made, rest.outline[0], rest.outline[1], rest.outline[2]);
  return true;
}

// Twice the signed area of p q r, positive when it is wound like the first triangle. (0, 0), (1,
// 0), (0, 1) gives 1, or -1 when fWinding is -1.
double Triangulator2D::TurnOf(Vertex2DIndex p, Vertex2DIndex q, Vertex2DIndex r) const {
  const Vertex2D& P = fVertices[static_cast<uint32>(p)];
  const Vertex2D& Q = fVertices[static_cast<uint32>(q)];
  const Vertex2D& R = fVertices[static_cast<uint32>(r)];
  const double turn = (static_cast<double>(Q.x) - P.x) * (static_cast<double>(R.y) - P.y) -
                      (static_cast<double>(Q.y) - P.y) * (static_cast<double>(R.x) - P.x);
  return fWinding == 0 ? turn : turn * fWinding;
}

}  // namespace DelauneyCopy
