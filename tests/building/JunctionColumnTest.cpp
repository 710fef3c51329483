// The junction column where three or more walls meet closes the corner up to the highest
// wall top, merlons included, and stands under the roofs of its level as its walls do.

#include <gtest/gtest.h>

#include <algorithm>

#include "building/RoomFixture.h"
#include "building/elements/PRoof.h"

namespace {

using JunctionColumnTest = RoomFixture;

float ColumnTop(VPoint* point) {
  point->ValidateTessellation();
  float top = -1e30f;
  for (const Vertex& v : point->GetColumnVertices()) top = std::max(top, v.fPosition.z);
  return top;
}

uint32 ColumnSideTriangles(VPoint* point) {
  point->ValidateTessellation();
  uint32 sides = 0;
  for (const Triangle& t : point->GetColumnTriangles())
    if (point->GetColumnVertices()[t.a].fNormal.z == 0) ++sides;
  return sides;
}

TEST_F(JunctionColumnTest, ColumnOfCrenellatedWallsRisesToTheMerlonTopsWithSides) {
  VPoint* centre = Point(0, 0);
  Wall* walls[3] = {fLevel->MakeWall(centre, Point(6, 0), kCrenelWallOpt0, 0),
                    fLevel->MakeWall(centre, Point(0, 6), kCrenelWallOpt0, 0),
                    fLevel->MakeWall(centre, Point(-5, -5), kCrenelWallOpt0, 0)};
  for (Wall* wall : walls) ASSERT_GT(wall->GetWallTotalHeight(), wall->GetWallHeight());
  EXPECT_FLOAT_EQ(ColumnTop(centre), walls[0]->GetWallTotalHeight());
  // The notches between the merlons come down to the wall height: the corner needs sides.
  EXPECT_GT(ColumnSideTriangles(centre), 0u);
}

TEST_F(JunctionColumnTest, ColumnOfPlainWallsOfOneHeightIsTwoCapsAndOfDifferentHeightsHasSides) {
  VPoint* centre = Point(0, 0);
  Join(centre, Point(6, 0));
  Join(centre, Point(0, 6));
  Wall* low = Join(centre, Point(-5, -5));
  EXPECT_EQ(ColumnSideTriangles(centre), 0u);
  EXPECT_FLOAT_EQ(ColumnTop(centre), low->GetWallHeight());
  low->SetWallHeight(1.1f);
  centre->InvalidateTessellation(false);
  EXPECT_GT(ColumnSideTriangles(centre), 0u);
  EXPECT_FLOAT_EQ(ColumnTop(centre), Data().fDefaultLevelHeight);
}

TEST_F(JunctionColumnTest, ColumnBesideARoomCeilingHasSidesUpToTheWallTops) {
  Room* room = RoomInside(Square(0, 0, 4));
  ASSERT_NE(room, nullptr);
  VPoint* corner = nullptr;
  for (VPoint* point : GetPlan().GetPoints())
    if (Near(point->GetPosition(), TVector2(0, 0))) corner = point;
  ASSERT_NE(corner, nullptr);
  Wall* outside = WallTo(corner, -3, -3);
  // All three walls are as high as the level, but the faces in the room end under its
  // ceiling: the column must close the corner above them.
  ASSERT_EQ(corner->GetWallCount(), 3u);
  for (uint32 i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(corner->GetWallAt(i)->GetWallTotalHeight(), outside->GetWallHeight());
  EXPECT_GT(ColumnSideTriangles(corner), 0u);
  EXPECT_FLOAT_EQ(ColumnTop(corner), outside->GetWallHeight());
}

// Where the vertical line through (x, y) meets the triangle, or false when it misses it.
bool HeightOver(const TriangleVertices& t, double x, double y, double& z) {
  const TVector3d& a = t.fCorners[0];
  const TVector3d& b = t.fCorners[1];
  const TVector3d& c = t.fCorners[2];
  const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  if (std::fabs(d) < 1e-12) return false;
  const double u = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
  const double v = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
  if (u < 0 || v < 0 || u + v > 1) return false;
  z = u * a.z + v * b.z + (1 - u - v) * c.z;
  return true;
}

TEST_F(JunctionColumnTest, ColumnsOfTheAtticStandUnderItsRoofs) {
  ASSERT_EQ(ReadExample("attic.scene"), MC_S_OK);
  uint32 columnsUnderRoofs = 0;
  for (uint32 l = 0; l < fBuilding->GetLevelCount(); ++l) {
    Level* level = fBuilding->GetLevel(l);
    TMCArray<TriangleVertices> undersides;
    for (Roof* roof : level->GetPlan().GetRoofs()) {
      TMCArray<TriangleVertices> triangles;
      roof->GetInsideTriangleVertices(triangles);
      for (const TriangleVertices& t : triangles) undersides.AddElem(t);
    }
    for (VPoint* point : level->GetPlan().GetPoints()) {
      point->ValidateTessellation();
      bool under = false;
      for (const Triangle& t : point->GetColumnTriangles()) {
        const TVector3 centroid = (point->GetColumnVertices()[t.a].fPosition + point->GetColumnVertices()[t.b].fPosition +
                                   point->GetColumnVertices()[t.c].fPosition) /
                                  3.0f;
        for (const TriangleVertices& roof : undersides) {
          double z = 0;
          if (!HeightOver(roof, centroid.x, centroid.y, z)) continue;
          under = true;
          EXPECT_LE(centroid.z, z + 1e-3) << "a column triangle above the roof at " << centroid.x << " "
                                          << centroid.y;
        }
      }
      if (under) ++columnsUnderRoofs;
    }
  }
  EXPECT_GT(columnsUnderRoofs, 0u);
}

}  // namespace
