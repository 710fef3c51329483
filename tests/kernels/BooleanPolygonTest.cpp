// Table tests of the polygon difference wrapper.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "building/kernels/PTessellator.h"
#include "tests/kernels/KernelTestSupport.h"

using namespace kernel_test;

namespace {

// Runs small, hand-computed shapes through the polygon difference and compares the contours with
// literal point lists, point counts or areas. Most tests go through Difference; those about group
// handling, appending or tessellation drive a BooleanPolygon directly. The literal lists start at
// the highest corner, the rightmost one among equals, and run clockwise, so the signed areas are
// negative. A hole inside a kept outline is not a contour of its own: it is joined to the outline
// by a bridge, an edge walked once in each direction, which repeats points but adds no area.
TMCClassArray<FlatPolygon> One(const FlatPolygon& contour) {
  TMCClassArray<FlatPolygon> list;
  list.AddElem(contour);
  return list;
}

// Compares position by position without rotating the list, so the starting corner and the
// direction are part of what is tested.
void ExpectContour(const FlatPolygon& contour, const std::vector<Pt>& expected) {
  // Must be an assertion: with fewer points than expected the loop would index past the end of the
  // contour.
  ASSERT_EQ(contour.points.GetElemCount(), expected.size()) << Describe(One(contour));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(contour.points[i].x, static_cast<float>(expected[i].first)) << "point " << i << "\n" << Describe(One(contour));
    EXPECT_FLOAT_EQ(contour.points[i].y, static_cast<float>(expected[i].second)) << "point " << i;
  }
}

// Exact comparison is enough because output coordinates are thousandths converted to float, as the
// arguments are here. A count of 2 means the contour passes through the point twice, as it does at
// a touching point or a bridge end.
int CountPoint(const FlatPolygon& contour, double x, double y) {
  int count = 0;
  for (const auto& p : contour.points)
    if (p.x == static_cast<float>(x) && p.y == static_cast<float>(y)) ++count;
  return count;
}

double MeshArea(const FlatMesh& mesh) {
  double sum = 0;
  for (const Triangle& t : mesh.triangles) {
    const auto& a = mesh.points[t.a];
    const auto& b = mesh.points[t.b];
    const auto& c = mesh.points[t.c];
    // Taking the absolute value per triangle makes the winding irrelevant, and overlapping
    // triangles add up instead of cancelling. The triangle (0,0), (1,0), (0,1) gives |1 * 1 - 0 *
    // 0| / 2 = 0.5.
    sum += std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                     (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) / 2;
  }
  return sum;
}

}  // namespace

TEST(BooleanPolygon, SquareMinusSmallerSquareGivesElevenPointContourWithBridge) {
  bool ok = false;
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(0.25, 0.25, 0.75, 0.75, true)}, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  // Four outer corners and four hole corners, plus three points from the bridge: (0.25, 1) on the
  // way down and again on the way up, and (0.25, 0.75) a second time. The hole part runs
  // counter-clockwise.
  ExpectContour(out[0], {{1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.25, 1}, {0.25, 0.75}, {0.25, 0.25}, {0.75, 0.25},
                         {0.75, 0.75}, {0.25, 0.75}, {0.25, 1}});
  // The hole has become part of an ordinary contour, so the flag must not be carried over from the
  // input.
  EXPECT_FALSE(out[0].hole);
  EXPECT_NEAR(SignedArea(out), -0.75, 1e-6);
}

// The hole flag alone decides whether an outline is kept or subtracted, so all four combinations
// of winding must give the identical list, starting corner included.
TEST(BooleanPolygon, EitherInputOrientationGivesTheSameResult) {
  const std::vector<Pt> expected = {{1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.25, 1}, {0.25, 0.75},
                                    {0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}, {0.25, 1}};
  for (bool outerClockwise : {true, false}) {
    for (bool holeClockwise : {true, false}) {
      TMCClassArray<FlatPolygon> out = Difference(
          {Rect(0, 0, 1, 1, false, outerClockwise), Rect(0.25, 0.25, 0.75, 0.75, true, holeClockwise)});
      ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
      ExpectContour(out[0], expected);
    }
  }
}

TEST(BooleanPolygon, NotchGivesCrossingPointsAsCorners) {
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(0.25, 0.75, 0.75, 1.5, true)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  // The hole reaches above the top edge, so it cuts that edge at (0.25, 1) and (0.75, 1) and no
  // bridge is needed. Its corners at y = 1.5 lie outside and disappear.
  ExpectContour(out[0], {{1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.25, 1}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 1}});
}

TEST(BooleanPolygon, CrossingKeptBarsGiveTheirUnion) {
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 1, 3, 2), Rect(1, 0, 2, 3)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  ExpectContour(out[0], {{2, 3}, {2, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {1, 3}});
  // Each bar has area 3 and they share a unit square, which counts once: 3 + 3 - 1 = 5.
  EXPECT_NEAR(SignedArea(out), -5.0, 1e-6);
}

// The subtracted bar removes x from 1 to 2 over the full height of the kept one, leaving two unit
// squares whose inner corners are all crossing points.
TEST(BooleanPolygon, CrossingSubtractedBarCutsKeptBarInTwo) {
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 1, 3, 2), Rect(1, 0, 2, 3, true)});
  ASSERT_EQ(out.GetElemCount(), 2u) << Describe(out);
  // Equal heights: the contour whose highest link lies further right comes first.
  ExpectContour(out[0], {{3, 2}, {3, 1}, {2, 1}, {2, 2}});
  ExpectContour(out[1], {{1, 2}, {1, 1}, {0, 1}, {0, 2}});
}

TEST(BooleanPolygon, TwoHolesAreBothBridgedToTheTopEdge) {
  TMCClassArray<FlatPolygon> out =
      Difference({Rect(0, 0, 3, 1), Rect(0.5, 0.25, 1, 0.75, true), Rect(2, 0.25, 2.5, 0.75, true)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  // Eighteen points: four outer corners and seven for each hole, namely its four corners and three
  // from its bridge. The holes follow each other from left to right along the top edge.
  ExpectContour(out[0], {{3, 1}, {3, 0}, {0, 0}, {0, 1}, {0.5, 1}, {0.5, 0.75}, {0.5, 0.25}, {1, 0.25}, {1, 0.75},
                         {0.5, 0.75}, {0.5, 1}, {2, 1}, {2, 0.75}, {2, 0.25}, {2.5, 0.25}, {2.5, 0.75}, {2, 0.75},
                         {2, 1}});
  EXPECT_NEAR(SignedArea(out), -(3.0 - 0.5), 1e-6);
}

TEST(BooleanPolygon, StackedHolesBridgeTheLowerToTheUpper) {
  TMCClassArray<FlatPolygon> out =
      Difference({Rect(0, 0, 1, 3), Rect(0.25, 2, 0.75, 2.5, true), Rect(0.25, 0.5, 0.75, 1, true)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  // The upper hole hangs from the top edge; the lower one's bridge goes straight up to
  // the upper hole's bottom edge, which it meets at that hole's corner (0.25, 2).
  ExpectContour(out[0], {{1, 3}, {1, 0}, {0, 0}, {0, 3}, {0.25, 3}, {0.25, 2.5}, {0.25, 2}, {0.25, 1}, {0.25, 0.5},
                         {0.75, 0.5}, {0.75, 1}, {0.25, 1}, {0.25, 2}, {0.75, 2}, {0.75, 2.5}, {0.25, 2.5}, {0.25, 3}});
  EXPECT_NEAR(SignedArea(out), -(3.0 - 0.5), 1e-6);
}

TEST(BooleanPolygon, HoleTouchingTheOutlineAtAPointJoinsTheContourThere) {
  // A diamond whose top corner touches the top edge of the square.
  TMCClassArray<FlatPolygon> out = Difference(
      {Rect(0, 0, 1, 1), MakePolygon({{0.5, 1}, {0.75, 0.5}, {0.5, 0.25}, {0.25, 0.5}}, true)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  EXPECT_EQ(CountPoint(out[0], 0.5, 1), 2) << Describe(out);
  // Four square corners, four diamond corners, and the touching point a second time. No bridge is
  // added, since the outlines already meet there.
  EXPECT_EQ(out[0].points.GetElemCount(), 9u) << Describe(out);
  // The diamond is 0.5 wide and 0.75 high, so its area is 0.5 * 0.75 / 2 = 0.1875.
  EXPECT_NEAR(SignedArea(out), -(1.0 - 0.1875), 1e-6);
}

// The top side of the hole lies on the top edge of the square. The shared piece has no kept area
// on either side after the subtraction and must vanish, leaving the contour to go down and around.
TEST(BooleanPolygon, HoleSharingAnEdgeWithTheOutlineIsANotch) {
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(0.25, 0.5, 0.75, 1, true)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  ExpectContour(out[0], {{1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.25, 1}, {0.25, 0.5}, {0.75, 0.5}, {0.75, 1}});
}

// The hole shares part of the right edge but lies wholly beyond it. Only the number of contours
// and the area are checked, so extra corners at (1, 0.25) and (1, 0.75) would be accepted.
TEST(BooleanPolygon, HoleTouchingTheOutlineFromOutsideLeavesItWhole) {
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(1, 0.25, 2, 0.75, true)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  EXPECT_NEAR(SignedArea(out), -1.0, 1e-6);
}

// The point (0.5, 1) lies on a straight edge and does not change the shape, yet it must come
// through; callers get back the corners they put in.
TEST(BooleanPolygon, CollinearCornersAreKept) {
  TMCClassArray<FlatPolygon> out = Difference({MakePolygon({{0, 0}, {0, 1}, {0.5, 1}, {1, 1}, {1, 0}})});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  ExpectContour(out[0], {{1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5, 1}});
}

// The limit itself still merges: a distance of one thousandth gives one corner, two thousandths
// give two. The merged corner stays at (0, 0).
TEST(BooleanPolygon, CornersWithinOneThousandthAreMerged) {
  // (0.001, 0.001) lies one thousandth from (0, 0) in x and y: one corner.
  TMCClassArray<FlatPolygon> out = Difference({MakePolygon({{0, 0}, {0.001, 0.001}, {0, 1}, {1, 1}, {1, 0}})});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  ExpectContour(out[0], {{1, 1}, {1, 0}, {0, 0}, {0, 1}});
  // Two thousandths apart they stay two corners.
  out = Difference({MakePolygon({{0, 0}, {0.002, 0.002}, {0, 1}, {1, 1}, {1, 0}})});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  EXPECT_EQ(out[0].points.GetElemCount(), 5u) << Describe(out);
}

TEST(BooleanPolygon, CornersOfTwoOutlinesOneThousandthApartBecomeOneNode) {
  // The corners (1, 1) and (1.001, 0.999) of two kept squares merge at the position of
  // the one that sorts first (smaller x): the squares then touch at (1, 1).
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(1.001, 0.999, 2, 2)});
  // The number of contours is left open, so areas and point counts are summed over whatever comes
  // out.
  double area = 0;
  for (const FlatPolygon& contour : out) {
    area += SignedArea(contour);
    EXPECT_EQ(CountPoint(contour, 1.001, 0.999), 0) << Describe(out);
  }
  int touching = 0;
  for (const FlatPolygon& contour : out) touching += CountPoint(contour, 1, 1);
  // Either two contours pass through (1, 1) once each, or one contour passes through it twice;
  // both make 2.
  EXPECT_EQ(touching, 2) << Describe(out);
  // The second square measures 0.999 by 1.001; the wide tolerance leaves room for its moved
  // corner.
  EXPECT_NEAR(area, -(1.0 + 0.999 * 1.001), 2e-3);
}

TEST(BooleanPolygon, NodeWithinOneThousandthAboveAnEdgeIsBuiltIntoIt) {
  // The triangle's corner (0.5, 0.001) lies one thousandth above the square's bottom edge.
  TMCClassArray<FlatPolygon> out =
      Difference({Rect(0, 0, 1, 1), MakePolygon({{0.5, 0.001}, {0.25, 0.5}, {0.75, 0.5}}, true)});
  // The edge is split there and bends up to the corner, which keeps its place: the hole
  // then touches the outline at (0.5, 0.001) and no corner appears at (0.5, 0).
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  EXPECT_EQ(CountPoint(out[0], 0.5, 0.001), 2) << Describe(out);
  EXPECT_EQ(CountPoint(out[0], 0.5, 0), 0) << Describe(out);
  // The hole is a triangle 0.5 wide and 0.499 high, area 0.12475. Bending the bottom edge up to
  // (0.5, 0.001) takes off another triangle with base 1 and height 0.001, area 0.0005, which
  // leaves 0.87475.
  EXPECT_NEAR(SignedArea(out), -(1.0 - 0.5 * 0.5 * 0.499 - 0.5 * 0.001), 1e-6);
}

// Having nothing to compute is a success with an empty list, not an error. That holds for no input
// at all and for a hole with no kept outline to cut.
TEST(BooleanPolygon, EmptyGroupsGiveNothing) {
  bool ok = false;
  TMCClassArray<FlatPolygon> out = Difference({}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out.GetElemCount(), 0u);
  out = Difference({Rect(0, 0, 1, 1, true)}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out.GetElemCount(), 0u);
}

// Covers two ways to remove everything: all edges coincide, or the hole surrounds the outline
// without touching it.
TEST(BooleanPolygon, SubtractedOutlineCoveringTheKeptOneGivesNothing) {
  bool ok = false;
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(0, 0, 1, 1, true)}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out.GetElemCount(), 0u) << Describe(out);
  out = Difference({Rect(0, 0, 1, 1), Rect(-1, -1, 2, 2, true)}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out.GetElemCount(), 0u) << Describe(out);
}

TEST(BooleanPolygon, DisjointHoleLeavesTheOutlineUnchanged) {
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(2, 2, 3, 3, true)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  // Exactly four points: the distant hole leaves no contour of its own and no bridge leading to
  // it.
  ExpectContour(out[0], {{1, 1}, {1, 0}, {0, 0}, {0, 1}});
}

// The order of the output follows height, not input: the outline reaching y = 2 was added second
// but comes first.
TEST(BooleanPolygon, TwoSeparateKeptOutlinesComeHigherFirst) {
  TMCClassArray<FlatPolygon> out = Difference({Rect(0, 0, 1, 1), Rect(2, 0, 3, 2)});
  ASSERT_EQ(out.GetElemCount(), 2u) << Describe(out);
  ExpectContour(out[0], {{3, 2}, {3, 0}, {2, 0}, {2, 2}});
  ExpectContour(out[1], {{1, 1}, {1, 0}, {0, 0}, {0, 1}});
}

// The first two corners merge, which leaves two distinct points and no area. The outline is
// dropped and the call still succeeds.
TEST(BooleanPolygon, TriangleWithTwoCornersOneThousandthApartVanishes) {
  bool ok = false;
  TMCClassArray<FlatPolygon> out = Difference({MakePolygon({{0, 0}, {0.001, 0}, {1, 1}})}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out.GetElemCount(), 0u) << Describe(out);
}

TEST(BooleanPolygon, CoordinatesAreRoundedToTheNearestThousandth) {
  // 2.1 (a float just below 2.1) stays 2.1, 0.7 stays 0.7; halves go away from zero.
  TMCClassArray<FlatPolygon> out = Difference({Rect(0.7f, 0, 1.2f, 2.1f)});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  ExpectContour(out[0], {{1.2, 2.1}, {1.2, 0}, {0.7, 0}, {0.7, 2.1}});
  out = Difference({MakePolygon({{0.0015, 0.0015}, {0.0015, 1}, {1, 1}, {1, -0.0015}})});
  ASSERT_EQ(out.GetElemCount(), 1u) << Describe(out);
  // Shows rounding away from zero on both sides: 0.0015 becomes 0.002 and -0.0015 becomes -0.002.
  ExpectContour(out[0], {{1, 1}, {1, -0.002}, {0.002, 0.002}, {0.002, 1}});
  // Every thousandth k / 1000 in [0, 10] survives the round trip.
  for (int k = 0; k <= 10000; k += 7) {
    const float v = static_cast<float>(k / 1000.0);
    TMCClassArray<FlatPolygon> r = Difference({Rect(v, v, v + 1.0f, v + 2.0f)});
    ASSERT_EQ(r.GetElemCount(), 1u);
    // Point 2 is the lower left corner, where x and y are both v. The comparison is exact, so a
    // result one float step away fails.
    EXPECT_EQ(r[0].points[2].x, v) << k;
    EXPECT_EQ(r[0].points[2].y, v) << k;
  }
}

TEST(BooleanPolygon, GetPolygonsTessellatesOnlyTheContoursItAppended) {
  BooleanPolygon boolean;
  boolean.AddPolygon(Rect(0, 0, 1, 1));
  boolean.AddPolygon(Rect(0.25, 0.25, 0.75, 0.75, true));
  TMCClassArray<FlatPolygon> out;
  out.AddElem(Rect(5, 5, 6, 6));  // held before the call: not tessellated again
  FlatMesh mesh;
  EXPECT_TRUE(boolean.GetPolygons(out, true, mesh));
  ASSERT_EQ(out.GetElemCount(), 2u);
  // The mesh holds the new contour's points (and those GLU combined at the bridge), none
  // of the contour that was there before.
  EXPECT_GE(mesh.points.GetElemCount(), out[1].points.GetElemCount());
  // The contour's own points come first in the mesh, in contour order; added ones can only follow
  // them.
  for (uint32 i = 0; i < out[1].points.GetElemCount(); ++i) EXPECT_EQ(mesh.points[i], out[1].points[i]);
  // The contour held before the call spans x from 5 to 6, so any of its points in the mesh would
  // fail here.
  for (const auto& p : mesh.points) EXPECT_LT(p.x, 4.0f);
  EXPECT_NEAR(MeshArea(mesh), 0.75, 1e-6);
}

TEST(BooleanPolygon, GroupsStayAndTheWrapperRunsAgain) {
  // The wall's use: group B kept, group A emptied between two calls.
  BooleanPolygon boolean;
  // The hole goes in before the outline it cuts, which must not matter because the two groups are
  // stored separately.
  boolean.AddPolygon(Rect(0.25, 0.25, 0.75, 0.75, true));
  boolean.AddPolygon(Rect(0, 0, 1, 1));
  TMCClassArray<FlatPolygon> first;
  FlatMesh mesh;
  EXPECT_TRUE(boolean.GetPolygons(first, false, mesh));
  EXPECT_EQ(boolean.fGroupA.GetElemCount(), 1u);
  EXPECT_EQ(boolean.fGroupB.GetElemCount(), 1u);
  // Empties the kept group only; the hole in group B stays for the second call.
  boolean.fGroupA.SetElemCount(0);
  boolean.AddPolygon(Rect(0.5, 0, 2, 1));
  TMCClassArray<FlatPolygon> second;
  EXPECT_TRUE(boolean.GetPolygons(second, false, mesh));
  ASSERT_EQ(second.GetElemCount(), 1u) << Describe(second);
  // The new outline starts at x = 0.5, so only the right half of the hole cuts it: 0.25 * 0.5 =
  // 0.125 from an area of 1.5.
  EXPECT_NEAR(SignedArea(second), -(1.5 - 0.125), 1e-6);
}

TEST(BooleanPolygon, SelfCrossingKeptOutlinesGiveClockwiseContours) {
  // Found by fuzzing: outlines whose lobes wind both ways gave a counter-clockwise contour.
  const std::vector<std::vector<Pt>> outlines = {
      {{2.591, 8.095}, {0.539, 8.952}, {4.81, 0.887}, {0.814, 8.834}, {3.787, 6.818}, {3.503, 5.838},
       {0.799, 8.83}, {6.503, 9.262}, {2.846, 9.788}, {1.888, 7.58}, {2.61, 4.153}, {9.582, 3.67}},
      {{2.092, 4.595}, {1.828, 6.743}, {4.368, 8.397}, {8.044, 1.59}, {1.062, 1.074}, {0.119, 9.945},
       {5.729, 0.463}, {6.847, 1.268}, {3.352, 6.075}, {0.882, 9.964}, {0.129, 0.277}, {6.713, 7.863}},
      {{4.564, 6.124}, {1.911, 4.38}, {7.348, 0.278}, {7.237, 5.065}, {4.962, 0.499}, {1.003, 7.271},
       {6.13, 7.865}, {8.887, 1.052}, {1.21, 1.717}, {3.134, 5.606}, {2.925, 1.769}, {8.135, 4.203}},
  };
  for (const std::vector<Pt>& outline : outlines) {
    bool ok = false;
    TMCClassArray<FlatPolygon> out = Difference({MakePolygon(outline)}, &ok);
    ASSERT_TRUE(ok);
    // Without this check an empty result would pass, since the loop below would have nothing to
    // test.
    ASSERT_FALSE(out.IsEmpty());
    for (const FlatPolygon& contour : out) EXPECT_LT(SignedArea(contour), 0.0) << Describe(out);
  }
}

TEST(BooleanPolygon, AnOutlineAddedFromItsOwnGroupIsCopiedWhole) {
  // The group grows while the outline is added: the copy must not read the moved one.
  BooleanPolygon boolean;
  for (int i = 0; i < 40; ++i) {
    // The first round puts a rectangle into group B; each later one passes a reference to an
    // element of the very list being extended, which goes stale if the list moves its storage
    // before copying.
    boolean.AddPolygon(i == 0 ? Rect(1, 1, 2, 3, true) : boolean.fGroupB[0]);
    ASSERT_EQ(boolean.fGroupB.GetElemCount(), static_cast<uint32>(i + 1));
    const FlatPolygon& added = boolean.fGroupB.LastElem();
    ASSERT_EQ(added.points.GetElemCount(), 4u) << i;
    for (uint32 k = 0; k < 4; ++k) {
      // Element 0 is fetched again for each comparison, so no reference is held across an
      // addition.
      EXPECT_EQ(added.points[k].x, boolean.fGroupB[0].points[k].x) << i;
      EXPECT_EQ(added.points[k].y, boolean.fGroupB[0].points[k].y) << i;
    }
    EXPECT_TRUE(added.hole);
  }
  // The copies carry the hole flag, so none of them may have landed in the kept group.
  EXPECT_TRUE(boolean.fGroupA.IsEmpty());
}
