/*
 * Collects the points of one outline, links them into a ring of edges and walks that ring to find
 * clockwise polygons, which are then tessellated. All points must be added before MakePolygons,
 * which rebuilds the edges from them. An edge's useCount starts at 1 and becomes 2 once a polygon
 * has taken it; this keeps an edge out of a second polygon and decides whether the outline counts
 * as complete.
 */
#include "building/kernels/FlatPolygonMaker.h"

#include <cmath>

#include "building/kernels/FlatPolygonTessellator.h"

namespace {

using Vec2 = TVector2Template<float>;

constexpr float kDegreesPerRadian = 57.29578f;

// A zero vector is returned as it is, which avoids dividing by zero for edges between equal
// points.
Vec2 Unit(Vec2 v) {
  const float length = v.GetLength();
  if (length > 0) v /= length;
  return v;
}

}  // namespace

bool FlatPolygonMaker::AddPointToCountainer(const TVector2Template<float>& position, int32 vertexIndex,
                                            bool skipRepeat, bool closeCheck) {
  if (skipRepeat && !fPoints.IsEmpty()) {
    if (closeCheck && position == fPoints[0].position) {
      // The last point can equal the first if it was added without these checks. At least two
      // points are required, so the first is never dropped as its own repeat.
      if (fPoints.GetElemCount() >= 2 && fPoints.LastElem().position == position) {
        fPoints.RemoveElem(fPoints.GetElemCount() - 1);
        // Both arrays shrink together, since fContainer holds indices into fPoints.
        fContainer.RemoveElem(fContainer.GetElemCount() - 1);
      }
      return false;
    }
    if (position == fPoints.LastElem().position) return false;
  }
  FlatPoint point;
  point.position = position;
  point.vertexIndex = vertexIndex;
  fContainer.AddElem(static_cast<int32>(fPoints.AddElem(point)));
  return true;
}

// Triangles already in the array stay; only the new ones are counted.
int32 FlatPolygonMaker::MakePolygons(TMCClassArray<Triangle>& triangles) {
  MakePolygons();
  int32 count = 0;
  TMCClassArray<FlatPoint> polygon;
  for (uint32 i = 0; i < fPolygons.GetElemCount(); ++i) {
    GetPolygon(static_cast<int32>(i), polygon);
    TMCClassArray<Triangle> made;
    FlatPolygonTessellator(polygon).Tessellate(made);
    for (const Triangle& triangle : made) triangles.AddElem(triangle);
    count += static_cast<int32>(made.GetElemCount());
  }
  return count;
}

void FlatPolygonMaker::MakePolygons() {
  fPolygons.ArrayFree();
  fComplete = false;
  if (fContainer.GetElemCount() < 3) return;
  PrepareCachedData();
  for (uint32 e = 0; e < fEdges.GetElemCount(); ++e) {
    if (fEdges[e].useCount > 1) continue;
    PolygonIndexes polygon;
    // Tries the order in which the points were added, then the reverse, as only a clockwise walk
    // is accepted. A counter-clockwise outline is therefore found by the second call.
    if (MakePolygon(static_cast<int32>(e), fEdges[e].second, polygon)) fPolygons.AddElem(polygon);
    // The first walk may have just taken this edge.
    if (fEdges[e].useCount > 1) continue;
    if (MakePolygon(static_cast<int32>(e), fEdges[e].first, polygon)) fPolygons.AddElem(polygon);
  }
  fComplete = true;
  for (const FlatEdge& edge : fEdges)
    if (edge.useCount < 2) fComplete = false;
}

void FlatPolygonMaker::GetPolygon(int32 i, TMCClassArray<FlatPoint>& out) const {
  out.ArrayFree();
  const TMCArray<int32>& indices = fPolygons[static_cast<uint32>(i)].indices;
  out.Reserve(indices.GetElemCount());
  for (int32 index : indices) out.AddElem(fPoints[static_cast<uint32>(index)]);
}

// Rebuilt on every call, so asking a maker twice gives the same polygons.
void FlatPolygonMaker::PrepareCachedData() {
  fEdges.ArrayFree();
  for (FlatPoint& point : fPoints) point.incidentEdges.ArrayFree();
  const uint32 n = fContainer.GetElemCount();
  fEdges.Reserve(n);
  for (uint32 i = 0; i < n; ++i) {
    FlatEdge edge;
    edge.first = fContainer[i];
    // The modulo closes the ring: four points give the edges 0-1, 1-2, 2-3 and 3-0.
    edge.second = fContainer[(i + 1) % n];
    edge.useCount = 1;
    const int32 index = static_cast<int32>(fEdges.AddElem(edge));
    fPoints[static_cast<uint32>(edge.first)].incidentEdges.AddElem(index);
    fPoints[static_cast<uint32>(edge.second)].incidentEdges.AddElem(index);
  }
}

// The start edge counts as already crossed, and the walk ends on crossing it again, so startPoint
// comes last in the result. For a square, edge 0 walked from point 1 gives 2, 3, 0, 1.
bool FlatPolygonMaker::MakePolygon(int32 startEdge, int32 startPoint, PolygonIndexes& polygon) {
  polygon.indices.ArrayFree();
  TMCArray<int32> walked;
  const auto otherEnd = [this](int32 edge, int32 point) {
    const FlatEdge& e = fEdges[static_cast<uint32>(edge)];
    return e.first == point ? e.second : e.first;
  };
  int32 current = startPoint;
  Vec2 previous = fPoints[static_cast<uint32>(otherEnd(startEdge, startPoint))].position;
  int32 arrivedBy = startEdge;
  float angleSum = 0;
  for (;;) {
    const Vec2 here = fPoints[static_cast<uint32>(current)].position;
    const Vec2 back = Unit(previous - here);
    int32 best = -1;
    float bestAngle = 360;
    for (int32 edge : fPoints[static_cast<uint32>(current)].incidentEdges) {
      // Leaving out the arrival edge prevents turning straight back. Each point has two edges in
      // this ring, so at most one candidate remains and its angle mainly serves the sum below.
      if (edge == arrivedBy || fEdges[static_cast<uint32>(edge)].useCount > 1) continue;
      const Vec2 v = Unit(fPoints[static_cast<uint32>(otherEnd(edge, current))].position - here);
      // Angle from the way back to the way on, counter-clockwise, brought into 0 to 360 degrees.
      // On a clockwise walk this is the inner angle.
      float angle = std::atan2(back.x * v.y - back.y * v.x, back.x * v.x + back.y * v.y) * kDegreesPerRadian;
      if (angle < 0) angle += 360;
      if (angle < bestAngle) {
        bestAngle = angle;
        best = edge;
      }
    }
    if (best < 0) return false;
    previous = here;
    current = otherEnd(best, current);
    polygon.indices.AddElem(current);
    walked.AddElem(best);
    // A closed walk passes each edge once: one that has walked more edges than the graph
    // holds circles without coming back to its start.
    if (walked.GetElemCount() > fEdges.GetElemCount()) return false;
    angleSum += bestAngle;
    if (best == startEdge) break;
    arrivedBy = best;
  }
  // A clockwise ring of n points sums to (n - 2) * 180 and passes; a counter-clockwise one sums to
  // (n + 2) * 180 and fails. For a square that is 4 > 2 against 4 > 6. A figure of eight gives n
  // in both directions and fails too.
  if (!(static_cast<float>(polygon.indices.GetElemCount()) > angleSum / 180)) return false;
  // The angle sum misses the turn at a repeated point (a zero-length edge measures 0), so
  // a counter-clockwise outline with one can pass the test above; its area cannot.
  double doubledArea = 0;
  const uint32 m = polygon.indices.GetElemCount();
  for (uint32 i = 0; i < m; ++i) {
    const Vec2& p = fPoints[static_cast<uint32>(polygon.indices[i])].position;
    const Vec2& q = fPoints[static_cast<uint32>(polygon.indices[(i + 1) % m])].position;
    doubledArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  // Twice the signed area, positive for counter-clockwise; an area of zero is let through.
  if (doubledArea > 0) return false;
  // Edges are marked only on success, so a rejected walk leaves them free for the other direction.
  for (int32 edge : walked) ++fEdges[static_cast<uint32>(edge)].useCount;
  return true;
}
