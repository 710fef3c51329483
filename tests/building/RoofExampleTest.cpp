/*
 * Loads the example scene of roofs and checks each roof's facets and winding, then that the
 * building's mesh holds just the sum of the roofs' facets and the walls' triangles.
 */
#include <gtest/gtest.h>

#include "building/RoofFixture.h"

namespace {

using RoofExampleTest = PlanFixture;

TEST_F(RoofExampleTest, RoofTypesSceneShowsEveryRoofWoundLikeItsNormals) {
  ASSERT_EQ(ReadExample("roofs.scene"), MC_S_OK);
  const TMCCountedPtrArray<Roof>& roofs = fBuilding->GetLevel(0)->GetPlan().GetRoofs();
  // Each of the ten types on a rectangle and on an L.
  ASSERT_EQ(roofs.GetElemCount(), 20u);
  uint32 roofFacets = 0;
  uint32 rims = 0;
  for (Roof* roof : roofs) {
    TMCCountedPtr<FacetMesh> part;
    EXPECT_TRUE(roof->GetRoofFacetMesh(&part, 0, 0));
    roofFacets += part->GetFacetCount();
    if (roof->HasFlag(kRoofNoSlopeFlag)) ++rims;
    ExpectWindingFollowsNormals(roof);
  }
  // The rim type stands once on the rectangle and once on the L, and it alone carries the flag.
  EXPECT_EQ(rims, 2u);
  TMCCountedPtr<FacetMesh> mesh;
  ASSERT_EQ(fBuilding->GetFacetMesh(0, &mesh), MC_S_OK);
  uint32 walls = 0;
  for (Wall* wall : fBuilding->GetLevel(0)->GetPlan().GetWalls()) {
    wall->ValidateTessellation();
    walls += wall->GetTriangles().GetElemCount();
  }
  EXPECT_EQ(mesh->GetFacetCount(), walls + roofFacets);
}

}  // namespace
