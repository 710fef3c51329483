// The flat polygon maker and its tessellator: outlines in, triangles over the caller's
// vertex indices out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "building/kernels/FlatPolygonMaker.h"
#include "building/kernels/FlatPolygonTessellator.h"

namespace {

// Coordinates stay in double here, while the maker takes floats. The checks measure triangles with
// these doubles, so float rounding never enters the areas they compare.
struct Pt {
  double x;
  double y;
};

constexpr int32 kFirstIndex = 100;  // vertex indices far from point positions, to catch a mix-up

// Shoelace sum over the edges, with the modulo closing the outline from the last point to the
// first. Clockwise outlines come out negative: the square (0,0), (0,1), (1,1), (1,0) sums to -2
// and gives -1. The checks on winding rely on this sign. An outline without points gives 0.
double SignedArea(const std::vector<Pt>& outline) {
  double sum = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Pt& p = outline[i];
    const Pt& q = outline[(i + 1) % outline.size()];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum / 2;
}

// Even-odd test: a ray runs from the point towards greater x, and each edge it crosses flips the
// answer. It works for either winding and for concave outlines.
bool InsidePolygon(const std::vector<Pt>& outline, double x, double y) {
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Pt& a = outline[i];
    const Pt& b = outline[j];
    // An edge counts only when its ends lie on different sides of the height y, with an end
    // exactly at y counted as below. This also keeps the division from a zero height: level edges,
    // and the zero-length edges that repeated corners make, fail the first condition.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

struct MakerRun {
  TMCClassArray<Triangle> triangles;
  int32 count = 0;
  bool complete = false;
};

// Point i gets the index kFirstIndex + i. Both flags are off so that repeated points are kept and
// the index still leads back to the position in the outline.
MakerRun MakeFrom(const std::vector<Pt>& outline) {
  FlatPolygonMaker maker;
  for (std::size_t i = 0; i < outline.size(); ++i)
    maker.AddPointToCountainer(TVector2Template<float>(static_cast<float>(outline[i].x),
                                                       static_cast<float>(outline[i].y)),
                               kFirstIndex + static_cast<int32>(i), false, false);
  MakerRun run;
  run.count = maker.MakePolygons(run.triangles);
  // Asked after MakePolygons, since it reports how that run ended: a count of 0 alone does not
  // tell a failure from an outline that closed without a triangle.
  run.complete = maker.IsComplete();
  return run;
}

// Turns the winding round while the set of points stays the same, so a case and its reverse expect
// equal triangle counts.
std::vector<Pt> Reversed(std::vector<Pt> outline) { return {outline.rbegin(), outline.rend()}; }

// A star of `tips` spikes: concave at every inner corner.
std::vector<Pt> Star(int tips, double outer, double inner) {
  std::vector<Pt> outline;
  // Two points per tip: Star(20, 2, 1) has 40 points 9 degrees apart and so needs 40 - 2 = 38
  // triangles.
  for (int i = 0; i < 2 * tips; ++i) {
    const double angle = -M_PI * i / tips;  // clockwise
    // Even points are tips and odd points inner corners, so the outline starts at a tip on the
    // positive x axis.
    const double r = i % 2 == 0 ? outer : inner;
    outline.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return outline;
}

// Clockwise on the unit circle from (1, 0). Point 0 therefore has the greatest x, which the
// pentagon test of the tessellator depends on.
std::vector<Pt> RegularPolygon(int n) {
  std::vector<Pt> outline;
  for (int i = 0; i < n; ++i) outline.push_back({std::cos(-2 * M_PI * i / n), std::sin(-2 * M_PI * i / n)});
  return outline;
}

// The expected count is the number of distinct corners less two. A repeated corner adds nothing:
// five points with one repeat have four corners and give 2 triangles.
struct OutlineCase {
  std::string name;
  std::vector<Pt> outline;
  int expectedTriangles;
};

// GoogleTest finds this overload through the namespace of the type and prints the name in its
// messages in place of the raw bytes.
void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

std::vector<OutlineCase> OutlineCases() {
  const std::vector<Pt> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const std::vector<Pt> pentagon = RegularPolygon(5);
  const std::vector<Pt> lShape = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  const std::vector<Pt> uShape = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}};
  const std::vector<Pt> comb = {{0, 0}, {0, 2}, {0.5, 1}, {1, 2}, {1.5, 1}, {2, 2}, {2.5, 1}, {3, 2}, {3, 0}};
  const std::vector<Pt> repeated = {{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0}};
  const std::vector<Pt> repeatedReflex = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {1, 1}, {2, 1}, {2, 0}};
  // (0.5, 1) lies in the middle of the top edge, yet is a corner of its own, so 5 - 2 = 3
  // triangles are due. Joining it only to its two neighbours would give a triangle without area,
  // which the area check refuses.
  const std::vector<Pt> onEdge = {{0, 0}, {0, 1}, {0.5, 1}, {1, 1}, {1, 0}};
  return {
      {"ClockwiseSquare", square, 2},
      {"CounterClockwiseSquare", Reversed(square), 2},
      {"ConvexPentagon", pentagon, 3},
      {"ConvexHundredGon", RegularPolygon(100), 98},
      {"ConvexHundredAndFiftyGon", RegularPolygon(150), 148},
      {"ConcaveLShape", lShape, 4},
      {"ConcaveLShapeCounterClockwise", Reversed(lShape), 4},
      {"ConcaveUShape", uShape, 6},
      {"ConcaveComb", comb, 7},
      {"ConcaveStarOfForty", Star(20, 2, 1), 38},
      {"ConcaveStarOfFortyCounterClockwise", Reversed(Star(20, 2, 1)), 38},
      {"RepeatedConvexCorner", repeated, 2},
      {"RepeatedConvexCornerCounterClockwise", Reversed(repeated), 2},
      {"RepeatedReflexCorner", repeatedReflex, 4},
      {"RepeatedReflexCornerCounterClockwise", Reversed(repeatedReflex), 4},
      {"PointOnAnEdge", onEdge, 3},
  };
}

class FlatPolygonOutlines : public ::testing::TestWithParam<OutlineCase> {};

// The checks work together: each triangle must be clockwise and have its centroid inside the
// outline, and the areas must add up to that of the outline. A gap makes the sum too small and an
// overlap too large. Counter-clockwise outlines must give clockwise triangles as well.
TEST_P(FlatPolygonOutlines, CoverTheAreaWithClockwiseTrianglesOverTheCallersIndices) {
  const OutlineCase& c = GetParam();
  const MakerRun run = MakeFrom(c.outline);
  EXPECT_TRUE(run.complete);
  ASSERT_EQ(run.count, c.expectedTriangles);
  ASSERT_EQ(run.triangles.GetElemCount(), static_cast<uint32>(c.expectedTriangles));
  double area = 0;
  for (const Triangle& t : run.triangles) {
    const int32 corners[3] = {t.a, t.b, t.c};
    Pt p[3];
    for (int k = 0; k < 3; ++k) {
      // The range is checked before the subtraction below, as an index under kFirstIndex would
      // wrap to a huge position when cast to size_t. ASSERT leaves the test before that read.
      ASSERT_GE(corners[k], kFirstIndex);
      ASSERT_LT(corners[k], kFirstIndex + static_cast<int32>(c.outline.size()));
      p[k] = c.outline[static_cast<std::size_t>(corners[k] - kFirstIndex)];
    }
    const double signedArea = SignedArea({p[0], p[1], p[2]});
    // The bound lies well below the smallest triangle expected: three neighbouring points of the
    // 150-gon span about 3.7e-5.
    EXPECT_LT(signedArea, -1e-6) << "degenerate or counter-clockwise: " << t.a << " " << t.b << " " << t.c;
    // Catches triangles laid across a notch. In the L shape, (1,2), (1,1), (2,1) has its centroid
    // at about (1.33, 1.33), which is outside.
    EXPECT_TRUE(InsidePolygon(c.outline, (p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3));
    area += signedArea;
  }
  // The outline may wind either way, while the triangles sum to a negative area, hence the negated
  // absolute value.
  EXPECT_NEAR(area, -std::fabs(SignedArea(c.outline)), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Table, FlatPolygonOutlines, ::testing::ValuesIn(OutlineCases()),
                         [](const ::testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

struct FailureCase {
  std::string name;
  std::vector<Pt> outline;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

std::vector<FailureCase> FailureCases() {
  // The NaN survives the cast to float in MakeFrom, so the maker really receives it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {"NoPoint", {}},
      {"TwoPoints", {{0, 0}, {1, 1}}},
      {"SelfCrossingFigureEight", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {"NotANumber", {{0, 0}, {0, 1}, {nan, nan}, {1, 0}}},
  };
}

class FlatPolygonBadOutlines : public ::testing::TestWithParam<FailureCase> {};

// The figure eight has four distinct points, but its edges (0,1)-(1,0) and (1,1)-(0,0) cross at
// (0.5, 0.5). Its two lobes wind opposite ways and their signed areas cancel to 0. A bad outline
// must leave the list empty, with no partial result.
TEST_P(FlatPolygonBadOutlines, MakeNoTriangleAndReportTheOutlineIncomplete) {
  const MakerRun run = MakeFrom(GetParam().outline);
  EXPECT_EQ(run.count, 0);
  EXPECT_EQ(run.triangles.GetElemCount(), 0u);
  EXPECT_FALSE(run.complete);
}

INSTANTIATE_TEST_SUITE_P(Table, FlatPolygonBadOutlines, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Each separate outline costs two triangles, so 101 - 2 = 99 shows that the points were not
// divided into two outlines.
TEST(FlatPolygonMaker, OneHundredAndOnePointsAreStillOnePolygon) {
  const MakerRun run = MakeFrom(RegularPolygon(101));
  EXPECT_TRUE(run.complete);
  EXPECT_EQ(run.count, 99);
}

// The height is 0.00005 and the area 0.000025. Such a sliver is left out without counting as a
// failure, so a complete outline may still have a count of 0.
TEST(FlatPolygonMaker, NearlyFlatTriangleGivesNoTriangleButClosesItsOutline) {
  const MakerRun run = MakeFrom({{0, 0}, {0.5, 0.00005}, {1, 0}});
  EXPECT_TRUE(run.complete);
  EXPECT_EQ(run.count, 0);
}

TEST(FlatPolygonMaker, OutlineWithoutAreaGivesNoTriangle) {
  // A gable slab with no profile points: the eave point twice, the spine point twice.
  const MakerRun run = MakeFrom({{0, 0}, {0, 0}, {0.5, 1}, {0.5, 1}});
  // Only the count is fixed here; what IsComplete answers for this outline is left open.
  EXPECT_EQ(run.count, 0);
}

TEST(FlatPolygonMaker, AppendsAfterTheTrianglesAlreadyInTheList) {
  FlatPolygonMaker maker;
  // The four corners share the index 7, so the triangles come out as (7, 7, 7). Corners are told
  // apart by position, and equal indices do not make a triangle degenerate.
  for (const Pt& p : std::vector<Pt>{{0, 0}, {0, 1}, {1, 1}, {1, 0}})
    maker.AddPointToCountainer(TVector2Template<float>(static_cast<float>(p.x), static_cast<float>(p.y)), 7, false,
                               false);
  TMCClassArray<Triangle> triangles;
  triangles.AddElem(Triangle(1, 2, 3));
  // The return value counts the triangles added by this call, 2, and not the 3 then in the list.
  EXPECT_EQ(maker.MakePolygons(triangles), 2);
  ASSERT_EQ(triangles.GetElemCount(), 3u);
  EXPECT_EQ(triangles[0], Triangle(1, 2, 3));
  EXPECT_EQ(triangles[1], Triangle(7, 7, 7));
}

// MakePolygons must leave the stored points as they were, or the second call would start from a
// different outline. The order of the triangles and of their corners must match too.
TEST(FlatPolygonMaker, AskingTwiceGivesTheSameTriangles) {
  FlatPolygonMaker maker;
  int32 index = 0;
  for (const Pt& p : std::vector<Pt>{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}})
    maker.AddPointToCountainer(TVector2Template<float>(static_cast<float>(p.x), static_cast<float>(p.y)), index++,
                               false, false);
  TMCClassArray<Triangle> first;
  TMCClassArray<Triangle> second;
  EXPECT_EQ(maker.MakePolygons(first), 4);
  EXPECT_EQ(maker.MakePolygons(second), 4);
  for (uint32 i = 0; i < 4; ++i) EXPECT_EQ(first[i], second[i]);
}

// added[i] is the answer expected from the call for point i, false meaning that the point was
// refused.
struct AddCase {
  std::string name;
  bool skipRepeat;
  bool closeCheck;
  std::vector<Pt> points;
  std::vector<bool> added;
  int expectedTriangles;
};

void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class FlatPolygonAddPoint : public ::testing::TestWithParam<AddCase> {};

TEST_P(FlatPolygonAddPoint, KeepsOrRefusesRepeatsAsTheFlagsSay) {
  const AddCase& c = GetParam();
  FlatPolygonMaker maker;
  for (std::size_t i = 0; i < c.points.size(); ++i)
    EXPECT_EQ(maker.AddPointToCountainer(TVector2Template<float>(static_cast<float>(c.points[i].x),
                                                                 static_cast<float>(c.points[i].y)),
                                         static_cast<int32>(i), c.skipRepeat, c.closeCheck),
              c.added[i])
        << "point " << i;
  TMCClassArray<Triangle> triangles;
  EXPECT_EQ(maker.MakePolygons(triangles), c.expectedTriangles);
}

// skipRepeat compares a new point with the last one kept; closeCheck compares it with the first,
// and has an effect only together with skipRepeat. Repeats that are kept do no harm later: five
// points on three positions still give one triangle.
INSTANTIATE_TEST_SUITE_P(
    Table, FlatPolygonAddPoint,
    ::testing::Values(
        AddCase{"FlagsOffKeepEveryRepeat", false, false, {{0, 0}, {0, 1}, {0, 1}, {1, 0}, {0, 0}},
                {true, true, true, true, true}, 1},
        AddCase{"SkipRepeatRefusesTheLastPositionAgain", true, false, {{0, 0}, {0, 1}, {0, 1}, {1, 0}},
                {true, true, false, true}, 1},
        AddCase{"SkipRepeatAloneKeepsTheFirstPositionAgain", true, false, {{0, 0}, {0, 1}, {1, 0}, {0, 0}},
                {true, true, true, true}, 1},
        AddCase{"CloseCheckRefusesTheFirstPositionAgain", true, true, {{0, 0}, {0, 1}, {1, 0}, {0, 0}},
                {true, true, true, false}, 1},
        AddCase{"CloseCheckWithoutSkipRepeatDoesNothing", false, true, {{0, 0}, {0, 1}, {1, 0}, {0, 0}},
                {true, true, true, true}, 1}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

TEST(FlatPolygonMaker, CloseCheckDropsALastPointEqualToTheFirst) {
  FlatPolygonMaker maker;
  const TVector2Template<float> corners[4] = {{0, 0}, {0, 1}, {1, 0}, {0, 0}};
  for (int32 i = 0; i < 4; ++i) EXPECT_TRUE(maker.AddPointToCountainer(corners[i], i, false, false));
  // Point 3 repeats the first position and was stored with the flags off. This call refuses point
  // 4, and index 3 must be absent from the triangle afterwards.
  EXPECT_FALSE(maker.AddPointToCountainer(corners[0], 4, true, true));
  TMCClassArray<Triangle> triangles;
  ASSERT_EQ(maker.MakePolygons(triangles), 1);
  EXPECT_NE(triangles[0].a, 3);
  EXPECT_NE(triangles[0].b, 3);
  EXPECT_NE(triangles[0].c, 3);
}

// Builds the tessellator's input directly, without the maker, so that a test chooses the vertex
// index of each corner.
FlatPoint At(float x, float y, int32 index) {
  FlatPoint point;
  point.position = TVector2Template<float>(x, y);
  point.vertexIndex = index;
  return point;
}

TEST(SquareTesselate, SplitsAlongTheDiagonalInsideAQuadrilateralConcaveAtB) {
  // B and D lie on the same side of AC, so only BD runs inside.
  TMCClassArray<Triangle> triangles;
  SquareTesselate(At(1, -1, 0), At(0, 0, 1), At(-1, -1, 2), At(0, 2, 3), triangles, true);
  ASSERT_EQ(triangles.GetElemCount(), 2u);
  // B, C, D and then B, D, A, each with signed area -1, which together make the quadrilateral's
  // -2. Cutting along AC would add a triangle outside it.
  EXPECT_EQ(triangles[0], Triangle(1, 2, 3));
  EXPECT_EQ(triangles[1], Triangle(1, 3, 0));
}

// Both diagonals run inside a square, so this fixes which one is taken.
TEST(SquareTesselate, ConvexQuadrilateralSplitsAlongAC) {
  TMCClassArray<Triangle> triangles;
  SquareTesselate(At(0, 0, 0), At(0, 1, 1), At(1, 1, 2), At(1, 0, 3), triangles, true);
  ASSERT_EQ(triangles.GetElemCount(), 2u);
  EXPECT_EQ(triangles[0], Triangle(0, 1, 2));
  EXPECT_EQ(triangles[1], Triangle(0, 2, 3));
}

TEST(SquareTesselate, QuadrilateralWithTwoEqualCornersGivesOneTriangle) {
  TMCClassArray<Triangle> triangles;
  SquareTesselate(At(0, 0, 0), At(0, 1, 1), At(0, 1, 2), At(1, 0, 3), triangles, true);
  ASSERT_EQ(triangles.GetElemCount(), 1u);
  // B and C share the position (0, 1). The triangle must carry index 1, that of the first of the
  // two, and the flat triangle between them must not appear.
  EXPECT_EQ(triangles[0], Triangle(0, 1, 3));
}

TEST(FlatPolygonTessellator, ConvexPentagonIsSplitIntoATriangleAndAQuadrilateral) {
  TMCClassArray<FlatPoint> points;
  const std::vector<Pt> pentagon = RegularPolygon(5);
  for (std::size_t i = 0; i < pentagon.size(); ++i)
    points.AddElem(At(static_cast<float>(pentagon[i].x), static_cast<float>(pentagon[i].y), static_cast<int32>(i)));
  TMCClassArray<Triangle> triangles;
  FlatPolygonTessellator(points).Tessellate(triangles);
  ASSERT_EQ(triangles.GetElemCount(), 3u);
  // The anchor is point 0 (greatest x); the first valid long diagonal starts at 0 + 5/4 = 1.
  EXPECT_EQ(triangles[0], Triangle(1, 2, 3));
}

TEST(FlatPolygonTessellator, PolygonThatNoDiagonalSplitsIsCoveredOnlyInsideAndInItsWinding) {
  // Two lobes that meet where (-2, 4.5) lies on the closing edge; the second lobe turns
  // the other way. No diagonal passes the split tests.
  const std::vector<Pt> lobes = {{-2, -3.5}, {-5, -5}, {-5, -3}, {-3.5, 2}, {-2, 4.5}, {-0.5, 2}, {-2, 8}};
  TMCClassArray<FlatPoint> points;
  for (std::size_t i = 0; i < lobes.size(); ++i)
    points.AddElem(At(static_cast<float>(lobes[i].x), static_cast<float>(lobes[i].y), static_cast<int32>(i)));
  TMCClassArray<Triangle> triangles;
  FlatPolygonTessellator(points).Tessellate(triangles);
  ASSERT_FALSE(triangles.IsEmpty());
  double area = 0;
  for (const Triangle& t : triangles) {
    // Vertex indices equal positions in lobes here, so no offset is taken off.
    const Pt p[3] = {lobes[static_cast<std::size_t>(t.a)], lobes[static_cast<std::size_t>(t.b)],
                     lobes[static_cast<std::size_t>(t.c)]};
    const double signedArea = SignedArea({p[0], p[1], p[2]});
    // The winding check keeps out the second lobe in its own order: (4, 5, 6) has the area +2.625.
    EXPECT_LT(signedArea, 0) << t.a << " " << t.b << " " << t.c;
    EXPECT_TRUE(InsidePolygon(lobes, (p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3))
        << t.a << " " << t.b << " " << t.c;
    // The even-odd test counts the second lobe as inside, so a reversed (4, 6, 5) would pass both
    // checks above. The total reveals it: the first lobe alone is -16.875, and the reversed
    // triangle would make it -19.5.
    area += signedArea;
  }
  // The clockwise lobe, whole.
  EXPECT_NEAR(area, SignedArea({lobes[0], lobes[1], lobes[2], lobes[3], lobes[4]}), 1e-9);
}

}  // namespace
