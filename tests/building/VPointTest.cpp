/*
 * Exercises a plan point where walls meet: how it orders those walls, mitres the corners between
 * them, fills the middle with a column mesh, and reacts to merging and selection. Tests place
 * walls around the origin by angle, then ask the point for results by wall index. That index runs
 * counter-clockwise from the first wall added, so the tables of corners and heights are written in
 * the same order. Column arrays are read after ValidateTessellation has brought them up to date,
 * because adding a wall clears the column's valid flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "building/PlanFixture.h"
#include "building/elements/PFacetColor.h"

namespace {

class VPointTest : public PlanFixture {
 protected:
  // A point at the origin with walls leaving it at the given angles (degrees), 0.2 thick.
  VPoint* Junction(const std::vector<float>& degrees) {
    // Each call makes its own point at the origin, so one test can hold two separate junctions at
    // the same position.
    VPoint* centre = Point(0, 0);
    for (float d : degrees) {
      const float r = d * 3.14159265f / 180;
      WallTo(centre, 4 * std::cos(r), 4 * std::sin(r));
    }
    return centre;
  }

  // Direction in degrees from the centre to the wall's other end, whichever end that is. atan2
  // yields -180 to 180, so negative results gain 360: south comes out as 270, not -90. The -0.01
  // margin keeps an east wall with a tiny negative rounding error near 0 instead of near 360.
  static float AngleOf(VPoint* centre, Wall* wall) {
    const TVector2 d = wall->GetOtherPoint(centre)->GetPosition() - centre->GetPosition();
    float a = std::atan2(d.y, d.x) * 180 / 3.14159265f;
    return a < -0.01f ? a + 360 : a;
  }
};

struct OrderCase {
  const char* name;
  std::vector<float> added;
  std::vector<float> ordered;
};

// The expected list starts with the first wall added, not the smallest angle: adding 90, 270, 0,
// 180 gives 90, 180, 270, 0, wrapping past 360 at the end.
class VPointOrder : public VPointTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(VPointOrder, KeepsTheFirstWallAndFollowsCounterClockwise) {
  VPoint* centre = Junction(GetParam().added);
  // Must stop the test on a mismatch, since the loop indexes the expected list by the point's own
  // wall count.
  ASSERT_EQ(centre->GetWallCount(), GetParam().ordered.size());
  for (uint32 i = 0; i < centre->GetWallCount(); ++i)
    EXPECT_NEAR(AngleOf(centre, centre->GetWallAt(i)), GetParam().ordered[i], 1e-3f) << i;
}

// The last argument turns each case name into a test name, which GoogleTest requires to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Walls, VPointOrder,
                         testing::Values(OrderCase{"Two", {90, 0}, {90, 0}},
                                         OrderCase{"Three", {0, 180, 90}, {0, 90, 180}},
                                         OrderCase{"FourScrambled", {90, 270, 0, 180}, {90, 180, 270, 0}},
                                         OrderCase{"Five", {300, 10, 200, 45, 120}, {300, 10, 45, 120, 200}}),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Left is the next wall counter-clockwise and right is the previous one, both wrapping at the ends
// of the list. A single wall is its own neighbour on both sides, and a wall from another point has
// index -1 and a null neighbour.
TEST_F(VPointTest, NeighbourWallsWrapAround) {
  VPoint* centre = Junction({0, 90, 180});
  Wall* east = centre->GetWallAt(0);
  Wall* north = centre->GetWallAt(1);
  Wall* west = centre->GetWallAt(2);
  EXPECT_EQ(centre->GetLeftWall(east), north);
  EXPECT_EQ(centre->GetLeftWall(west), east);
  EXPECT_EQ(centre->GetRightWall(east), west);
  EXPECT_EQ(centre->GetRightWall(north), east);

  VPoint* lone = Junction({0});
  Wall* only = lone->GetWallAt(0);
  EXPECT_EQ(lone->GetLeftWall(only), only);
  EXPECT_EQ(lone->GetRightWall(only), only);
  EXPECT_EQ(lone->GetWallIndex(east), -1);
  EXPECT_EQ(lone->GetLeftWall(east), nullptr);
}

TEST_F(VPointTest, MovedPointSortsItsWallsAgain) {
  VPoint* centre = Junction({0, 90, 180});
  ASSERT_NEAR(AngleOf(centre, centre->GetWallAt(1)), 90, 1e-3f);
  // The north wall's far end swings round to the south.
  VPoint* far = centre->GetWallAt(1)->GetOtherPoint(centre);
  far->SetPosition(TVector2(0, -4));
  far->InvalidateTessellation(true);
  // The order belongs to the centre, so it is invalidated along with the moved end. The angles 0,
  // 270, 180 must then be listed as 0, 180, 270.
  centre->InvalidateTessellation(true);
  EXPECT_NEAR(AngleOf(centre, centre->GetWallAt(1)), 180, 1e-3f);
  EXPECT_NEAR(AngleOf(centre, centre->GetWallAt(2)), 270, 1e-3f);
}

struct CornerCase {
  const char* name;
  std::vector<float> degrees;
  // Left corner of each wall in counter-clockwise order, as offsets from the point.
  std::vector<TVector2> left;
};

class VPointCorners : public VPointTest, public testing::WithParamInterface<CornerCase> {};

// A left corner is where a wall's left face meets the right face of the next wall. In the L, the
// east wall's face y = 0.1 meets the north wall's face x = 0.1, giving (0.1, 0.1). Parallel faces
// have no single crossing, so opposite walls get the point square to the centre, such as (0, -0.1)
// in the T.
TEST_P(VPointCorners, MitreNeighbouringFaces) {
  VPoint* centre = Junction(GetParam().degrees);
  const uint32 n = centre->GetWallCount();
  for (uint32 i = 0; i < n; ++i) {
    Wall* wall = centre->GetWallAt(i);
    TVector2 left;
    ASSERT_TRUE(centre->GetLeftPos(left, wall));
    EXPECT_TRUE(Near(left, GetParam().left[i], 1e-4f)) << i << ": " << left.x << ", " << left.y;
    // The right corner of a wall is the left corner of the wall before it.
    TVector2 right;
    ASSERT_TRUE(centre->GetRightPos(right, wall));
    TVector2 previous;
    centre->GetLeftPos(previous, centre->GetRightWall(wall));
    // A lone wall is its own right neighbour, so this would compare its right corner with its own
    // left corner, which lies on the opposite face.
    if (n > 1) {
      EXPECT_TRUE(Near(right, previous, 1e-4f)) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Junctions, VPointCorners,
    testing::Values(CornerCase{"L", {0, 90}, {{0.1f, 0.1f}, {-0.1f, -0.1f}}},
                    CornerCase{"T", {0, 90, 180}, {{0.1f, 0.1f}, {-0.1f, 0.1f}, {0, -0.1f}}},
                    CornerCase{"X", {0, 90, 180, 270}, {{0.1f, 0.1f}, {-0.1f, 0.1f}, {-0.1f, -0.1f}, {0.1f, -0.1f}}},
                    CornerCase{"Collinear", {0, 180}, {{0, 0.1f}, {0, -0.1f}}},
                    CornerCase{"LoneStraightEnd", {0}, {{0, 0.1f}}}),
    [](const testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

TEST_F(VPointTest, CornersOfAWallNotEndingHereAreRefused) {
  VPoint* centre = Junction({0, 90});
  Wall* elsewhere = Join(Point(10, 10), Point(12, 10));
  // A recognisable starting value, so the last check shows that a refused call leaves the output
  // untouched.
  TVector2 corner(7, 7);
  EXPECT_FALSE(centre->GetLeftPos(corner, elsewhere));
  EXPECT_FALSE(centre->GetRightPos(corner, elsewhere));
  EXPECT_EQ(corner, TVector2(7, 7));
}

TEST_F(VPointTest, ThicknessesOfTheirOwnShiftTheCorner) {
  VPoint* centre = Junction({0, 90});
  // Faces lie half a thickness from the axis: 0.4 puts the east face at 0.2, while the north wall
  // keeps 0.2 and so 0.1.
  centre->GetWallAt(0)->SetThickness(0.4f);
  TVector2 corner;
  centre->GetLeftPos(corner, centre->GetWallAt(0));
  // East wall's left face at y = 0.2 meets the north wall's right face at x = 0.1.
  EXPECT_TRUE(Near(corner, TVector2(0.1f, 0.2f))) << corner.x << ", " << corner.y;
}

TEST_F(VPointTest, LoneArchedEndOffsetsLeftAlongTheArcAndRightAlongTheChord) {
  VPoint* start = Point(0, 0);
  Wall* wall = WallTo(start, 2, 0);
  // An offset of 1 on a chord of length 2 equals the radius, which makes the arc a half circle.
  wall->SetArcOffset(1);
  wall->SetArcPointCount(3);
  // The half circle leaves the start heading down and to the right.
  TVector2 left;
  TVector2 right;
  ASSERT_TRUE(start->GetLeftPos(left, wall));
  ASSERT_TRUE(start->GetRightPos(right, wall));
  const TVector2 d = wall->GetCurvedDirection(start);
  // Turning d by 90 degrees counter-clockwise gives its left side, scaled by half the thickness.
  // The right corner uses the chord direction (1, 0) instead, hence (0, -0.1).
  EXPECT_TRUE(Near(left, TVector2(-d.y, d.x) * 0.1f)) << left.x << ", " << left.y;
  EXPECT_TRUE(Near(right, TVector2(0, -0.1f))) << right.x << ", " << right.y;
}

// Every triangle's winding (counter-clockwise seen from outside) agrees with the normal
// stored at its first vertex.
void ExpectWindingAgreesWithNormals(const TMCClassArray<Vertex>& vertices, const TMCClassArray<Triangle>& triangles) {
  for (uint32 i = 0; i < triangles.GetElemCount(); ++i) {
    const Triangle& t = triangles[i];
    const TVector3 a = vertices[t.a].fPosition;
    const TVector3 winding = CrossProduct(vertices[t.b].fPosition - a, vertices[t.c].fPosition - a);
    // Only the sign matters, so the cross product is not normalised. A triangle with no area gives
    // 0 and fails too.
    EXPECT_GT(DotProduct(winding, vertices[t.a].fNormal), 0) << "triangle " << i;
  }
}

// Heights are given per wall index, and an empty list leaves the walls as they were created. The
// top is the height of the tallest wall, which the whole column reaches.
struct ColumnCase {
  const char* name;
  std::vector<float> degrees;
  std::vector<float> heights;  // -1: the default
  uint32 vertices;
  uint32 triangles;
  float top;
};

class VPointColumn : public VPointTest, public testing::WithParamInterface<ColumnCase> {};

TEST_P(VPointColumn, FillsJunctionsOfThreeOrMoreWalls) {
  const ColumnCase& c = GetParam();
  VPoint* centre = Junction(c.degrees);
  for (uint32 i = 0; i < c.heights.size(); ++i) centre->GetWallAt(i)->SetWallHeight(c.heights[i]);
  centre->ValidateTessellation();
  const TMCClassArray<Vertex>& vertices = centre->GetColumnVertices();
  const TMCClassArray<Triangle>& triangles = centre->GetColumnTriangles();
  EXPECT_EQ(vertices.GetElemCount(), c.vertices);
  EXPECT_EQ(triangles.GetElemCount(), c.triangles);
  EXPECT_TRUE(centre->HasFlag(kColumnValidFlag));
  // An empty column still counts as valid, but it has no extremes to compare, and the starting
  // values below would fail the checks.
  if (vertices.IsEmpty()) return;
  float highest = -1e9f;
  float lowest = 1e9f;
  for (const Vertex& v : vertices) {
    highest = std::max(highest, v.fPosition.z);
    lowest = std::min(lowest, v.fPosition.z);
  }
  EXPECT_FLOAT_EQ(highest, c.top);
  EXPECT_FLOAT_EQ(lowest, 0);
  ExpectWindingAgreesWithNormals(vertices, triangles);
}

// With n walls, the two caps take 2(n + 1) vertices and 2n triangles: 8 and 6 for three walls.
// Unequal heights add a side per wall with 4 vertices and 2 triangles, so three walls reach 20 and
// 12, and four reach 26 and 16.
INSTANTIATE_TEST_SUITE_P(
    Junctions, VPointColumn,
    testing::Values(ColumnCase{"TwoWallsHaveNone", {0, 90}, {}, 0, 0, 0},
                    ColumnCase{"EqualHeightsOnlyCaps", {0, 90, 180}, {}, 8, 6, 3},
                    ColumnCase{"DifferentHeightsAddSides", {0, 90, 180}, {-1, 4.5f, -1}, 20, 12, 4.5f},
                    ColumnCase{"CrossOfFour", {0, 90, 180, 270}, {2, 2, 2, 5}, 26, 16, 5}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

TEST_F(VPointTest, TeeColumnIsTheTriangleOfTheLeftCorners) {
  VPoint* centre = Junction({0, 90, 180});
  centre->ValidateTessellation();
  const TMCClassArray<Vertex>& v = centre->GetColumnVertices();
  ASSERT_EQ(v.GetElemCount(), 8u);
  // The top cap: the point itself, then the three corners, at the top of the walls.
  const TVector2 expected[4] = {{0, 0}, {0.1f, 0.1f}, {-0.1f, 0.1f}, {0, -0.1f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(TVector2(v[i].fPosition.x, v[i].fPosition.y), expected[i], 1e-4f)) << i;
    EXPECT_FLOAT_EQ(v[i].fPosition.z, 3);
    EXPECT_EQ(v[i].fNormal, TVector3(0, 0, 1));
    // The bottom cap repeats the top cap's vertices four places later, at the floor and facing
    // down.
    EXPECT_FLOAT_EQ(v[i + 4].fPosition.z, 0);
    EXPECT_EQ(v[i + 4].fNormal, TVector3(0, 0, -1));
  }
  // Texture coordinates are the plan position divided by the UV length, here for the corner at x =
  // 0.1.
  EXPECT_FLOAT_EQ(v[1].fUV.x, 0.1f / Data().GetUVLength());
}

TEST_F(VPointTest, ColumnMeshIsColouredByTheRealSelectionState) {
  VPoint* centre = Junction({0, 90, 180});
  TMCCountedPtr<FacetMesh> mesh;
  ASSERT_TRUE(centre->GetPointFacetMesh(&mesh, 0, 0));
  // Colours are stored per triangle, so there are 6 of them for 8 vertices.
  ASSERT_EQ(mesh->fColors.GetElemCount(), 6u);
  EXPECT_EQ(mesh->fColors[0], ToMeshColor(Data().fColors[kNormalColor]));
  for (uint32 d : mesh->fDomains) EXPECT_EQ(d, 1u);

  centre->SetSelection(true);
  ASSERT_TRUE(centre->GetPointFacetMesh(&mesh, 0, 0));
  EXPECT_EQ(mesh->fColors[0], ToMeshColor(Data().fColors[kSelectedColor]));

  // A mesh for rendering carries no colours, even when the one passed in already had them, but
  // keeps the geometry.
  ASSERT_TRUE(centre->GetPointFacetMesh(&mesh, 0, kMeshForRendering));
  EXPECT_TRUE(mesh->fColors.IsEmpty());
  EXPECT_EQ(mesh->GetVertexCount(), 8u);
}

TEST_F(VPointTest, PointWithoutColumnLeavesTheMeshAlone) {
  VPoint* centre = Junction({0, 90});
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  FacetMesh* before = mesh;
  EXPECT_FALSE(centre->GetPointFacetMesh(&mesh, 0, 0));
  // On failure the caller's pointer must still refer to the same mesh, neither replaced nor
  // cleared.
  EXPECT_EQ(mesh.get(), before);
}

TEST_F(VPointTest, NewWallInvalidatesTheColumn) {
  VPoint* centre = Junction({0, 90});
  centre->ValidateTessellation();
  // Two walls leave no gap to fill, so the column is empty; the third wall makes it necessary.
  EXPECT_TRUE(centre->GetColumnVertices().IsEmpty());
  WallTo(centre, -4, 0);
  EXPECT_FALSE(centre->HasFlag(kColumnValidFlag));
  centre->ValidateTessellation();
  EXPECT_EQ(centre->GetColumnVertices().GetElemCount(), 8u);
}

TEST_F(VPointTest, MergeOfAPointWithoutWallsOnlyMarksIt) {
  VPoint* a = Junction({0});
  VPoint* b = Point(0, 0);
  a->Merge(b, false);
  EXPECT_TRUE(b->HasFlag(kMergedFlag));
  // The point is flagged as merged but remains in the plan's list.
  EXPECT_EQ(GetPlan().GetPoints().FindElem(b) >= 0, true);
}

TEST_F(VPointTest, MergeMovesTheWallsOfTheOtherPoint) {
  VPoint* a = Junction({0});
  VPoint* b = Point(0, 0);
  Wall* north = WallTo(b, 0, 4);
  a->Merge(b, true);
  // After this merge b is only looked up in the list, not used as a point. Its wall now starts at
  // a.
  EXPECT_EQ(GetPlan().GetPoints().FindElem(b), -1);
  EXPECT_EQ(a->GetWallCount(), 2u);
  EXPECT_EQ(north->GetStartPoint(), a);
}

TEST_F(VPointTest, MarqueeWithoutPlanesSelectsVisiblePointsOnly) {
  VPoint* shown = Point(1, 1);
  VPoint* hidden = Point(2, 2);
  hidden->SetFlag(kHiddenFlag);
  // With no planes nothing can exclude a point, so only the hidden flag decides the outcome.
  const TMCArray<Plane> none;
  EXPECT_TRUE(shown->SetMarquee(none, 0));
  EXPECT_FALSE(hidden->SetMarquee(none, 0));
  EXPECT_TRUE(shown->HasFlag(kSelectedFlag));
  EXPECT_FALSE(hidden->HasFlag(kSelectedFlag));
  // Inverting would select an unselected point, but a hidden one must stay unselected.
  hidden->InvertSelection();
  EXPECT_FALSE(hidden->HasFlag(kSelectedFlag));
}

}  // namespace
