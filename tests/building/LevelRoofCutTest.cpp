// The level's roofs trim the walls and room ceilings below them: what the level meshes never
// rises through a roof's underside, and a roof that comes or goes shows in the next mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "building/RoomFixture.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofUndersides.h"
#include "building/elements/PRoom.h"

namespace {

class LevelRoofCutTest : public RoomFixture {
 protected:
  // A 10 x 6 room whose walls rise to 6, well into a roof laid from 3 to 7.
  Room* TallRoom() {
    const std::vector<TVector2> corners{{0, 0}, {10, 0}, {10, 6}, {0, 6}};
    Room* room = RoomInside(corners);
    for (Wall* wall : GetPlan().GetWalls()) wall->SetWallHeight(6);
    return room;
  }
  Roof* RoofOver(ERoofType type) {
    TMCCountedPtrArray<VPoint> outline = PathThrough({{0, 0}, {0, 6}, {10, 6}, {10, 0}});
    return fLevel->MakeRoof(outline, type);
  }

  // The lowest underside above (x, y), if any triangle covers it in plan.
  static std::optional<double> UndersideAt(const RoofUndersides& roofs, double x, double y) {
    std::optional<double> lowest;
    for (const TriangleVertices& t : roofs.fTriangles) {
      const TVector3d& a = t.fCorners[0];
      const TVector3d& b = t.fCorners[1];
      const TVector3d& c = t.fCorners[2];
      const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (std::fabs(det) < 1e-12) continue;
      const double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
      const double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
      constexpr double kSlack = 1e-6;
      if (u < -kSlack || v < -kSlack || u + v > 1 + kSlack) continue;
      const double z = a.z + u * (b.z - a.z) + v * (c.z - a.z);
      if (!lowest || z < *lowest) lowest = z;
    }
    return lowest;
  }

  // Every vertex that a triangle uses lies on or under the underside above it.
  void ExpectUnderTheRoofs(const TMCClassArray<Triangle>& triangles, const TMCClassArray<Vertex>& vertices,
                           uint32 first, const char* what) {
    RoofUndersides roofs;
    GetPlan().GetRoofUndersides(roofs);
    for (uint32 i = first; i < triangles.GetElemCount(); ++i) {
      for (const int32 corner : {triangles[i].a, triangles[i].b, triangles[i].c}) {
        const TVector3& p = vertices[corner].fPosition;
        const std::optional<double> underside = UndersideAt(roofs, p.x, p.y);
        if (underside) {
          EXPECT_LE(p.z, *underside + 1e-3) << what << " triangle " << i;
        }
      }
    }
  }

  static float HighestUsed(const TMCClassArray<Triangle>& triangles, const TMCClassArray<Vertex>& vertices,
                           uint32 first = 0) {
    float top = -std::numeric_limits<float>::infinity();
    for (uint32 i = first; i < triangles.GetElemCount(); ++i)
      for (const int32 corner : {triangles[i].a, triangles[i].b, triangles[i].c})
        top = std::max(top, vertices[corner].fPosition.z);
    return top;
  }
};

class WallsAndCeilingsUnderARoof : public LevelRoofCutTest, public testing::WithParamInterface<ERoofType> {};

TEST_P(WallsAndCeilingsUnderARoof, StayUnderItsUnderside) {
  Room* room = TallRoom();
  ASSERT_NE(room, nullptr);
  room->ValidateTessellation();
  const uint32 floorTriangles = room->GetFloorTriangleCount();
  ASSERT_NE(RoofOver(GetParam()), nullptr);
  // Every type slopes down to the two long sides; gable ends may keep their full height.
  int lowered = 0;
  for (Wall* wall : GetPlan().GetWalls()) {
    wall->ValidateTessellation();
    ExpectUnderTheRoofs(wall->GetTriangles(), wall->GetVertices(), 0, "wall");
    if (HighestUsed(wall->GetTriangles(), wall->GetVertices()) < 6.0f) ++lowered;
    ExpectWindingFollowsNormals(wall);
  }
  EXPECT_GE(lowered, 2);
  room->ValidateTessellation();
  EXPECT_EQ(room->GetFloorTriangleCount(), floorTriangles);
  ExpectUnderTheRoofs(room->GetTriangles(), room->GetVertices(), room->GetFloorTriangleCount(), "ceiling");
  // The ceiling keeps the part below the roof: it still reaches above the roof base.
  EXPECT_GT(HighestUsed(room->GetTriangles(), room->GetVertices(), room->GetFloorTriangleCount()), 3.5f);
}

INSTANTIATE_TEST_SUITE_P(RoofTypes, WallsAndCeilingsUnderARoof, testing::Values(kHipRoof, kGableXRoof, kGableYRoof));

TEST_F(LevelRoofCutTest, ARoofThatComesOrGoesShowsInTheNextMesh) {
  TallRoom();
  Wall* wall = GetPlan().GetWalls()[0];
  wall->ValidateTessellation();
  EXPECT_FLOAT_EQ(HighestUsed(wall->GetTriangles(), wall->GetVertices()), 6.0f);
  Roof* roof = RoofOver(kHipRoof);
  ASSERT_NE(roof, nullptr);
  wall->ValidateTessellation();
  EXPECT_LT(HighestUsed(wall->GetTriangles(), wall->GetVertices()), 6.0f);
  roof->DeleteRoof();
  wall->ValidateTessellation();
  EXPECT_FLOAT_EQ(HighestUsed(wall->GetTriangles(), wall->GetVertices()), 6.0f);
}

TEST_F(LevelRoofCutTest, ALevelWithoutRoofsLeavesTheCeilingWhole) {
  Room* room = TallRoom();
  room->ValidateTessellation();
  EXPECT_FLOAT_EQ(HighestUsed(room->GetTriangles(), room->GetVertices(), room->GetFloorTriangleCount()), 6.0f);
}

TEST_F(LevelRoofCutTest, AtticExampleKeepsItsWallsAndCeilingsUnderTheRoofs) {
  ASSERT_EQ(ReadExample("attic.scene"), MC_S_OK);
  fLevel = fBuilding->GetLevel(0);
  ASSERT_EQ(GetPlan().GetRoofs().GetElemCount(), 2u);
  for (Wall* wall : GetPlan().GetWalls()) {
    wall->ValidateTessellation();
    ExpectUnderTheRoofs(wall->GetTriangles(), wall->GetVertices(), 0, "wall");
  }
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 3u);
  for (Room* room : GetPlan().GetRooms()) {
    room->ValidateTessellation();
    ExpectUnderTheRoofs(room->GetTriangles(), room->GetVertices(), room->GetFloorTriangleCount(), "ceiling");
  }
  TMCCountedPtr<FacetMesh> mesh;
  ASSERT_EQ(fBuilding->GetFacetMesh(0, &mesh, 0), MC_S_OK);
  ExpectWindingFollowsNormals(*mesh);
}

}  // namespace
