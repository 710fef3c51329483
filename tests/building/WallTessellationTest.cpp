#include <gtest/gtest.h>

#include <cmath>

#include "building/PlanFixture.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PConstrPoint.h"

namespace {

class WallTessellationTest : public PlanFixture {
 protected:
  Wall* Straight(float x0, float y0, float x1, float y1) { return WallTo(Point(x0, y0), x1, y1); }

  // The face vertices come first: as many as the face triangles use.
  static uint32 FaceVertexCount(Wall* wall, uint32 borderDomain) {
    uint32 count = 0;
    const TMCClassArray<Triangle>& triangles = wall->GetTriangles();
    for (uint32 i = 0; i < triangles.GetElemCount(); ++i)
      if (static_cast<uint32>(wall->GetTriangleDomains()[i]) != borderDomain)
        count = std::max<uint32>(count, std::max({triangles[i].a, triangles[i].b, triangles[i].c}) + 1);
    return count;
  }
};

bool Near3(const TVector3& a, const TVector3& b, float tolerance = 1e-4f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

TEST_F(WallTessellationTest, StraightWallHasTwoFacesAndFourEdgeFaces) {
  Wall* wall = Straight(0, 0, 4, 0);
  wall->SetDomains(2, 3, 4);
  wall->ValidateTessellation();
  EXPECT_TRUE(wall->HasFlag(kWallMeshValidFlag));
  ASSERT_EQ(wall->GetVertices().GetElemCount(), 4u + 4u + 16u);
  ASSERT_EQ(wall->GetTriangles().GetElemCount(), 12u);
  const float lambda = Data().GetUVLength();
  // Left at +y (the chord runs along +x, its right side is -y), left vertices at even indices.
  for (uint32 k = 0; k < 4; ++k) {
    const Vertex& left = wall->GetVertices()[2 * k];
    const Vertex& right = wall->GetVertices()[2 * k + 1];
    EXPECT_FLOAT_EQ(left.fPosition.y, 0.1f);
    EXPECT_FLOAT_EQ(right.fPosition.y, -0.1f);
    EXPECT_TRUE(Near3(left.fNormal, TVector3(0, 1, 0)));
    EXPECT_TRUE(Near3(right.fNormal, TVector3(0, -1, 0)));
    EXPECT_FLOAT_EQ(left.fPosition.x, right.fPosition.x);
    EXPECT_FLOAT_EQ(left.fUV.x, left.fPosition.x / lambda);
    EXPECT_FLOAT_EQ(left.fUV.y, left.fPosition.z / lambda);
    EXPECT_TRUE(left.fPosition.z == 0 || left.fPosition.z == 3.0f);
  }
  const TMCArray<int32>& domains = wall->GetTriangleDomains();
  for (uint32 i = 0; i < 4; ++i) EXPECT_EQ(domains[i], i % 2 == 0 ? 2 : 3) << i;
  for (uint32 i = 4; i < 12; ++i) EXPECT_EQ(domains[i], 4) << i;
  // The edge faces: top, bottom and both ends, each facing away from the wall.
  TVector3 sum;
  int ups = 0;
  for (uint32 v = 8; v < 24; ++v) {
    const TVector3& n = wall->GetVertices()[v].fNormal;
    sum += n;
    if (Near3(n, TVector3(0, 0, 1))) ++ups;
  }
  EXPECT_TRUE(Near3(sum, TVector3()));
  EXPECT_EQ(ups, 4);
  EXPECT_TRUE(Near3(wall->GetBoundingBox().fMin, TVector3(0, -0.1f, 0)));
  EXPECT_TRUE(Near3(wall->GetBoundingBox().fMax, TVector3(4, 0.1f, 3)));
  ExpectWindingFollowsNormals(wall);
}

TEST_F(WallTessellationTest, ConstructionPointsStandOnTheCentreLineAndTheEndsFollowTheirPoints) {
  for (const int32 count : {2, 5}) {
    Wall* wall = Straight(0, 10.0f * static_cast<float>(count), 4, 10.0f * static_cast<float>(count));
    wall->SetArcOffset(count > 2 ? 1.0f : 0.0f);
    wall->SetArcPointCount(count);
    const TMCPtrArray<ConstrPoint>& points = wall->GetWallConstructionPoints();
    ASSERT_EQ(points.GetElemCount(), static_cast<uint32>(count));
    const TMCClassArray<TVector2>& centre = wall->GetArc().fPoints;
    for (int32 i = 0; i < count; ++i) {
      const bool end = i == 0 || i == count - 1;
      EXPECT_EQ(dynamic_cast<PointConstrPoint*>(points[i]) != nullptr, end) << count << " " << i;
      EXPECT_TRUE(Near(points[i]->Position(), centre[i])) << count << " " << i;
    }
    // An end follows its point at once; the inner points wait for the next tessellation.
    wall->GetEndPoint()->SetPosition(TVector2(6, 1));
    EXPECT_TRUE(Near(points[count - 1]->Position(), TVector2(6, 1)));
  }
}

TEST_F(WallTessellationTest, FacePositionsFollowTheCentreLine) {
  Wall* wall = Straight(0, 0, 4, 0);
  ASSERT_EQ(wall->GetLeftPositions().GetElemCount(), 2u);
  EXPECT_TRUE(Near(wall->GetLeftPositions()[1], TVector2(4, 0.1f)));
  EXPECT_TRUE(Near(wall->GetRightPositions()[0], TVector2(0, -0.1f)));
}

struct CornerCase {
  const char* name;
  bool tee;
  // Along-extent of the first wall's left and right faces.
  float leftEnd;
  float rightEnd;
};

class WallCorners : public WallTessellationTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(WallCorners, FacesMeetAtTheJunctionCorners) {
  VPoint* start = Point(0, 0);
  VPoint* corner = Point(4, 0);
  Wall* first = Join(start, corner);
  Wall* turn = WallTo(corner, 4, 4);
  if (GetParam().tee) WallTo(corner, 8, 0);
  first->ValidateTessellation();
  turn->ValidateTessellation();
  ASSERT_EQ(turn->GetVertices().GetElemCount(), 24u);
  float leftEnd = 0;
  float rightEnd = 0;
  for (uint32 k = 0; k < 4; ++k) {
    leftEnd = std::max(leftEnd, first->GetVertices()[2 * k].fPosition.x);
    rightEnd = std::max(rightEnd, first->GetVertices()[2 * k + 1].fPosition.x);
  }
  EXPECT_NEAR(leftEnd, GetParam().leftEnd, 1e-4f);
  EXPECT_NEAR(rightEnd, GetParam().rightEnd, 1e-4f);
  // The wall turning off starts at the first wall's left face.
  float lowest = 10;
  for (uint32 k = 0; k < 8; ++k) lowest = std::min(lowest, turn->GetVertices()[k].fPosition.y);
  EXPECT_NEAR(lowest, GetParam().tee ? 0.1f : -0.1f, 1e-4f);
  for (Wall* wall : GetPlan().GetWalls()) ExpectWindingFollowsNormals(wall);
}

INSTANTIATE_TEST_SUITE_P(Junctions, WallCorners,
                         testing::Values(CornerCase{"LCorner", false, 3.9f, 4.1f},
                                         CornerCase{"TJunction", true, 3.9f, 4.0f}),
                         [](const testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

class ArchedWalls : public WallTessellationTest, public testing::WithParamInterface<float> {};

TEST_P(ArchedWalls, FaceNormalsPointOutOfTheirFaces) {
  Wall* wall = Straight(0, 0, 4, 0);
  wall->SetArcOffset(GetParam());
  wall->SetArcPointCount(9);
  wall->SetDomains(2, 3, 4);
  wall->ValidateTessellation();
  const uint32 faces = FaceVertexCount(wall, 4);
  ASSERT_GT(faces, 0u);
  const ThickCircleArc& arc = wall->GetArc();
  const float radius = std::fabs(arc.fRadius);
  for (uint32 k = 0; k + 1 < faces; k += 2) {
    const Vertex& left = wall->GetVertices()[k];
    const Vertex& right = wall->GetVertices()[k + 1];
    const TVector3 across = right.fPosition - left.fPosition;
    EXPECT_GT(DotProduct(right.fNormal, across), 0) << k;
    EXPECT_LT(DotProduct(left.fNormal, across), 0) << k;
    // The bulge's side is the outside of the circle.
    const bool rightOutside = GetParam() > 0;
    const TVector2 r(right.fPosition.x - arc.fCenter.x, right.fPosition.y - arc.fCenter.y);
    EXPECT_LE(std::fabs(r.GetLength() - (rightOutside ? radius + 0.1f : radius - 0.1f)), 0.03f) << k;
  }
  EXPECT_TRUE(Near(wall->GetLeftPositions()[4], TVector2(2, 0.1f - GetParam()), 2e-3f));
  ExpectWindingFollowsNormals(wall);
}

INSTANTIATE_TEST_SUITE_P(BulgeSides, ArchedWalls, testing::Values(1.0f, -1.0f),
                         [](const testing::TestParamInfo<float>& info) {
                           return std::string(info.param > 0 ? "Right" : "Left");
                         });

TEST_F(WallTessellationTest, ZeroThicknessEmitsOneFaceWoundLikeItsNormals) {
  for (const bool leftRoom : {false, true}) {
    Wall* wall = Straight(0, leftRoom ? 10.0f : 0.0f, 4, leftRoom ? 10.0f : 0.0f);
    wall->SetThickness(0);
    TMCCountedPtr<Room> room = LooseRoom();
    if (leftRoom) wall->SetRoom(0, room);
    // The mesh, not the layout alone, settles the default domains from the rooms.
    TMCCountedPtr<FacetMesh> mesh;
    wall->GetWallFacetMesh(&mesh, 0, 0);
    ASSERT_EQ(wall->GetVertices().GetElemCount(), 4u) << leftRoom;
    ASSERT_EQ(wall->GetTriangles().GetElemCount(), 2u);
    // With a room on the left the right face shows, still in the left domain.
    EXPECT_FLOAT_EQ(wall->GetVertices()[0].fNormal.y, leftRoom ? -1.0f : 1.0f);
    for (const int32 domain : wall->GetTriangleDomains()) EXPECT_EQ(domain, leftRoom ? 1 : 0);
    ExpectWindingFollowsNormals(wall);
  }
}

TEST_F(WallTessellationTest, FacesStandOnTheRoomFloorAndKeepTheirFlatTexture) {
  Data().fDefaultFloorThickness = 0.25f;
  Wall* wall = Straight(0, 0, 4, 0);
  TMCCountedPtr<Room> room = LooseRoom();
  wall->SetRoom(1, room);
  wall->ValidateTessellation();
  for (uint32 k = 0; k < 4; ++k) {
    const Vertex& left = wall->GetVertices()[2 * k];
    const Vertex& right = wall->GetVertices()[2 * k + 1];
    EXPECT_FLOAT_EQ(right.fPosition.z, right.fUV.y == 0 ? 0.25f : 3.0f);
    EXPECT_FLOAT_EQ(left.fPosition.z, left.fUV.y == 0 ? 0.0f : 3.0f);
  }
}

TEST_F(WallTessellationTest, ContinuousTextureLaysTheRightFaceAfterTheLeft) {
  Data().fUVMode = 1;
  fLevel->MoveFloorTo(2);
  Wall* wall = Straight(0, 0, 4, 0);
  wall->SetUnfold(nullptr, 10);
  wall->ValidateTessellation();
  const float lambda = Data().GetUVLength();
  for (uint32 k = 0; k < 4; ++k) {
    const Vertex& left = wall->GetVertices()[2 * k];
    const Vertex& right = wall->GetVertices()[2 * k + 1];
    EXPECT_FLOAT_EQ(left.fUV.x, (10 + left.fPosition.x) / lambda);
    EXPECT_FLOAT_EQ(right.fUV.x, (14 + right.fPosition.x) / lambda);
    EXPECT_FLOAT_EQ(right.fUV.y, right.fPosition.z / lambda);
  }
}

TEST_F(WallTessellationTest, EdgeTextureContinuesFromTheChainWall) {
  Data().fUVMode = 1;
  Wall* first = Straight(0, 0, 4, 0);
  Wall* second = Straight(0, 5, 4, 5);
  second->SetUnfold(first, 8);
  first->ValidateTessellation();
  // The outline's length along its points, without the closing edge.
  const float own = first->GetEdgeU();
  EXPECT_TRUE(own == 10.0f || own == 11.0f) << own;
  second->ValidateTessellation();
  EXPECT_FLOAT_EQ(second->GetEdgeU(), 2 * own);
}

TEST_F(WallTessellationTest, DeletedChainWallIsForgotten) {
  Wall* first = Straight(0, 0, 4, 0);
  Wall* second = Straight(0, 5, 4, 5);
  second->SetUnfold(first, 8);
  first->DeleteWall();
  EXPECT_EQ(second->GetChain(), nullptr);
  second->ValidateTessellation();
  EXPECT_FLOAT_EQ(second->GetEdgeU(), 0.0f);
}

TEST_F(WallTessellationTest, RoomChangeShowsInTheNextMesh) {
  Wall* wall = Straight(0, 0, 4, 0);
  TMCCountedPtr<FacetMesh> mesh;
  wall->GetWallFacetMesh(&mesh, 0, 0);
  EXPECT_EQ(mesh->fDomains[0], 0u);
  TMCCountedPtr<Room> room = LooseRoom();
  wall->SetRoom(0, room);
  wall->GetWallFacetMesh(&mesh, 0, 0);
  EXPECT_EQ(mesh->fDomains[0], 1u);
  EXPECT_EQ(mesh->fDomains[1], 0u);
}

struct DegenerateCase {
  const char* name;
  float height;
  float length;
};

class DegenerateWalls : public WallTessellationTest, public testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateWalls, HaveAValidEmptyMeshThatLeavesTheLevelBoxAlone) {
  Straight(10, 10, 14, 10);
  Wall* wall = Straight(20, 20, 20 + GetParam().length, 20);
  wall->SetWallHeight(GetParam().height);
  TMCCountedPtr<FacetMesh> mesh;
  EXPECT_FALSE(wall->GetWallFacetMesh(&mesh, 0, 0));
  EXPECT_EQ(mesh->GetFacetCount(), 0u);
  EXPECT_TRUE(wall->HasFlag(kWallMeshValidFlag));
  EXPECT_TRUE(wall->GetBoundingBox().IsEmpty());
  TBBox3D box;
  fLevel->GetBoundingBox(box, 1, 0);
  EXPECT_NEAR(box.fMin.x, 10, 0.2f);
  EXPECT_NEAR(box.fMin.y, 9.9f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Walls, DegenerateWalls,
                         testing::Values(DegenerateCase{"NoHeight", 0, 4}, DegenerateCase{"NoChord", 3, 1e-5f}),
                         [](const testing::TestParamInfo<DegenerateCase>& info) { return info.param.name; });

}  // namespace
