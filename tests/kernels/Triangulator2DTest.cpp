// The constrained Delaunay triangulator on well-formed input: insertion, forced edges,
// and the faults it must not have (lost triangles, lost or shifted points).
#include <gtest/gtest.h>

#include <string>

#include "tests/kernels/Triangulator2DTestSupport.h"

using namespace triangulator_test;

namespace {

// Twice the area of the triangle (0,0) (1,0) (0,1), whose real area is 0.5. The helpers leave out
// the halving, so expected values do too.
constexpr double kUnitRegionDoubledArea = 1.0;

// With nothing to insert, the region itself must come back, with its corners in the order given.
TEST(Triangulator2D, ThreeVerticesGiveTheirOneTriangle) {
  const std::vector<Vertex2D> points = UnitRegion();
  Triangulator2D triangulator(ListOf(points));
  EXPECT_TRUE(triangulator.Triangulate());
  ASSERT_EQ(triangulator.GetTriangulation().GetElemCount(), 1u);
  const Triangle2D& t = *triangulator.GetTriangulation()[0];
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[1], 1);
  EXPECT_EQ(t[2], 2);
}

TEST(Triangulator2D, InsidePointIsFannedIntoThreeTriangles) {
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(0.25f, 0.25f, Vertex2D::kInside);
  Triangulator2D triangulator(ListOf(points));
  EXPECT_TRUE(triangulator.Triangulate());
  ASSERT_EQ(triangulator.GetTriangulation().GetElemCount(), 3u);
  for (const Triangle2D* t : triangulator.GetTriangulation()) EXPECT_TRUE(t->HasCorner(3));
  // Quarters are exact in binary floating point, so the sum can be compared without a wider
  // tolerance.
  EXPECT_DOUBLE_EQ(CoveredDoubledArea(triangulator, points), kUnitRegionDoubledArea);
}

// The point (0.5,0.5) lies exactly on edge 1-2. A fan to all three edges would add the triangle 1,
// 2, 3 with area zero; two triangles and the edge 0-3 show that it was left out.
TEST(Triangulator2D, BoundaryPointMakesNoFlatTriangleWithItsEdge) {
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(0.5f, 0.5f, Vertex2D::kOnBoundary);
  Triangulator2D triangulator(ListOf(points));
  EXPECT_TRUE(triangulator.Triangulate());
  ASSERT_EQ(triangulator.GetTriangulation().GetElemCount(), 2u);
  EXPECT_TRUE(HasEdge(triangulator, 0, 3));
  EXPECT_DOUBLE_EQ(CoveredDoubledArea(triangulator, points), kUnitRegionDoubledArea);
}

TEST(Triangulator2D, ConstraintAcrossAConvexQuadrilateralFlipsItsDiagonal) {
  // Two boundary points leave the convex quadrilateral 3 1 2 4 split by one diagonal.
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(0.5f, 0.0f, Vertex2D::kOnBoundary);
  points.emplace_back(0.0f, 0.4f, Vertex2D::kOnBoundary);
  Triangulator2D triangulator(ListOf(points));
  ASSERT_TRUE(triangulator.Triangulate());
  ASSERT_EQ(triangulator.GetTriangulation().GetElemCount(), 3u);
  // The test does not depend on which diagonal the insertion picks. It reads which of 1-4 and 2-3
  // is there and then asks for the other one.
  const bool delaunayHasOneFour = HasEdge(triangulator, 1, 4);
  // The two diagonals cross, so exactly one of them can exist. If both or neither were found, the
  // choice of a and b below would mean nothing.
  ASSERT_NE(delaunayHasOneFour, HasEdge(triangulator, 2, 3));
  const int32 a = delaunayHasOneFour ? 2 : 1;
  const int32 b = delaunayHasOneFour ? 3 : 4;
  EXPECT_TRUE(triangulator.AddConstraint(a, b));
  // A flip replaces two triangles by two others, and the third triangle at corner 0 stays, so the
  // count remains 3.
  EXPECT_EQ(triangulator.GetTriangulation().GetElemCount(), 3u);
  EXPECT_TRUE(HasEdge(triangulator, a, b));
  EXPECT_FALSE(HasEdge(triangulator, delaunayHasOneFour ? 1 : 2, delaunayHasOneFour ? 4 : 3));
  EXPECT_NEAR(CoveredDoubledArea(triangulator, points), kUnitRegionDoubledArea, 1e-9);
}

// A single inside point is joined to all three corners, so 0-3 exists from the start. Asking
// again, or with the ends swapped, must succeed and leave the same triples.
TEST(Triangulator2D, ConstraintThatIsAlreadyAnEdgeChangesNothing) {
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(0.3f, 0.3f, Vertex2D::kInside);
  Triangulator2D triangulator(ListOf(points));
  ASSERT_TRUE(triangulator.Triangulate());
  const auto before = TrianglesOf(triangulator);
  EXPECT_TRUE(triangulator.AddConstraint(0, 3));
  EXPECT_TRUE(triangulator.AddConstraint(0, 3));
  EXPECT_TRUE(triangulator.AddConstraint(3, 0));
  EXPECT_EQ(TrianglesOf(triangulator), before);
}

// One row of the table. insidePoints and seed go to AddRandomInside, and each pair of neighbours
// in the polyline becomes one constraint.
struct RegionCase {
  std::string name;
  int insidePoints;
  unsigned seed;
  // A polyline across the region, from a point on edge 0-1 to a point on edge 0-2.
  std::vector<std::pair<float, float>> polyline;
};

void PrintTo(const RegionCase& c, std::ostream* out) { *out << c.name; }

class Triangulator2DRegion : public ::testing::TestWithParam<RegionCase> {};

// The Delaunay property is checked twice: over the whole mesh before any constraint, then only
// where no constraint reaches. A failure in the first check therefore points to insertion, and one
// in the second to the forcing of edges.
TEST_P(Triangulator2DRegion, KeepsTheAreaForcesThePolylineAndStaysDelaunayElsewhere) {
  const RegionCase& c = GetParam();
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(0.5f, 0.5f, Vertex2D::kOnBoundary);
  points.emplace_back(0.7f, 0.0f, Vertex2D::kOnBoundary);
  AddRandomInside(points, c.insidePoints, c.seed);
  // The polyline goes in last, so its vertices have consecutive indices. With ten inside points
  // first is 3 + 2 + 10 = 15, and a polyline of three points gives the constraints 15-16 and
  // 16-17.
  const int32 first = static_cast<int32>(points.size());
  for (std::size_t i = 0; i < c.polyline.size(); ++i)
    points.emplace_back(c.polyline[i].first, c.polyline[i].second,
                        i == 0 || i + 1 == c.polyline.size() ? Vertex2D::kOnBoundary : Vertex2D::kInside);
  std::vector<std::pair<int32, int32>> constraints;
  for (int32 i = first; i + 1 < static_cast<int32>(points.size()); ++i) constraints.emplace_back(i, i + 1);

  Triangulator2D triangulator(ListOf(points));
  EXPECT_TRUE(triangulator.Triangulate());
  EXPECT_NEAR(CoveredDoubledArea(triangulator, points), kUnitRegionDoubledArea, 1e-6);
  EXPECT_EQ(DelaunayViolations(triangulator, points, {}), 0);
  for (const auto& [a, b] : constraints) EXPECT_TRUE(triangulator.AddConstraint(a, b)) << a << "-" << b;

  // A separate pass after all constraints are in, because forcing a later one must not remove an
  // edge that an earlier one made.
  for (const auto& [a, b] : constraints) EXPECT_TRUE(HasEdge(triangulator, a, b)) << a << "-" << b;
  EXPECT_NEAR(CoveredDoubledArea(triangulator, points), kUnitRegionDoubledArea, 1e-6);
  // The area sum alone could hide a fold if another overlap made up for it, so each triangle is
  // checked by itself too.
  for (const Triangle2D* t : triangulator.GetTriangulation()) EXPECT_GT(DoubledArea(*t, points), 0);
  EXPECT_EQ(DelaunayViolations(triangulator, points, constraints), 0);
}

// The rows go from a bare region to 200 inside points, with cuts of one to four segments, so a
// constraint crosses few triangles in some rows and many in others.
INSTANTIATE_TEST_SUITE_P(
    Table, Triangulator2DRegion,
    ::testing::Values(RegionCase{"NoInsidePointStraightCut", 0, 1, {{0.5f, 0.0f}, {0.0f, 0.5f}}},
                      RegionCase{"TenPointsStraightCut", 10, 2, {{0.5f, 0.0f}, {0.0f, 0.5f}}},
                      RegionCase{"TenPointsBentCut", 10, 3, {{0.6f, 0.0f}, {0.3f, 0.35f}, {0.0f, 0.45f}}},
                      RegionCase{"FortyPointsZigzagCut", 40, 4,
                                 {{0.9f, 0.0f}, {0.6f, 0.3f}, {0.4f, 0.1f}, {0.2f, 0.5f}, {0.0f, 0.8f}}},
                      RegionCase{"TwoHundredPointsBentCut", 200, 5,
                                 {{0.3f, 0.0f}, {0.25f, 0.4f}, {0.0f, 0.62f}}}),
    [](const ::testing::TestParamInfo<RegionCase>& info) { return info.param.name; });

}  // namespace
