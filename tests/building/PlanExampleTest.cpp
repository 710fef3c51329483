#include <gtest/gtest.h>

#include "building/PlanFixture.h"

namespace {

using PlanExampleTest = PlanFixture;

TEST_F(PlanExampleTest, WalledYardShowsItsJunctionColumns) {
  ASSERT_EQ(ReadExample("walls.scene"), MC_S_OK);
  ASSERT_EQ(fBuilding->GetLevelCount(), 2u);
  EXPECT_EQ(fBuilding->GetLevel(0)->GetPlan().GetWalls().GetElemCount(), 8u);

  TMCCountedPtr<FacetMesh> mesh;
  ASSERT_EQ(fBuilding->GetFacetMesh(0, &mesh, 0), MC_S_OK);
  uint32 wallFacets = 0;
  uint32 wallVertices = 0;
  for (uint32 l = 0; l < fBuilding->GetLevelCount(); ++l) {
    for (Wall* wall : fBuilding->GetLevel(l)->GetPlan().GetWalls()) {
      TMCCountedPtr<FacetMesh> part;
      EXPECT_TRUE(wall->GetWallFacetMesh(&part, 0, 0));
      wallFacets += part->GetFacetCount();
      wallVertices += part->GetVertexCount();
    }
  }
  // Besides the walls: caps of the three-way corner of equal walls, caps and sides of
  // the two tees of unequal walls, of the cross upstairs.
  EXPECT_EQ(mesh->GetFacetCount(), wallFacets + 6u + 12u + 12u + 16u);
  EXPECT_EQ(mesh->GetVertexCount(), wallVertices + 8u + 20u + 20u + 26u);
  for (uint32 i = 0; i < mesh->GetFacetCount(); ++i) {
    const TIndex3 f = mesh->fFacets[i];
    const TVector3 a = mesh->fVertices[f.a];
    const TVector3 winding = CrossProduct(mesh->fVertices[f.b] - a, mesh->fVertices[f.c] - a);
    EXPECT_GT(DotProduct(winding, mesh->fNormals[f.a]), 0) << i;
  }
}

}  // namespace
