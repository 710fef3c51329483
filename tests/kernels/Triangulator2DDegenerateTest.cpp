// The constrained Delaunay triangulator on input it cannot fully use: every case ends
// with a result that keeps the region whole, reports what it left out, and never shifts
// an index.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/kernels/Triangulator2DTestSupport.h"

using namespace triangulator_test;

namespace {

// Zero, one and two vertices are each tried. AddConstraint must refuse as well, since with no
// triangle there is no edge to force between 0 and 1.
TEST(Triangulator2DReporting, FewerThanThreeVerticesGiveNoTriangle) {
  for (std::size_t count = 0; count < 3; ++count) {
    std::vector<Vertex2D> points = UnitRegion();
    // Shrinking keeps the leading corners, so count 2 leaves (0,0) and (1,0).
    points.resize(count);
    Triangulator2D triangulator(ListOf(points));
    EXPECT_FALSE(triangulator.Triangulate()) << count;
    EXPECT_EQ(triangulator.GetTriangulation().GetElemCount(), 0u) << count;
    EXPECT_FALSE(triangulator.AddConstraint(0, 1)) << count;
  }
}

// The region's circumcircle has its centre at (0.5,0.5) and squared radius 0.5. The point (3,3) is
// at squared distance 12.5 from that centre, so no circle claims it and no triangle can be opened
// for it.
TEST(Triangulator2DReporting, PointInNoCircumcircleIsReportedAndTakesNoPart) {
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(3.0f, 3.0f, Vertex2D::kInside);
  Triangulator2D triangulator(ListOf(points));
  EXPECT_FALSE(triangulator.Triangulate());
  EXPECT_EQ(triangulator.GetLocation(3), Vertex2D::kNotInserted);
  EXPECT_FALSE(IsCorner(triangulator, 3));
  // The snapshot holds index triples, so the comparison below catches a refused constraint that
  // still swapped, dropped or added a triangle.
  const auto before = TrianglesOf(triangulator);
  EXPECT_FALSE(triangulator.AddConstraint(0, 3));
  EXPECT_EQ(TrianglesOf(triangulator), before);
}

// Point 3 fails and point 4 succeeds. If the failed point were removed from the list, (0.2,0.2)
// would slide down to index 3 and the checks by index would fail.
TEST(Triangulator2DReporting, PointThatCannotBeInsertedKeepsTheIndicesOfLaterPoints) {
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(3.0f, 3.0f, Vertex2D::kInside);
  points.emplace_back(0.2f, 0.2f, Vertex2D::kInside);
  Triangulator2D triangulator(ListOf(points));
  EXPECT_FALSE(triangulator.Triangulate());
  EXPECT_EQ(triangulator.GetLocation(3), Vertex2D::kNotInserted);
  EXPECT_EQ(triangulator.GetLocation(4), Vertex2D::kInside);
  // An inside point splits the single region triangle into three that meet at it, so each one must
  // name index 4.
  for (const Triangle2D* t : triangulator.GetTriangulation()) EXPECT_TRUE(t->HasCorner(4));
  EXPECT_EQ(triangulator.GetTriangulation().GetElemCount(), 3u);
}

// Points 3, 5 and 4 all lie on x + y = 0.6, with 5 exactly halfway. An edge 3-4 would pass over
// vertex 5, so success here means the two edges 3-5 and 5-4. Points 6 and 7 lie on either side of
// the line and give the cut something to cross.
TEST(Triangulator2DConstraint, ThroughAnExistingVertexIsSplitThere) {
  // The cut from 3 to 4 runs through the inner point 5.
  std::vector<Vertex2D> points = UnitRegion();
  points.emplace_back(0.6f, 0.0f, Vertex2D::kOnBoundary);
  points.emplace_back(0.0f, 0.6f, Vertex2D::kOnBoundary);
  points.emplace_back(0.3f, 0.3f, Vertex2D::kInside);
  points.emplace_back(0.1f, 0.1f, Vertex2D::kInside);
  points.emplace_back(0.4f, 0.4f, Vertex2D::kInside);
  Triangulator2D triangulator(ListOf(points));
  ASSERT_TRUE(triangulator.Triangulate());
  EXPECT_TRUE(triangulator.AddConstraint(3, 4));
  EXPECT_TRUE(HasEdge(triangulator, 3, 5));
  EXPECT_TRUE(HasEdge(triangulator, 5, 4));
  EXPECT_NEAR(CoveredDoubledArea(triangulator, points), 1.0, 1e-9);
  // The region runs counterclockwise, so a positive doubled area means that a triangle is neither
  // flat nor turned over.
  for (const Triangle2D* t : triangulator.GetTriangulation()) EXPECT_GT(DoubledArea(*t, points), 0);
}

// Both seeds are fixed, so a run repeats the same points and pairs with the same standard library.
// Constraints pile up on one triangulation, and later ones may cross edges that earlier ones
// forced.
TEST(Triangulator2DConstraint, RandomConstraintsNeverLoseOrFoldATriangle) {
  // A constraint that cannot be forced (no ear, no merge, no split) must leave the
  // triangles it crossed in place: the covered area stays that of the region.
  std::vector<Vertex2D> points = UnitRegion();
  AddRandomInside(points, 60, 11);
  Triangulator2D triangulator(ListOf(points));
  ASSERT_TRUE(triangulator.Triangulate());
  std::mt19937 random(12);
  // Both ends of the distribution are inclusive, hence the minus one: 63 points give indices 0 to
  // 62.
  std::uniform_int_distribution<int32> pick(0, static_cast<int32>(points.size()) - 1);
  int forced = 0;
  for (int i = 0; i < 300; ++i) {
    const int32 a = pick(random);
    const int32 b = pick(random);
    const bool made = triangulator.AddConstraint(a, b);
    if (made) ++forced;
    // The same index can be drawn twice. Such a pair has no edge to look for, whatever
    // AddConstraint answers.
    if (made && a != b) {
      EXPECT_TRUE(HasEdge(triangulator, a, b)) << a << "-" << b;
    }
    // Checked after every constraint, refused ones included, and fatal at once, so that the
    // message names the pair that first changed the area.
    ASSERT_NEAR(CoveredDoubledArea(triangulator, points), 1.0, 1e-6) << "after " << a << "-" << b;
  }
  for (const Triangle2D* t : triangulator.GetTriangulation()) EXPECT_GT(DoubledArea(*t, points), 0);
  // Without this the test would also pass if every constraint were refused.
  EXPECT_GT(forced, 0);
}

// The first three points are the corners of the region and the rest are to be inserted.
// allInserted is the answer expected from Triangulate, which is false as soon as one point is left
// out.
struct DegenerateCase {
  std::string name;
  std::vector<Vertex2D> points;
  bool allInserted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes.
void PrintTo(const DegenerateCase& c, std::ostream* out) { *out << c.name; }

std::vector<DegenerateCase> DegenerateCases() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Puts the extra points behind the three unit corners, so the first extra point has index 3.
  const auto region = [](std::vector<Vertex2D> more) {
    std::vector<Vertex2D> points = UnitRegion();
    points.insert(points.end(), more.begin(), more.end());
    return points;
  };
  const Vertex2D::eLocation in = Vertex2D::kInside;
  const Vertex2D::eLocation edge = Vertex2D::kOnBoundary;
  // ManyPointsOnTheBoundary is the one case that expects full success; its points lie exactly on
  // the three edges. The point (0.6,0.6) differs from one far away: it is outside the region, as
  // 1.2 exceeds 1, yet within the region's circumcircle, so a circle test alone would let it in.
  return {
      {"AllOnOneVerticalLine",
       {Vertex2D(1, 0, edge), Vertex2D(1, 1, edge), Vertex2D(1, 2, edge), Vertex2D(1, 0.5f, in)},
       false},
      {"AllOnOneSlantedLine",
       {Vertex2D(0, 0, edge), Vertex2D(1, 1, edge), Vertex2D(2, 2, edge), Vertex2D(0.5f, 0.5f, in)},
       false},
      {"FirstThreeOnALineWithPointsBeside",
       {Vertex2D(0, 0, edge), Vertex2D(1, 0, edge), Vertex2D(2, 0, edge), Vertex2D(1, 1, in)},
       false},
      {"DuplicateOfACorner", region({Vertex2D(0, 0, edge), Vertex2D(0.2f, 0.2f, in)}), false},
      {"DuplicateInsidePoint", region({Vertex2D(0.2f, 0.2f, in), Vertex2D(0.2f, 0.2f, in), Vertex2D(0.3f, 0.1f, in)}),
       false},
      {"PointsJustOutsideAnEdge", region({Vertex2D(0.6f, 0.6f, in), Vertex2D(0.5f, -0.01f, edge),
                                          Vertex2D(0.2f, 0.2f, in)}),
       false},
      {"PointFarOutside", region({Vertex2D(-5, -5, in), Vertex2D(0.2f, 0.2f, in)}), false},
      {"NotANumberInside", region({Vertex2D(nan, 0.2f, in), Vertex2D(0.2f, 0.2f, in)}), false},
      {"InfinityInside", region({Vertex2D(inf, -inf, in), Vertex2D(0.2f, 0.2f, in)}), false},
      {"NotANumberCorner",
       {Vertex2D(nan, nan, edge), Vertex2D(1, 0, edge), Vertex2D(0, 1, edge), Vertex2D(0.2f, 0.2f, in)},
       false},
      {"ManyPointsOnTheBoundary", region({Vertex2D(0.25f, 0, edge), Vertex2D(0.5f, 0, edge), Vertex2D(0.75f, 0, edge),
                                          Vertex2D(0, 0.25f, edge), Vertex2D(0, 0.5f, edge), Vertex2D(0.5f, 0.5f, edge),
                                          Vertex2D(0.25f, 0.75f, edge)}),
       true},
  };
}

class Triangulator2DDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

// The order matters: the return value and the indices are checked first, then constraints are put
// on the damaged input, and the area is measured last, so it covers the effects of both steps.
TEST_P(Triangulator2DDegenerate, EndsWithAWholeRegionAndReportsWhatItLeftOut) {
  const DegenerateCase& c = GetParam();
  Triangulator2D triangulator(ListOf(c.points));
  EXPECT_EQ(triangulator.Triangulate(), c.allInserted);
  const int32 n = static_cast<int32>(c.points.size());
  for (const Triangle2D* t : triangulator.GetTriangulation()) {
    // An index outside the list, such as one of a helper vertex, would make the area sum below
    // read past the points, so these checks are fatal.
    for (int32 k = 0; k < 3; ++k) {
      ASSERT_GE((*t)[k], 0);
      ASSERT_LT((*t)[k], n);
    }
  }
  // Starts at 3 because the first three entries are the region's own corners.
  for (int32 v = 3; v < n; ++v) {
    if (triangulator.GetLocation(v) == Vertex2D::kNotInserted) {
      EXPECT_FALSE(IsCorner(triangulator, v)) << v;
    }
  }
  // Joins each vertex to the next but one and wraps around: with five points the pairs are 0-2,
  // 1-3, 2-4, 3-0 and 4-1. The answers are ignored, since some pairs name points that were left
  // out; what counts is that the area survives.
  for (int32 a = 0; a < n; ++a) triangulator.AddConstraint(a, (a + 2) % n);
  // Looking at point 0 is enough for this table, where the case with a corner that is not a number
  // has it there. Its area would be no number either, so an empty triangulation is expected
  // instead.
  const bool finiteRegion = std::isfinite(c.points[0].x) && std::isfinite(c.points[0].y);
  if (!finiteRegion) {
    EXPECT_EQ(triangulator.GetTriangulation().GetElemCount(), 0u);
    return;
  }
  // The absolute value accepts either winding. Three corners on one line give 0, as with (0,0),
  // (1,0) and (2,0), and then there is no area to keep and the check is skipped.
  const double region = std::fabs(DoubledArea(c.points[0], c.points[1], c.points[2]));
  if (region > 0) {
    EXPECT_NEAR(CoveredDoubledArea(triangulator, c.points), region, 1e-5 + region * 1e-5);
  }
}

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Triangulator2DDegenerate, ::testing::ValuesIn(DegenerateCases()),
                         [](const ::testing::TestParamInfo<DegenerateCase>& info) { return info.param.name; });

}  // namespace
