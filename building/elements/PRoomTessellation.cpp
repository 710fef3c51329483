#include <algorithm>

#include "building/elements/PFacetColor.h"
#include "building/elements/PMeshCleanup.h"
#include "building/elements/PRoofCutter.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/kernels/PBooleanPolygon.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PConstrPoint.h"
#include "building/primitive/PPoint.h"

namespace {

// Slabs at or below this thickness are one face without edges.
constexpr float kTinyExtent = 1.0f / 16384;
// The floor's top rim and the ceiling's bottom rim are set back this far into the slab:
// where a slab runs under an exterior wall to its outer face, its edge faces lie in the
// plane of that face and would fight it for the same pixels; tilted back, they stay behind
// it but for a hairline at the slab's outer rim.
constexpr float kRimShift = -0.01f;

int32 RoomCount(const Wall* wall) { return (wall->GetRoom(0) ? 1 : 0) + (wall->GetRoom(1) ? 1 : 0); }

// Twice the signed area of a flat triangle; positive when it turns counter-clockwise
// seen from above.
float TurnOf(const FlatMesh& mesh, const Triangle& t) {
  const TVector2 p = mesh.points[t.a];
  const TVector2 q = mesh.points[t.b];
  const TVector2 r = mesh.points[t.c];
  return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// The unit left-hand normal of the edge from a to b; zero for an edge without length.
TVector2 EdgeNormal(const TVector2& a, const TVector2& b) {
  const float length = (b - a).GetLength();
  const TVector2 n(a.y - b.y, b.x - a.x);
  return length > 0 ? n / length : n;
}

FlatPolygon OutlineOf(const SubObject& object) {
  FlatPolygon polygon;
  for (const OutlinePoint* point : object.GetOutline()) polygon.points.AddElem(point->GetPosition());
  return polygon;
}

}  // namespace

void Room::ValidateTessellation() {
  if (HasFlag(kRoomMeshValidFlag)) return;
  // Set first, so that what the rebuild asks of the elements around returns at once.
  SetFlag(kRoomMeshValidFlag);
  try {
    RebuildTessellation();
  } catch (...) {
    EmptyTessellation();
    ClearFlag(kRoomMeshValidFlag);
    throw;
  }
}

const TBBox3D& Room::GetBoundingBox() {
  ValidateTessellation();
  return fBBox;
}

void Room::EmptyTessellation() {
  fTriangles.SetElemCount(0);
  fVertices.SetElemCount(0);
  fFloorVertexCount = 0;
  fFloorTriangleCount = 0;
  fFlatMesh.points.SetElemCount(0);
  fFlatMesh.triangles.SetElemCount(0);
  fBBox.SetEmpty();
}

void Room::RebuildTessellation() {
  EmptyTessellation();
  fUVFrame.SetEmpty();
  if (fData && fData->fUVMode == 1 && fLevel) fLevel->GetFrameBoundingBox(fUVFrame, 1, 0);
  FlatPolygon outline;
  BuildInnerOutline(outline);
  BuildFlatTessellation(outline);
  TMCClassArray<FlatPolygon> floorHoles;
  CollectFloorHoles(floorHoles);
  TMCClassArray<FlatPolygon> ceilingHoles;
  CollectCeilingHoles(ceilingHoles);
  TessellatFloor(outline, floorHoles);
  fFloorVertexCount = fVertices.GetElemCount();
  fFloorTriangleCount = fTriangles.GetElemCount();
  TessellatCeiling(outline, ceilingHoles);
  // The box is taken from what the cut under the roofs leaves.
  if (fLevel) fLevel->GetPlan().CutRoomWithRoofs(this);
  RemoveDegenerateTriangles(fTriangles, fVertices, nullptr, &fFloorTriangleCount, &fFloorVertexCount);
  for (const Vertex& v : fVertices) fBBox.AddPoint(v.fPosition);
}

void Room::CutGeometry(const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax) {
  CutMeshUnderRoofs(fTriangles, fVertices, nullptr, fFloorTriangleCount, roofTriangles, zMin, zMax);
}

void Room::CollectFloorHoles(TMCClassArray<FlatPolygon>& holes) {
  Level* below = fLevel ? fLevel->GetBelow() : nullptr;
  if (!below) return;
  // A stairway from the storey below comes up through the floor of the room that holds
  // its centre, whatever its outline overlaps.
  TMCCountedPtrArray<RoomSubObject> objects;
  below->GetPlan().GetRoomObjectList(objects);
  for (RoomSubObject* object : objects) {
    if (!object->HasUsableOutline()) continue;
    if (PointIsInTriangleArray(object->GetCenter2D(), fFlatMesh.triangles, fFlatMesh.points))
      holes.AddElem(OutlineOf(*object));
  }
}

void Room::CollectCeilingHoles(TMCClassArray<FlatPolygon>& holes) const {
  for (const RoomSubObject* object : fObjects)
    if (object->HasUsableOutline()) holes.AddElem(OutlineOf(*object));
}

void Room::BuildInnerOutline(FlatPolygon& outline) {
  outline.points.SetElemCount(0);
  outline.hole = false;
  const uint32 n = fPath.GetElemCount();
  for (uint32 i = 0; i < n; ++i) {
    Wall* wall = GetPathWall(i);
    if (!wall) continue;
    Wall* next = GetPathWall((i + 1) % n);
    const int32 rooms = RoomCount(wall);
    const int32 nextRooms = next ? RoomCount(next) : 0;
    // Whether the point where this wall meets the next one is this wall's to give: where
    // the two contributions do not meet at one corner, both ends belong to the outline.
    bool last = false;
    if (rooms != nextRooms)
      last = wall->GetEffectiveThickness() > 0;
    else if (rooms == 1)
      last = fPath[(i + 1) % n]->GetWallCount() > 2;

    TMCClassArray<TVector2> centre;
    const TMCClassArray<TVector2>* contribution = &centre;
    if (rooms == 2) {
      for (const ConstrPoint* point : wall->GetWallConstructionPoints()) centre.AddElem(point->Position());
    } else {
      // The face away from this room: a floor runs under its exterior walls.
      contribution = wall->GetRoom(0) == this ? &wall->GetRightPositions() : &wall->GetLeftPositions();
    }
    const uint32 m = contribution->GetElemCount();
    const uint32 taken = last ? m : (m > 0 ? m - 1 : 0);
    const bool forward = wall->GetStartPoint() == fPath[i];
    for (uint32 k = 0; k < taken; ++k) outline.points.AddElem((*contribution)[forward ? k : m - 1 - k]);
  }
}

void Room::BuildFlatTessellation(const FlatPolygon& outline) {
  fFlatMesh.points.SetElemCount(0);
  fFlatMesh.triangles.SetElemCount(0);
  BooleanPolygon polygons;
  polygons.AddPolygon(outline);
  TMCClassArray<FlatPolygon> contours;
  polygons.GetPolygons(contours, true, fFlatMesh);
}

void Room::TessellatFloor(const FlatPolygon& outline, const TMCClassArray<FlatPolygon>& holes) {
  const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
  AddSlab(outline, holes, elevation, GetEffectiveFloorThickness(), false);
}

void Room::TessellatCeiling(const FlatPolygon& outline, const TMCClassArray<FlatPolygon>& holes) {
  if (HasFlag(kRoomNoCeilingFlag)) return;
  const float elevation = fLevel ? fLevel->GetElevation() : 0.0f;
  AddSlab(outline, holes, elevation + GetRoomHeight(), GetEffectiveCeilingThickness(), true);
}

void Room::AddSlab(const FlatPolygon& outline, const TMCClassArray<FlatPolygon>& holes, float zFace,
                   float thickness, bool ceiling) {
  BooleanPolygon polygons;
  polygons.AddPolygon(outline);
  for (const FlatPolygon& hole : holes) {
    FlatPolygon subtracted = hole;
    subtracted.hole = true;
    polygons.AddPolygon(subtracted);
  }
  TMCClassArray<FlatPolygon> contours;
  FlatMesh mesh;
  polygons.GetPolygons(contours, true, mesh);

  // The floor's first face is its underside, the ceiling's its top.
  const bool firstDown = !ceiling;
  const bool thick = thickness > kTinyExtent;
  const float zOther = ceiling ? zFace - thickness : zFace + thickness;
  const TVector3 firstNormal(0, 0, firstDown ? -1.0f : 1.0f);
  const int32 stride = thick ? 2 : 1;
  const int32 base = static_cast<int32>(fVertices.GetElemCount());
  fVertices.Reserve(fVertices.GetElemCount() + mesh.points.GetElemCount() * static_cast<uint32>(stride));
  for (const TVector2& p : mesh.points) {
    fVertices.AddElem(Vertex(TVector3(p.x, p.y, zFace), firstNormal, ComputeUV(p, firstDown)));
    if (thick) fVertices.AddElem(Vertex(TVector3(p.x, p.y, zOther), -firstNormal, ComputeUV(p, !firstDown)));
  }
  for (const Triangle& t : mesh.triangles) {
    // A face that looks down turns clockwise seen from above, one that looks up the other
    // way; the triangulation's own turn is read per triangle.
    const Triangle reversed(t.c, t.b, t.a);
    const Triangle& down = TurnOf(mesh, t) > 0 ? reversed : t;
    const Triangle& up = TurnOf(mesh, t) > 0 ? t : reversed;
    const Triangle& first = firstDown ? down : up;
    const Triangle& second = firstDown ? up : down;
    fTriangles.AddElem(Triangle(base + stride * first.a, base + stride * first.b, base + stride * first.c));
    if (thick)
      fTriangles.AddElem(
          Triangle(base + stride * second.a + 1, base + stride * second.b + 1, base + stride * second.c + 1));
  }

  float& edgeU = ceiling ? fCeilingEdgeU : fFloorEdgeU;
  edgeU = fChain ? (ceiling ? fChain->fCeilingEdgeU : fChain->fFloorEdgeU) : 0.0f;
  if (!thick) return;
  const float bottom = std::min(zFace, zOther);
  const float top = std::max(zFace, zOther);
  for (const FlatPolygon& contour : contours)
    AddVerticalPolygonToTessellation(contour, bottom, top, ceiling ? kRimShift : 0.0f, ceiling ? 0.0f : kRimShift,
                                     ceiling);
}

void Room::AddVerticalPolygonToTessellation(const FlatPolygon& contour, float zBottom, float zTop, float bottomShift,
                                            float topShift, bool ceiling) {
  const uint32 m = contour.points.GetElemCount();
  if (m < 3) return;
  float& running = ceiling ? fCeilingEdgeU : fFloorEdgeU;
  const float length = fData ? fData->GetUVLength() : kDefaultUVLength;
  const bool continuous = fData && fData->fUVMode != 0;
  const float h = zTop - zBottom;
  const TMCClassArray<TVector2>& p = contour.points;
  // The unit normal of the edge from point k to point k + 1: the contours run with the
  // slab on their right, so it points away from the slab.
  TMCClassArray<TVector2> normals(m);
  for (uint32 k = 0; k < m; ++k) normals[k] = EdgeNormal(p[k], p[(k + 1) % m]);

  fVertices.Reserve(fVertices.GetElemCount() + 4 * m);
  fTriangles.Reserve(fTriangles.GetElemCount() + 2 * m);
  for (uint32 e = 0; e < m; ++e) {
    const uint32 ia = (m - 2 + e) % m;
    const uint32 ib = (ia + 1) % m;
    const TVector2 a = p[ia];
    const TVector2 b = p[ib];
    const float l = (b - a).GetLength();
    const TVector2 n = normals[ia];
    const TVector3 normal(n.x, n.y, 0);
    // Each rim point moves along the mean of the normals of the two edges meeting there.
    const TVector2 atA = (normals[(ia + m - 1) % m] + n) * 0.5f;
    const TVector2 atB = (n + normals[ib]) * 0.5f;
    TVector2 uvA0, uvB0, uvA1, uvB1;
    if (continuous) {
      uvA0 = TVector2(-running / length, zBottom / length);
      uvB0 = TVector2(-(running + l) / length, zBottom / length);
      uvA1 = TVector2(-running / length, zTop / length);
      uvB1 = TVector2(-(running + l) / length, zTop / length);
      running += l;
    } else {
      uvA0 = TVector2(a.x / length, a.y / length);
      uvB0 = TVector2(b.x / length, b.y / length);
      uvA1 = TVector2((a.x + h) / length, a.y / length);
      uvB1 = TVector2((b.x + h) / length, b.y / length);
    }
    const TVector2 a0 = a + atA * bottomShift;
    const TVector2 b0 = b + atB * bottomShift;
    const TVector2 a1 = a + atA * topShift;
    const TVector2 b1 = b + atB * topShift;
    const int32 first = static_cast<int32>(fVertices.GetElemCount());
    fVertices.AddElem(Vertex(TVector3(a0.x, a0.y, zBottom), normal, uvA0));
    fVertices.AddElem(Vertex(TVector3(b0.x, b0.y, zBottom), normal, uvB0));
    fVertices.AddElem(Vertex(TVector3(a1.x, a1.y, zTop), normal, uvA1));
    fVertices.AddElem(Vertex(TVector3(b1.x, b1.y, zTop), normal, uvB1));
    // Wound so that each quad faces along its normal, away from the slab.
    fTriangles.AddElem(Triangle(first + 3, first + 1, first));
    fTriangles.AddElem(Triangle(first, first + 2, first + 3));
  }
}

TVector2 Room::ComputeUV(const TVector2& p, bool down) const {
  const float length = fData ? fData->GetUVLength() : kDefaultUVLength;
  const float scale = 1.0f / length;
  if (!fData || fData->fUVMode != 1) return p * scale;
  double cx = 0, cy = 0, width = 0, depth = 0;
  if (!fUVFrame.IsEmpty()) {
    cx = (static_cast<double>(fUVFrame.fMin.x) + fUVFrame.fMax.x) / 2;
    cy = (static_cast<double>(fUVFrame.fMin.y) + fUVFrame.fMax.y) / 2;
    width = static_cast<double>(fUVFrame.fMax.x) - fUVFrame.fMin.x;
    depth = static_cast<double>(fUVFrame.fMax.y) - fUVFrame.fMin.y;
  }
  const double u = (p.x - cx) + width * (down ? 1.5 : 0.5);
  const double v = (p.y - cy) + depth * 0.5 + fUnfoldV;
  return TVector2(static_cast<float>(u) * scale, static_cast<float>(v) * scale);
}

bool Room::GetRoomFacetMesh(FacetMesh** out, uint32, int32 options) {
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  ValidateTessellation();
  const bool floorOnly = (options & (kMeshNotAllLevels | kMeshActiveLevelOnly)) != 0;
  const uint32 vertices = floorOnly ? fFloorVertexCount : fVertices.GetElemCount();
  const uint32 facets = floorOnly ? fFloorTriangleCount : fTriangles.GetElemCount();
  const bool filled = facets > 0;
  if (filled) {
    mesh->fFacets.Reserve(facets);
    mesh->fDomains.Reserve(facets);
    AddMeshVertices(*mesh, fVertices, vertices);
    for (uint32 i = 0; i < facets; ++i) {
      const Triangle& t = fTriangles[i];
      mesh->fFacets.AddElem({static_cast<uint32>(t.a), static_cast<uint32>(t.b), static_cast<uint32>(t.c)});
      mesh->fDomains.AddElem(static_cast<uint32>(i < fFloorTriangleCount ? fFloorDomain : fCeilingDomain));
    }
    if (!(options & kMeshForRendering) && fData) {
      const EDisplayColor which = FacetColor(kRoomFacets, GetFlags(), options);
      AddFacetColors(*mesh, fData->fColors[which], fTriangles, facets, fVertices, options & kMeshFlatShading);
    }
  }
  if (*out) (*out)->Release();
  *out = mesh.Detach();
  return filled;
}
