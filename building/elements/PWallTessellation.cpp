#include <algorithm>
#include <cmath>

#include "building/elements/PMeshCleanup.h"
#include "building/elements/PRoofCutter.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSlabCuts.h"
#include "building/elements/PWallSubObject.h"
#include "building/kernels/PBooleanPolygon.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PConstrPoint.h"
#include "building/primitive/PPoint.h"

namespace {

// Heights, chords and thicknesses at or below this are no extent at all.
constexpr float kTinyExtent = 1.0f / 16384;
// A little more than the boolean engine's merge distance: a hole this close to a strip
// may still touch it after rounding to the engine's grid.
constexpr float kHoleMargin = 0.002f;

struct HoleOutline {
  FlatPolygon fOutline;
  TBBox2D fBox;
};

struct SegmentFaces {
  TMCClassArray<FlatPolygon> fOutlines;
  FlatMesh fMesh;
  // Where the outlines are slabs' outlines: their edges along these cuts are inside the
  // wall.
  TMCArray<float> fCuts;
};

float ClampHeight(float z, float floor, float top) { return std::min(std::max(z, floor), top); }

// Twice the signed area of a flat triangle; positive when it turns counter-clockwise in (u, z).
float TurnOf(const FlatMesh& mesh, const Triangle& t) {
  const TVector2 p = mesh.points[t.a];
  const TVector2 q = mesh.points[t.b];
  const TVector2 r = mesh.points[t.c];
  return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Each door and window cuts its outline out of both faces; an outline that encloses
// nothing, or holds a position that is no number, cuts nothing.
void AddObjectHoles(BooleanPolygon& polygons, const TMCCountedPtrArray<WallSubObject>& objects) {
  for (const WallSubObject* object : objects) {
    const TMCCountedPtrArray<OutlinePoint>& outline = object->GetOutline();
    if (outline.GetElemCount() < 3) continue;
    FlatPolygon hole;
    hole.hole = true;
    for (const OutlinePoint* point : outline) {
      const TVector2& p = point->GetPosition();
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) break;
      hole.points.AddElem(p);
    }
    if (hole.points.GetElemCount() == outline.GetElemCount()) polygons.AddPolygon(hole);
  }
}

// Whether the edge from p to q runs along one of the (ascending) cuts between slabs.
bool OnACut(const TVector2& p, const TVector2& q, const TMCArray<float>& cuts) {
  constexpr float kOnCut = 1e-4f;
  const float* nearest = std::lower_bound(cuts.begin(), cuts.end(), p.x - kOnCut);
  return nearest != cuts.end() && std::fabs(p.x - *nearest) < kOnCut && std::fabs(q.x - *nearest) < kOnCut;
}

void AddRectangle(BooleanPolygon& polygons, float u0, float u1, float height) {
  FlatPolygon rectangle;
  rectangle.points.AddElem(TVector2(u0, height));
  rectangle.points.AddElem(TVector2(u0, 0));
  rectangle.points.AddElem(TVector2(u1, 0));
  rectangle.points.AddElem(TVector2(u1, height));
  polygons.AddPolygon(rectangle);
}

// The face of the strip [u0, u1] x [0, height] less the holes of group B, tessellated
// slab by slab between the cuts into `mesh`, the slabs' outlines appended to
// `slabOutlines` when given; each slab meets only the holes that reach it.
void TessellateInSlabs(BooleanPolygon& polygons, const TMCArray<float>& cuts, float u0, float u1, float height,
                       FlatMesh& mesh, TMCClassArray<FlatPolygon>* slabOutlines) {
  TMCClassArray<HoleOutline> holes(polygons.fGroupB.GetElemCount());
  TMCArray<uint32> byStart(holes.GetElemCount());
  for (uint32 k = 0; k < holes.GetElemCount(); ++k) {
    holes[k].fOutline = polygons.fGroupB[k];
    for (const TVector2& p : holes[k].fOutline.points) holes[k].fBox.AddPoint(p);
    byStart[k] = k;
  }
  std::sort(byStart.begin(), byStart.end(),
            [&](uint32 a, uint32 b) { return holes[a].fBox.fMin.x < holes[b].fBox.fMin.x; });
  TMCArray<uint32> reaching;  // the holes begun before the slab's end, not yet left behind
  uint32 next = 0;
  TMCClassArray<FlatPolygon> outlines;
  for (uint32 slab = 0; slab <= cuts.GetElemCount(); ++slab) {
    const float from = slab == 0 ? u0 : cuts[slab - 1];
    const float to = slab == cuts.GetElemCount() ? u1 : cuts[slab];
    while (next < byStart.GetElemCount() && holes[byStart[next]].fBox.fMin.x <= to + kHoleMargin)
      reaching.AddElem(byStart[next++]);
    polygons.fGroupB.SetElemCount(0);
    for (uint32 k = 0; k < reaching.GetElemCount();) {
      const HoleOutline& hole = holes[reaching[k]];
      if (hole.fBox.fMax.x < from - kHoleMargin) {
        reaching.RemoveElemSwapLast(k);
        continue;
      }
      polygons.fGroupB.AddElem(hole.fOutline);
      ++k;
    }
    polygons.fGroupA.SetElemCount(0);
    AddRectangle(polygons, from, to, height);
    outlines.SetElemCount(0);
    polygons.GetPolygons(slabOutlines ? *slabOutlines : outlines, true, mesh);
  }
}

}  // namespace

void Wall::AddExtraPolygones(BooleanPolygon&) {}

void Wall::ValidateTessellation() {
  if (HasFlag(kWallMeshValidFlag)) return;
  ValidateTessellation2();
  ValidateConstructionPoints();
  ValidateFacePositions();
}

const TBBox3D& Wall::GetBoundingBox() {
  ValidateTessellation();
  return fBBox;
}

const TMCClassArray<TVector2>& Wall::GetLeftPositions() {
  ValidateTessellation();
  return fLeftPositions;
}

const TMCClassArray<TVector2>& Wall::GetRightPositions() {
  ValidateTessellation();
  return fRightPositions;
}

const TMCPtrArray<ConstrPoint>& Wall::GetWallConstructionPoints() {
  ValidateTessellation();
  return fConstructionPoints;
}

void Wall::SetJunctionCorners() {
  const bool startJoint = fStart && fStart->GetWallCount() > 1;
  const bool endJoint = fEnd && fEnd->GetWallCount() > 1;
  if (startJoint) {
    fStart->GetLeftPos(fArc.fStartLeftCorner, this);
    fStart->GetRightPos(fArc.fStartRightCorner, this);
  }
  if (endJoint) {
    fEnd->GetLeftPos(fArc.fEndLeftCorner, this);
    fEnd->GetRightPos(fArc.fEndRightCorner, this);
  }
  // The corner queries may revalidate this wall's centre line before its corners are in.
  ValidateArc();
  fArc.fStartJoint = startJoint;
  fArc.fEndJoint = endJoint;
  fArc.fThickValid = false;
  fArc.Validate();
}

void Wall::ValidateTessellation2() {
  fTriangles.SetElemCount(0);
  fTriangleDomains.SetElemCount(0);
  fVertices.SetElemCount(0);
  SetJunctionCorners();
  const uint32 n = fArc.fPoints.GetElemCount();
  fCurved = n > 2;
  fBBox.SetEmpty();
  const float height = GetWallTotalHeight();
  const float chord = GetStraightLength();
  if (!(height > kTinyExtent) || !(chord > kTinyExtent) || n < 2) {
    // Nothing to draw until the wall changes: marked valid, so it is not rebuilt on
    // every request, and its empty box leaves the level's box alone.
    SetFlag(kWallMeshValidFlag);
    return;
  }

  BooleanPolygon polygons;
  AddObjectHoles(polygons, fObjects);
  AddExtraPolygones(polygons);
  TMCClassArray<HoleOutline> holes(polygons.fGroupB.GetElemCount());
  for (uint32 i = 0; i < holes.GetElemCount(); ++i) {
    holes[i].fOutline = polygons.fGroupB[i];
    for (const TVector2& p : holes[i].fOutline.points) holes[i].fBox.AddPoint(p);
  }

  const uint32 segmentCount = n - 1;
  const float width = chord / static_cast<float>(segmentCount);
  TMCClassArray<SegmentFaces> segments(segmentCount);
  for (uint32 i = 0; i < segmentCount; ++i) {
    const float u0 = static_cast<float>(i) * width;
    const float u1 = static_cast<float>(i + 1) * width;
    // Only the holes that can reach this strip take part; the others would not change it.
    polygons.fGroupB.SetElemCount(0);
    for (const HoleOutline& hole : holes) {
      const TBBox2D& box = hole.fBox;
      if (box.IsEmpty() || box.fMax.x < u0 - kHoleMargin || box.fMin.x > u1 + kHoleMargin ||
          box.fMax.y < -kHoleMargin || box.fMin.y > height + kHoleMargin)
        continue;
      polygons.fGroupB.AddElem(hole.fOutline);
    }
    polygons.fGroupA.SetElemCount(0);
    AddRectangle(polygons, u0, u1, height);
    const TMCArray<float> cuts = ChooseSlabCuts(polygons.fGroupB, u0, u1);
    if (cuts.GetElemCount() == 0) {
      polygons.GetPolygons(segments[i].fOutlines, true, segments[i].fMesh);
      continue;
    }
    // Edge texture coordinates that run along the outline need the strip's whole outline;
    // otherwise the slabs' outlines give the same edge faces, less those along the cuts.
    if (fData && fData->fUVMode != 0) {
      FlatMesh whole;
      polygons.GetPolygons(segments[i].fOutlines, false, whole);
      TessellateInSlabs(polygons, cuts, u0, u1, height, segments[i].fMesh, nullptr);
    } else {
      TessellateInSlabs(polygons, cuts, u0, u1, height, segments[i].fMesh, &segments[i].fOutlines);
      segments[i].fCuts = cuts;
    }
  }

  const float leftHeight = GetLeftHeight();
  const float rightHeight = GetRightHeight();
  for (uint32 i = 0; i < segmentCount; ++i)
    AddFlatMeshToTessellation(segments[i].fMesh, static_cast<int32>(i), leftHeight, rightHeight);
  if (GetEffectiveThickness() > kTinyExtent) {
    fEdgeU = fChain ? fChain->fEdgeU : 0.0f;
    for (uint32 i = 0; i < segmentCount; ++i)
      for (const FlatPolygon& outline : segments[i].fOutlines)
        AddPolygonToTessellation(outline, static_cast<int32>(i), leftHeight, rightHeight, segments[i].fCuts);
  }
  SetFlag(kWallMeshValidFlag);
  // After the valid bit, so that what the cut asks of this wall does not rebuild it again,
  // and before the box.
  if (fLevel) fLevel->GetPlan().CutWallWithRoofs(this);
  RemoveDegenerateTriangles(fTriangles, fVertices, &fTriangleDomains);
  for (const Vertex& v : fVertices) fBBox.AddPoint(v.fPosition);
}

void Wall::DeleteConstructionPoints() {
  for (ConstrPoint* point : fConstructionPoints) delete point;
  fConstructionPoints.SetElemCount(0);
}

void Wall::ValidateConstructionPoints() {
  DeleteConstructionPoints();
  if (!fStart || !fEnd) return;
  const uint32 n = fArc.fPoints.GetElemCount();
  fConstructionPoints.Reserve(n);
  for (uint32 i = 0; i < n; ++i) {
    ConstrPoint* point = nullptr;
    if (i == 0)
      point = new PointConstrPoint(fStart);
    else if (i + 1 == n)
      point = new PointConstrPoint(fEnd);
    else
      point = new WallConstrPoint(this, fArc.fPoints[i]);
    if (!point) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    fConstructionPoints.AddElem(point);
  }
}

void Wall::CutGeometry(const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax) {
  if (HasFlag(kWallExtraHeightFlag) && fStart && fEnd) {
    const TVector3 p0 = fStart->Get3DPos();
    const TVector3 chord = fEnd->Get3DPos() - p0;
    const auto covered = [&](float f) { return PosUnderGeom(p0 + chord * f, roofTriangles); };
    // Both ends must stand under a roof: a wall that leaves the roof keeps its height.
    if ((covered(0.14f) || covered(0.16f)) && (covered(0.84f) || covered(0.86f))) {
      const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
      const float top = std::min(GetLeftHeight(), GetRightHeight()) + elevation;
      const float length = fData ? fData->GetUVLength() : kDefaultUVLength;
      for (Vertex& v : fVertices) {
        if (!(v.fPosition.z >= top)) continue;
        v.fUV.y += (zMax - v.fPosition.z) / length;
        v.fPosition.z = zMax;
      }
    }
  }
  CutMeshUnderRoofs(fTriangles, fVertices, &fTriangleDomains, 0, roofTriangles, zMin, zMax);
}

void Wall::ValidateFacePositions() {
  const uint32 n = fArc.fPoints.GetElemCount();
  fLeftPositions.SetElemCount(n);
  fRightPositions.SetElemCount(n);
  for (uint32 i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const ThickCircleArc::PosAround at = fArc.GetPosAroundArc(t, static_cast<int32>(i) - 1, true);
    fLeftPositions[i] = at.fLeft;
    fRightPositions[i] = at.fRight;
  }
}

float Wall::GetFloorThickness(int32 side) const {
  const Room* room = GetRoom(side);
  return room ? room->GetEffectiveFloorThickness() : 0.0f;
}

TVector2 Wall::GetSideNormal(const ThickCircleArc::PosAround& at) const {
  if (fArc.fPoints.GetElemCount() <= 2 || fArc.fOffset == 0) return at.fNormal;
  const TVector2 radial = UnitOrZero(at.fCenter - fArc.fCenter);
  const float across = DotProduct(radial, at.fNormal);
  // A line that stayed straight has no circle to point away from: its segments' own
  // normal is its side normal.
  if (std::fabs(across) < 0.5f) return at.fNormal;
  // The right face is on the outside of a bulge to the right and on the inside of one to
  // the left: the radial direction points out of it only in the first case.
  return across < 0 ? -radial : radial;
}

TVector2 Wall::ComputeUV(const TVector2& uz, bool leftFace) const {
  const float length = fData ? fData->GetUVLength() : kDefaultUVLength;
  if (!fData || fData->fUVMode != 1) return TVector2(uz.x / length, uz.y / length);
  const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
  const float along = leftFace ? fUnfoldU + uz.x : GetStraightLength() + fUnfoldU + uz.x;
  return TVector2(along / length, (elevation + uz.y) / length);
}

void Wall::AddFlatMeshToTessellation(const FlatMesh& mesh, int32 segment, float leftHeight, float rightHeight) {
  const float chord = GetStraightLength();
  const float floorLeft = GetFloorThickness(0);
  const float floorRight = GetFloorThickness(1);
  const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
  const bool twoFaces = GetEffectiveThickness() > kTinyExtent;
  const bool left = twoFaces || !fRooms[0];
  const bool right = twoFaces || fRooms[0];
  const int32 base = static_cast<int32>(fVertices.GetElemCount());
  for (const TVector2& p : mesh.points) {
    const ThickCircleArc::PosAround at = fArc.GetPosAroundArc(p.x / chord, segment, true);
    const TVector2 n = GetSideNormal(at);
    if (left)
      fVertices.AddElem(Vertex(TVector3(at.fLeft.x, at.fLeft.y, elevation + ClampHeight(p.y, floorLeft, leftHeight)),
                               TVector3(-n.x, -n.y, 0), ComputeUV(TVector2(at.fLeftU, p.y), true)));
    if (right)
      fVertices.AddElem(
          Vertex(TVector3(at.fRight.x, at.fRight.y, elevation + ClampHeight(p.y, floorRight, rightHeight)),
                 TVector3(n.x, n.y, 0), ComputeUV(TVector2(at.fRightU, p.y), false)));
  }
  // A face whose normal is +n must turn counter-clockwise in (u, z) and one at -n
  // clockwise; the triangulation's own turn is read per triangle.
  for (const Triangle& t : mesh.triangles) {
    const bool counterClockwise = TurnOf(mesh, t) > 0;
    const Triangle reversed(t.c, t.b, t.a);
    if (twoFaces) {
      const Triangle& l = counterClockwise ? reversed : t;
      const Triangle& r = counterClockwise ? t : reversed;
      fTriangles.AddElem(Triangle(base + 2 * l.a, base + 2 * l.b, base + 2 * l.c));
      fTriangleDomains.AddElem(static_cast<int32>(fLeftDomain));
      fTriangles.AddElem(Triangle(base + 2 * r.a + 1, base + 2 * r.b + 1, base + 2 * r.c + 1));
      fTriangleDomains.AddElem(static_cast<int32>(fRightDomain));
    } else {
      const Triangle& f = counterClockwise == left ? reversed : t;
      fTriangles.AddElem(Triangle(base + f.a, base + f.b, base + f.c));
      fTriangleDomains.AddElem(static_cast<int32>(fLeftDomain));
    }
  }
}

void Wall::AddPolygonToTessellation(const FlatPolygon& outline, int32 segment, float leftHeight, float rightHeight,
                                    const TMCArray<float>& cuts) {
  const uint32 m = outline.points.GetElemCount();
  if (m < 3) return;
  const float chord = GetStraightLength();
  const float floorLeft = GetFloorThickness(0);
  const float floorRight = GetFloorThickness(1);
  const float thickness = GetEffectiveThickness();
  const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
  const float length = fData ? fData->GetUVLength() : kDefaultUVLength;
  const bool continuous = fData && fData->fUVMode != 0;

  struct EdgePoint {
    TVector3 fLeft;
    TVector3 fRight;
    TVector2 fLeftUV;
    TVector2 fRightUV;
    TVector2 fTangent;
  };
  TMCClassArray<EdgePoint> points(m);
  float along = 0;
  for (uint32 k = 0; k < m; ++k) {
    const TVector2 p = outline.points[k];
    const ThickCircleArc::PosAround at = fArc.GetPosAroundArc(p.x / chord, segment, true);
    EdgePoint& e = points[k];
    e.fTangent = TVector2(-at.fNormal.y, at.fNormal.x);
    e.fLeft = TVector3(at.fLeft.x, at.fLeft.y, elevation + ClampHeight(p.y, floorLeft, leftHeight));
    e.fRight = TVector3(at.fRight.x, at.fRight.y, elevation + ClampHeight(p.y, floorRight, rightHeight));
    if (continuous) {
      if (k > 0) along += (p - outline.points[k - 1]).GetLength();
      e.fLeftUV = TVector2(-(fEdgeU + along), elevation) / length;
      e.fRightUV = TVector2(-(fEdgeU + along), elevation + thickness) / length;
    } else {
      e.fLeftUV = TVector2(at.fLeftU, elevation + floorLeft) / length;
      e.fRightUV = TVector2(at.fRightU, elevation + floorRight + thickness) / length;
    }
  }
  if (continuous) fEdgeU += along;

  const int32 domain = static_cast<int32>(fBorderDomain);
  for (uint32 k = 0; k < m; ++k) {
    const uint32 j = (k + m - 1) % m;
    const TVector2 p = outline.points[j];
    const TVector2 q = outline.points[k];
    if (OnACut(p, q, cuts)) continue;
    const float span = (q - p).GetLength();
    const float f = span > 0 ? (q.x - p.x) / span : 0.0f;
    const float g = span > 0 ? (p.y - q.y) / span : 1.0f;
    const EdgePoint& a = points[j];
    const EdgePoint& b = points[k];
    const TVector3 normal(g * b.fTangent.x, g * b.fTangent.y, f);
    const int32 first = static_cast<int32>(fVertices.GetElemCount());
    fVertices.AddElem(Vertex(a.fLeft, normal, a.fLeftUV));
    fVertices.AddElem(Vertex(a.fRight, normal, a.fRightUV));
    fVertices.AddElem(Vertex(b.fLeft, normal, b.fLeftUV));
    fVertices.AddElem(Vertex(b.fRight, normal, b.fRightUV));
    fTriangles.AddElem(Triangle(first, first + 1, first + 2));
    fTriangleDomains.AddElem(domain);
    fTriangles.AddElem(Triangle(first + 3, first + 2, first + 1));
    fTriangleDomains.AddElem(domain);
  }
}
