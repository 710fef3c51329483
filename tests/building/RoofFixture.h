#pragma once
// A building with its initial level on which tests lay roofs over outlines of plan points.

#include <initializer_list>
#include <utility>

#include "building/PlanFixture.h"
#include "building/elements/PRoof.h"

class RoofFixture : public PlanFixture {
 protected:
  // Plan points at the given corners, in order.
  TMCCountedPtrArray<VPoint> Outline(std::initializer_list<std::pair<float, float>> corners) {
    TMCCountedPtrArray<VPoint> outline;
    for (const auto& [x, y] : corners) outline.AddElem(Point(x, y));
    return outline;
  }
  Roof* MakeRoof(std::initializer_list<std::pair<float, float>> corners, ERoofType type) {
    return fLevel->MakeRoof(Outline(corners), type);
  }
  // The rectangle (0, 0) to (10, 6), clockwise.
  Roof* Rectangle(ERoofType type) { return MakeRoof({{0, 0}, {0, 6}, {10, 6}, {10, 0}}, type); }
  // An L of two arms 4 wide, 10 along x and 8 along y, counter-clockwise.
  Roof* LShape(ERoofType type) { return MakeRoof({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 8}, {0, 8}}, type); }
  // A profile point appended to one of the roof's profile lists.
  ProfilePoint* AddProfilePoint(Roof* roof, EProfileList list, float x, float y) {
    TMCCountedPtr<ProfilePoint> point;
    ProfilePoint::CreateProfilePoint(&point, &Data(), TVector2(x, y), roof, RoofProfile::IsRidgeList(list),
                                     RoofProfile::IsOutsideList(list));
    roof->GetProfile().GetList(list).AddElem(point);
    return point;
  }
  // The eave and spine points of section i.
  static RoofPoint* Eave(Roof* roof, uint32 i) { return roof->GetZone().GetSections()[i].fBottom; }
  static RoofPoint* Spine(Roof* roof, uint32 i) { return roof->GetZone().GetSections()[i].fTop; }
};

// Every triangle of the roof's mesh with an area turns so that its geometric normal agrees
// with the normals of its three corners.
inline void ExpectWindingFollowsNormals(Roof* roof) {
  TMCCountedPtr<FacetMesh> mesh;
  roof->GetRoofFacetMesh(&mesh, 0, 0);
  for (uint32 i = 0; i < mesh->GetFacetCount(); ++i) {
    const TIndex3 f = mesh->fFacets[i];
    const TVector3 a = mesh->fVertices[f.a];
    const TVector3 winding = CrossProduct(mesh->fVertices[f.b] - a, mesh->fVertices[f.c] - a);
    if (winding.GetLength() < 1e-6f) continue;
    for (const uint32 corner : {f.a, f.b, f.c})
      EXPECT_GT(DotProduct(winding, mesh->fNormals[corner]), 0) << "triangle " << i << " domain " << mesh->fDomains[i];
  }
}
