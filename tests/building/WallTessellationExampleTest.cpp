#include <gtest/gtest.h>

#include "building/PlanFixture.h"

namespace {

using WallTessellationExampleTest = PlanFixture;

TEST_F(WallTessellationExampleTest, CastleShowsEveryWallWoundLikeItsNormals) {
  ASSERT_EQ(ReadExample("castle.scene"), MC_S_OK);
  const TMCCountedPtrArray<Wall>& walls = fBuilding->GetLevel(0)->GetPlan().GetWalls();
  ASSERT_EQ(walls.GetElemCount(), 9u);
  uint32 crenellated = 0;
  for (Wall* wall : walls) {
    TMCCountedPtr<FacetMesh> part;
    EXPECT_TRUE(wall->GetWallFacetMesh(&part, 0, 0));
    if (wall->GetWallWithCrenel()) ++crenellated;
  }
  EXPECT_EQ(crenellated, 7u);

  TMCCountedPtr<FacetMesh> mesh;
  ASSERT_EQ(fBuilding->GetFacetMesh(0, &mesh, 0), MC_S_OK);
  ASSERT_EQ(mesh->fNormals.GetElemCount(), mesh->GetVertexCount());
  ASSERT_EQ(mesh->fUV.GetElemCount(), mesh->GetVertexCount());
  for (uint32 i = 0; i < mesh->GetFacetCount(); ++i) {
    const TIndex3 f = mesh->fFacets[i];
    const TVector3 a = mesh->fVertices[f.a];
    const TVector3 winding = CrossProduct(mesh->fVertices[f.b] - a, mesh->fVertices[f.c] - a);
    if (winding.GetLength() < 1e-6f) continue;
    EXPECT_GT(DotProduct(winding, mesh->fNormals[f.a]), 0) << i;
  }
}

}  // namespace
