#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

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

// Each straight wall face of the house is shaded as what it looks at: a face looking into
// a room in the interior domain, a face looking out in the exterior one.
TEST_F(WallTessellationExampleTest, HouseFacesLookingIntoARoomAreInteriorAndTheOthersExterior) {
  ASSERT_EQ(ReadExample("house.scene"), MC_S_OK);
  std::map<std::string, uint32> faces;
  uint32 boundaryWalls = 0;
  for (uint32 l = 0; l < fBuilding->GetLevelCount(); ++l) {
    for (Wall* wall : fBuilding->GetLevel(l)->GetPlan().GetWalls()) {
      if (!wall->HasTwoEnds() || wall->GetArcOffset() != 0) continue;
      if ((wall->GetRoom(0) != nullptr) != (wall->GetRoom(1) != nullptr)) ++boundaryWalls;
      const TVector2 start = wall->GetStartPoint()->GetPosition();
      const TVector2 along = wall->GetStraightDirection(wall->GetStartPoint());
      const TVector3 left(-along.y, along.x, 0);
      TMCCountedPtr<FacetMesh> mesh;
      ASSERT_TRUE(wall->GetWallFacetMesh(&mesh, 0, 0));
      ASSERT_EQ(mesh->fDomains.GetElemCount(), mesh->GetFacetCount());
      for (uint32 i = 0; i < mesh->GetFacetCount(); ++i) {
        const TIndex3 f = mesh->fFacets[i];
        const TVector3 a = mesh->fVertices[f.a];
        TVector3 normal = CrossProduct(mesh->fVertices[f.b] - a, mesh->fVertices[f.c] - a);
        if (normal.GetLength() < 1e-6f) continue;
        normal = normal / normal.GetLength();
        const float facing = DotProduct(normal, left);
        if (std::fabs(facing) < 0.99f) continue;  // edges, caps, reveals
        const TVector3 centre = (a + mesh->fVertices[f.b] + mesh->fVertices[f.c]) / 3.0f;
        const float offset = (centre.x - start.x) * left.x + (centre.y - start.y) * left.y;
        // A face on the far side of the centre line looking back across it is no face of
        // the wall's outside.
        if (offset * facing <= 0) continue;
        const int32 side = facing > 0 ? 0 : 1;
        const std::string domain(fBuilding->GetShadingDomain(mesh->fDomains[i]).fName.StrGet());
        const char* expected = wall->GetRoom(side) ? "Interior Walls and Columns" : "Exterior Wall Faces and Edges";
        EXPECT_EQ(domain, expected) << "level " << l << " wall from (" << start.x << ", " << start.y << ") side "
                                    << side << " facet " << i;
        ++faces[domain];
      }
    }
  }
  EXPECT_GT(boundaryWalls, 0u);
  EXPECT_GT(faces["Interior Walls and Columns"], 0u);
  EXPECT_GT(faces["Exterior Wall Faces and Edges"], 0u);
}

}  // namespace
