#include "building/elements/PRoofCutter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "building/kernels/Triangulator2D.h"
#include "host/Intersection3D.h"
#include "host/TBBox.h"

namespace {

using DelauneyCopy::Triangle2D;
using DelauneyCopy::Triangulator2D;
using DelauneyCopy::Vertex2D;

// Distances to a plane below this count as lying in it; segment ends this close are one.
constexpr double kOnPlaneDistance = 1e-4;

struct PlaneSegment {
  TVector3 fEnds[2];
  int32 fCodes[2] = {kCutLocationUnknown, kCutLocationUnknown};
};

bool BoxesOverlap(const TBBox3D& a, const TBBox3D& b) {
  return a.fMin.x <= b.fMax.x && b.fMin.x <= a.fMax.x && a.fMin.y <= b.fMax.y && b.fMin.y <= a.fMax.y &&
         a.fMin.z <= b.fMax.z && b.fMin.z <= a.fMax.z;
}

TVector3 Crossing(const TVector3& lone, const TVector3& other, const TVector3& planePoint, const TVector3& normal) {
  TVector3 at = lone;
  IntersectLinePlane(lone, other, planePoint, normal, at);
  return at;
}

// The segment where triangle t meets the plane through planePoint with unit normal n,
// d holding the distances of t's corners to it (0 within kOnPlaneDistance). False when t
// lies wholly on one side.
bool SegmentInPlane(const TVector3* t, const double* d, const TVector3& planePoint, const TVector3& n,
                    PlaneSegment& segment) {
  const auto set = [&](const TVector3& first, int32 firstCode, const TVector3& second, int32 secondCode) {
    segment.fEnds[0] = first;
    segment.fCodes[0] = firstCode;
    segment.fEnds[1] = second;
    segment.fCodes[1] = secondCode;
    return true;
  };
  const auto cross = [&](int lone, int other) { return Crossing(t[lone], t[other], planePoint, n); };
  const int32 edge0 = kCutOnEdge0;
  const int32 edge1 = kCutOnEdge0 + 1;
  const int32 edge2 = kCutOnEdge0 + 2;
  // An edge lying in the plane is the segment; its ends are on that edge, and a result point
  // between them is too.
  if (d[0] == 0 && d[1] == 0) return set(t[0], edge0, t[1], edge0);
  if (d[0] == 0 && d[2] == 0) return set(t[0], edge2, t[2], edge2);
  if (d[1] == 0 && d[2] == 0) return set(t[1], edge1, t[2], edge1);
  if (d[0] * d[1] > 0 && d[0] * d[2] > 0) return false;
  if (d[0] * d[1] > 0) return set(cross(2, 0), edge2, cross(2, 1), edge1);
  if (d[0] * d[2] > 0) return set(cross(1, 0), edge0, cross(1, 2), edge1);
  if (d[1] * d[2] > 0) return set(cross(0, 1), edge0, cross(0, 2), edge2);
  if (d[0] == 0) return set(t[0], kCutLocationUnknown, cross(1, 2), edge1);
  if (d[1] == 0) return set(t[1], kCutLocationUnknown, cross(0, 2), edge2);
  return set(t[2], kCutLocationUnknown, cross(0, 1), edge0);
}

void DistancesToPlane(const TVector3* t, const TVector3& n, const TVector3& planePoint, double* d) {
  const TVector3d normal(n);
  const double offset = DotProduct(normal, TVector3d(planePoint));
  for (int k = 0; k < 3; ++k) {
    d[k] = DotProduct(normal, TVector3d(t[k])) - offset;
    if (std::fabs(d[k]) < kOnPlaneDistance) d[k] = 0;
  }
}

bool UnitNormal(const TVector3* t, TVector3& n) {
  n = CrossProduct(t[1] - t[0], t[2] - t[0]);
  const float length = n.GetLength();
  if (!(length > 0)) return false;
  n /= length;
  return true;
}

// The final code of a result point on triangle T, whose own part of the intersection is
// `own`.
int32 FinalCode(const TVector3& point, int32 code, const TVector3d* triangle, const PlaneSegment& own) {
  const TVector3d p(point);
  const int32 corner = IsPointOnVertex(p, triangle);
  if (corner != 1) return corner;
  if (code != kCutLocationUnknown) return code;
  if (own.fCodes[0] != kCutLocationUnknown && own.fCodes[0] == own.fCodes[1]) return own.fCodes[0];
  for (int k = 0; k < 2; ++k)
    if ((p - TVector3d(own.fEnds[k])).GetLength() <= kOnPlaneDistance) return own.fCodes[k];
  return kCutInside;
}

float FlatDistanceToEdge(const TVector2& p, const TVector2& from, const TVector2& to) {
  const TVector2 edge = to - from;
  const float length = edge.GetLength();
  if (!(length > 0)) return (p - from).GetLength();
  const float along = std::clamp(DotProduct(p - from, edge) / length, 0.0f, length);
  return (p - (from + edge * (along / length))).GetLength();
}

// The plane of a triangle seen from its first corner: x along the first edge, y towards
// the third corner.
class TriangleFrame {
 public:
  TriangleFrame(const TVector3& p0, const TVector3& p1, const TVector3& p2) : fOrigin(p0) {
    fX = p1 - p0;
    fX /= fX.GetLength();
    TVector3 normal = CrossProduct(p1 - p0, p2 - p0);
    const float area = normal.GetLength();
    if (area > 0) normal /= area;
    fY = CrossProduct(normal, fX);
    fCorners[0] = TVector2();
    fCorners[1] = Map(p1);
    fCorners[2] = Map(p2);
  }

  TVector2 Map(const TVector3& q) const {
    const TVector3 d = q - fOrigin;
    return TVector2(DotProduct(fX, d), DotProduct(fY, d));
  }
  const TVector2& Corner(int k) const { return fCorners[k]; }

  // The distance from p to the nearest edge of the triangle.
  float DistanceToBoundary(const TVector2& p) const {
    return std::min({FlatDistanceToEdge(p, fCorners[0], fCorners[1]), FlatDistanceToEdge(p, fCorners[1], fCorners[2]),
                     FlatDistanceToEdge(p, fCorners[2], fCorners[0])});
  }

  TVector2 Interpolate(const TVector2& p, const Vertex* corners) const {
    const TVector2 e1 = fCorners[1] - fCorners[0];
    const TVector2 e2 = fCorners[2] - fCorners[0];
    const float doubled = CrossProduct(e1, e2);
    const TVector2 d = p - fCorners[0];
    const float w1 = CrossProduct(d, e2) / doubled;
    const float w2 = CrossProduct(e1, d) / doubled;
    return corners[0].fUV * (1 - w1 - w2) + corners[1].fUV * w1 + corners[2].fUV * w2;
  }

 private:
  TVector3 fOrigin;
  TVector3 fX;
  TVector3 fY;
  TVector2 fCorners[3];
};

// A vertex whose location stayed unknown is placed by where it is.
Vertex2D::eLocation LocationOf(const CutterVertex& vertex, const TVector2& at, const TriangleFrame& frame) {
  if (vertex.fInside) return Vertex2D::kInside;
  if (vertex.fEdge >= 0 || vertex.fCorner >= 0) return Vertex2D::kOnBoundary;
  return frame.DistanceToBoundary(at) < kOnPlaneDistance ? Vertex2D::kOnBoundary : Vertex2D::kInside;
}

// The source corner a polyline vertex stands on, by its location or within the weld
// distance, else -1. Such a vertex is that corner: a second point there could not be
// inserted and its segments would be lost.
int32 CornerOf(const CutterVertex& vertex, const Vertex* corners) {
  if (vertex.fCorner >= 0) return vertex.fCorner;
  for (int32 k = 0; k < 3; ++k)
    if (vertex.fPosition.IsEqual(corners[k].fPosition, kCutterWeldTolerance)) return k;
  return -1;
}

// Whether the vertical line through the point meets the roof triangle at or below the
// point (`below`), or at or above it. Solved on the plan projection in double with the
// triangle grown by a hair: a hip or a ridge often stands exactly over a wall's mitre, and
// a point straight above the edge two roof triangles share must meet at least one of them,
// which a ray test in float can miss on both sides.
bool MeetsVertically(const TVector3& point, const TriangleVertices& roof, bool below) {
  constexpr double kHair = 1e-6;
  const TVector3d& a = roof.fCorners[0];
  const TVector3d& b = roof.fCorners[1];
  const TVector3d& c = roof.fCorners[2];
  const double doubled = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (!(doubled != 0)) return false;
  const double px = static_cast<double>(point.x) - a.x;
  const double py = static_cast<double>(point.y) - a.y;
  const double wb = (px * (c.y - a.y) - py * (c.x - a.x)) / doubled;
  const double wc = ((b.x - a.x) * py - (b.y - a.y) * px) / doubled;
  const double wa = 1 - wb - wc;
  if (!(wa >= -kHair && wb >= -kHair && wc >= -kHair)) return false;
  const double z = wa * a.z + wb * b.z + wc * c.z;
  return below ? z <= point.z : z >= point.z;
}

bool StaysWhole(const TVector3d* corners, const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax) {
  const TVector3d centroid = (corners[0] + corners[1] + corners[2]) / 3.0;
  if (PosOverGeom(TVector3(centroid), roofTriangles, zMin, zMax)) return false;
  // Above every roof top the centroid can miss a roof that the rest of the triangle stands
  // over: its corners' halfway points are asked as well.
  if (centroid.z > zMax)
    for (int k = 0; k < 3; ++k)
      if (corners[k] != centroid && PosOverGeom(TVector3((corners[k] + centroid) / 2.0), roofTriangles, zMin, zMax))
        return false;
  return true;
}

}  // namespace

int32 IsPointOnVertex(const TVector3d& point, const TVector3d* triangle) {
  for (int32 k = 0; k < 3; ++k)
    if ((point - triangle[k]).GetLength() <= kRealEpsilon) return kCutOnCorner0 + k;
  return 1;
}

bool PosOverGeom(const TVector3& point, const TMCArray<TriangleVertices>& roofTriangles, float zMin, float) {
  if (!(point.z >= zMin)) return false;
  for (const TriangleVertices& roof : roofTriangles)
    if (MeetsVertically(point, roof, true)) return true;
  return false;
}

bool PosUnderGeom(const TVector3& point, const TMCArray<TriangleVertices>& roofTriangles) {
  for (const TriangleVertices& roof : roofTriangles)
    if (MeetsVertically(point, roof, false)) return true;
  return false;
}

int32 GetTrianglesIntersection(const TVector3d* a, const TVector3d* b, TVector3* points, int32* codesA,
                               int32* codesB) {
  const TVector3 fa[3] = {TVector3(a[0]), TVector3(a[1]), TVector3(a[2])};
  const TVector3 fb[3] = {TVector3(b[0]), TVector3(b[1]), TVector3(b[2])};
  TVector3 nA;
  TVector3 nB;
  if (!UnitNormal(fb, nB) || !UnitNormal(fa, nA)) return kTrianglesDegenerate;
  double dB[3];
  double dA[3];
  DistancesToPlane(fb, nA, fa[0], dB);
  DistancesToPlane(fa, nB, fb[0], dA);
  if (dB[0] == 0 && dB[1] == 0 && dB[2] == 0) return kTrianglesCoplanar;
  PlaneSegment onA;
  PlaneSegment onB;
  if (!SegmentInPlane(fa, dA, fb[0], nB, onA) || !SegmentInPlane(fb, dB, fa[0], nA, onB)) return kTrianglesApart;

  // Both parts lie on the line where the planes meet: compared along its main axis, the
  // overlap runs from the later start to the earlier end.
  const TVector3 direction = CrossProduct(nA, nB);
  const float ax = std::fabs(direction.x);
  const float ay = std::fabs(direction.y);
  const float az = std::fabs(direction.z);
  const int axis = az > ax && az > ay ? 2 : (ax < ay ? 1 : 0);
  const auto order = [axis](PlaneSegment& s) {
    if (s.fEnds[1][axis] < s.fEnds[0][axis]) {
      std::swap(s.fEnds[0], s.fEnds[1]);
      std::swap(s.fCodes[0], s.fCodes[1]);
    }
  };
  PlaneSegment sortedA = onA;
  PlaneSegment sortedB = onB;
  order(sortedA);
  order(sortedB);
  if (sortedA.fEnds[1][axis] < sortedB.fEnds[0][axis] - kOnPlaneDistance ||
      sortedB.fEnds[1][axis] < sortedA.fEnds[0][axis] - kOnPlaneDistance)
    return kTrianglesApart;
  const bool startsOnB = sortedB.fEnds[0][axis] > sortedA.fEnds[0][axis];
  const bool endsOnB = sortedB.fEnds[1][axis] < sortedA.fEnds[1][axis];
  points[0] = startsOnB ? sortedB.fEnds[0] : sortedA.fEnds[0];
  points[1] = endsOnB ? sortedB.fEnds[1] : sortedA.fEnds[1];
  codesA[0] = startsOnB ? kCutLocationUnknown : sortedA.fCodes[0];
  codesB[0] = startsOnB ? sortedB.fCodes[0] : kCutLocationUnknown;
  codesA[1] = endsOnB ? kCutLocationUnknown : sortedA.fCodes[1];
  codesB[1] = endsOnB ? sortedB.fCodes[1] : kCutLocationUnknown;
  for (int k = 0; k < 2; ++k) {
    codesA[k] = FinalCode(points[k], codesA[k], a, onA);
    codesB[k] = FinalCode(points[k], codesB[k], b, onB);
  }
  return kTrianglesCut;
}

bool Triangulate(const Vertex* corners, const Triangle& triangle, const CutterPolyLine& polyline, int32 vertexCount,
                 TMCClassArray<Triangle>& outTriangles, TMCClassArray<Vertex>& outVertices, const TVector3& normal,
                 const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax) {
  const TVector3& p0 = corners[0].fPosition;
  if (!((corners[1].fPosition - p0).GetLength() > 0)) return false;
  const TriangleFrame frame(p0, corners[1].fPosition, corners[2].fPosition);

  // The 3D points and the 2D vertices stay aligned, one entry each per point placed, so
  // every later index means the point it was given for.
  TMCClassArray<TVector3> points;
  TMCArray<Vertex2D> flats;
  points.Reserve(3 + polyline.fVertices.GetElemCount());
  flats.Reserve(3 + polyline.fVertices.GetElemCount());
  for (int k = 0; k < 3; ++k) {
    points.AddElem(corners[k].fPosition);
    const TVector2 at = frame.Corner(k);
    flats.AddElem(Vertex2D(at.x, at.y, Vertex2D::kOnBoundary));
  }
  TMCArray<int32> index(polyline.fVertices.GetElemCount());
  for (uint32 i = 0; i < polyline.fVertices.GetElemCount(); ++i) {
    const CutterVertex& vertex = polyline.fVertices[i];
    if (!vertex.fValid) continue;
    index[i] = CornerOf(vertex, corners);
    if (index[i] >= 0) continue;
    index[i] = static_cast<int32>(points.AddElem(vertex.fPosition));
    const TVector2 at = frame.Map(vertex.fPosition);
    flats.AddElem(Vertex2D(at.x, at.y, LocationOf(vertex, at, frame)));
  }

  Triangulator2D triangulator(flats);
  bool exact = triangulator.Triangulate();
  for (const CutterSegment& segment : polyline.fSegments) {
    if (!segment.fValid) continue;
    const int32 from = index[static_cast<uint32>(segment.fFirst)];
    const int32 to = index[static_cast<uint32>(segment.fSecond)];
    if (from != to) exact = triangulator.AddConstraint(from, to) && exact;
  }

  const int32 source[3] = {triangle.a, triangle.b, triangle.c};
  for (const Triangle2D* piece : triangulator.GetTriangulation()) {
    const TVector3 centroid =
        (points[static_cast<uint32>((*piece)[0])] + points[static_cast<uint32>((*piece)[1])] +
         points[static_cast<uint32>((*piece)[2])]) *
        0.33333334f;
    if (PosOverGeom(centroid, roofTriangles, zMin, zMax)) continue;
    int32 made[3];
    for (int32 k = 0; k < 3; ++k) {
      const int32 at = (*piece)[k];
      if (at < 3) {
        made[k] = source[at];
        continue;
      }
      const TVector3& position = points[static_cast<uint32>(at)];
      const TVector2 uv = frame.Interpolate(frame.Map(position), corners);
      made[k] = vertexCount + static_cast<int32>(outVertices.AddElem(Vertex(position, normal, uv)));
    }
    outTriangles.AddElem(Triangle(made[0], made[1], made[2]));
  }
  return exact;
}

bool CutTriangle(const Triangle& triangle, const TMCClassArray<Vertex>& vertices, int32 vertexCount,
                 TMCClassArray<Triangle>& outTriangles, TMCClassArray<Vertex>& outVertices,
                 const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax) {
  const Vertex corners[3] = {vertices[static_cast<uint32>(triangle.a)], vertices[static_cast<uint32>(triangle.b)],
                             vertices[static_cast<uint32>(triangle.c)]};
  TVector3d a[3];
  TBBox3D box;
  for (int k = 0; k < 3; ++k) {
    a[k] = TVector3d(corners[k].fPosition);
    box.AddPoint(corners[k].fPosition);
  }
  CutterPolyLine polyline;
  for (uint32 j = 0; j < roofTriangles.GetElemCount(); ++j) {
    const TVector3d* roof = roofTriangles[j].fCorners;
    TBBox3D roofBox;
    for (int k = 0; k < 3; ++k) roofBox.AddPoint(TVector3(roof[k]));
    if (!BoxesOverlap(box, roofBox) || !IntersectTriangles(a, roof)) continue;
    TVector3 points[2];
    int32 codesA[2];
    int32 codesB[2];
    if (GetTrianglesIntersection(a, roof, points, codesA, codesB) == kTrianglesCut)
      polyline.AddIntersections(static_cast<int32>(j), points, codesA, codesB);
  }
  if (polyline.fSegments.IsEmpty()) {
    if (StaysWhole(a, roofTriangles, zMin, zMax)) outTriangles.AddElem(triangle);
    return true;
  }
  polyline.WeldSegments();
  return Triangulate(corners, triangle, polyline, vertexCount, outTriangles, outVertices, corners[0].fNormal,
                     roofTriangles, zMin, zMax);
}

bool CutMeshUnderRoofs(TMCClassArray<Triangle>& triangles, TMCClassArray<Vertex>& vertices, TMCArray<int32>* domains,
                       uint32 first, const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax) {
  const uint32 count = triangles.GetElemCount();
  first = std::min(first, count);
  const int32 vertexCount = static_cast<int32>(vertices.GetElemCount());
  TMCClassArray<Triangle> cutTriangles;
  TMCClassArray<Vertex> cutVertices(vertices);
  TMCArray<int32> cutDomains;
  TMCClassArray<Vertex> added;
  // The small arrays' growth steps would cost more than the cut: room for a mesh of as many
  // pieces again as it has triangles, split one in two.
  cutTriangles.Reserve(2 * count);
  if (domains) cutDomains.Reserve(2 * count);
  added.Reserve(count);
  for (uint32 i = 0; i < first; ++i) cutTriangles.AddElem(triangles[i]);
  if (domains)
    for (uint32 i = 0; i < first; ++i) cutDomains.AddElem((*domains)[i]);
  bool exact = true;
  for (uint32 i = first; i < count; ++i) {
    const uint32 before = cutTriangles.GetElemCount();
    exact = CutTriangle(triangles[i], vertices, vertexCount, cutTriangles, added, roofTriangles, zMin, zMax) && exact;
    if (domains)
      for (uint32 k = before; k < cutTriangles.GetElemCount(); ++k) cutDomains.AddElem((*domains)[i]);
  }
  for (const Vertex& v : added) cutVertices.AddElem(v);
  triangles = std::move(cutTriangles);
  vertices = std::move(cutVertices);
  if (domains) *domains = std::move(cutDomains);
  return exact;
}
