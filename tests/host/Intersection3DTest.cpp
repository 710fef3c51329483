// Line against plane and triangle against triangle, touching included, and the
// component-wise comparison of vectors with a tolerance.

#include "host/Intersection3D.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace {

using Corners = std::array<TVector3d, 3>;

// The name becomes the end of the test's name, so it must be unique in the list and hold only
// letters, digits or underscores.
struct TrianglePairCase {
  std::string name;
  Corners a;
  Corners b;
  bool touch;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TrianglePairCase& c, std::ostream* os) { *os << c.name; }

// A right triangle standing in the plane y = 0.
const Corners kStanding = {TVector3d(0, 0, 0), TVector3d(4, 0, 0), TVector3d(0, 0, 4)};

Corners Shifted(const Corners& t, const TVector3d& by) { return {t[0] + by, t[1] + by, t[2] + by}; }

class TrianglePairs : public testing::TestWithParam<TrianglePairCase> {};

TEST_P(TrianglePairs, ContactIsFoundBothWaysRound) {
  const TrianglePairCase& c = GetParam();
  // The answer must not depend on which triangle comes first, so one expected value serves both
  // orders.
  EXPECT_EQ(IntersectTriangles(c.a.data(), c.b.data()), c.touch);
  EXPECT_EQ(IntersectTriangles(c.b.data(), c.a.data()), c.touch);
}

// The standing triangle is bounded by x = 0, z = 0 and x + z = 4, so at z = 1 it spans x from 0 to
// 3. The "Crossing" triangle cuts y = 0 there from x = -1/3 to 7/3, which overlaps; the next one,
// moved by 6 in x, cuts it from 17/3 to 25/3, which misses. "CoplanarApart" starts at x + z = 6.
// The parallel gap of 0.001 must still count as apart, which limits any tolerance. The flat
// triangle has corners inside the standing one, yet a triangle without area is expected to touch
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Intersection3D, TrianglePairs,
    testing::Values(
        TrianglePairCase{"Crossing", kStanding, {TVector3d(-1, -1, 1), TVector3d(3, -1, 1), TVector3d(1, 2, 1)}, true},
        TrianglePairCase{"PlaneCrossesButTrianglesMiss", kStanding,
                         {TVector3d(5, -1, 1), TVector3d(9, -1, 1), TVector3d(7, 2, 1)}, false},
        TrianglePairCase{"WhollyOnOneSide", kStanding,
                         {TVector3d(0, 1, 0), TVector3d(4, 1, 0), TVector3d(0, 2, 4)}, false},
        TrianglePairCase{"CornerOnTheOtherFace", kStanding,
                         {TVector3d(1, 0, 1), TVector3d(1, 2, 1), TVector3d(2, 2, 3)}, true},
        TrianglePairCase{"CornerToCorner", kStanding,
                         {TVector3d(4, 0, 0), TVector3d(5, 1, 0), TVector3d(5, 0, 1)}, true},
        TrianglePairCase{"EdgeAlongAnEdge", kStanding,
                         {TVector3d(1, 0, 0), TVector3d(3, 0, 0), TVector3d(2, 3, 0)}, true},
        TrianglePairCase{"CoplanarOverlapping", kStanding,
                         {TVector3d(1, 0, 1), TVector3d(6, 0, 1), TVector3d(1, 0, 6)}, true},
        TrianglePairCase{"CoplanarOneInsideTheOther", kStanding,
                         {TVector3d(0.5, 0, 0.5), TVector3d(1, 0, 0.5), TVector3d(0.5, 0, 1)}, true},
        TrianglePairCase{"CoplanarSharingAnEdge", kStanding,
                         {TVector3d(4, 0, 0), TVector3d(4, 0, 4), TVector3d(0, 0, 4)}, true},
        TrianglePairCase{"CoplanarApart", kStanding,
                         {TVector3d(3, 0, 3), TVector3d(6, 0, 3), TVector3d(3, 0, 6)}, false},
        TrianglePairCase{"ParallelPlanes", kStanding, Shifted(kStanding, TVector3d(0, 0.001, 0)), false},
        TrianglePairCase{"TouchingFarFromTheOrigin", Shifted(kStanding, TVector3d(1e5, 1e5, 0)),
                         Shifted({TVector3d(1, 0, 0), TVector3d(3, 0, 0), TVector3d(2, 3, 0)},
                                 TVector3d(1e5, 1e5, 0)),
                         true},
        TrianglePairCase{"FlatTriangleTouchesNothing", kStanding,
                         {TVector3d(1, 0, 1), TVector3d(2, 0, 2), TVector3d(3, 0, 3)}, false}),
    [](const testing::TestParamInfo<TrianglePairCase>& info) { return info.param.name; });

TEST(Intersection3D, LineMeetsPlaneBeyondItsTwoPoints) {
  TVector3 out;
  // The third argument is a point of the plane and the fourth its normal, which need not have unit
  // length. The plane z = 5 is met at five times the step from the first point to the second.
  ASSERT_TRUE(IntersectLinePlane(TVector3(0, 0, 0), TVector3(1, 1, 1), TVector3(0, 0, 5), TVector3(0, 0, 2), out));
  EXPECT_FLOAT_EQ(out.x, 5);
  EXPECT_FLOAT_EQ(out.y, 5);
  EXPECT_FLOAT_EQ(out.z, 5);
  // Here the line runs down from z = 3 to z = 1 and meets the plane z = 2 halfway, with the normal
  // facing the other way.
  ASSERT_TRUE(IntersectLinePlane(TVector3(2, 0, 3), TVector3(2, 0, 1), TVector3(7, 7, 2), TVector3(0, 0, -1), out));
  EXPECT_EQ(out, TVector3(2, 0, 2));
}

TEST(Intersection3D, LineParallelToThePlaneLeavesTheResultAlone) {
  TVector3 out(9, 9, 9);
  EXPECT_FALSE(IntersectLinePlane(TVector3(0, 0, 1), TVector3(1, 0, 1), TVector3(0, 0, 0), TVector3(0, 0, 1), out));
  // Two equal points give no direction, and this is answered like a parallel line. The check of
  // the result below covers both calls.
  EXPECT_FALSE(IntersectLinePlane(TVector3(1, 2, 3), TVector3(1, 2, 3), TVector3(0, 0, 0), TVector3(0, 0, 1), out));
  EXPECT_EQ(out, TVector3(9, 9, 9));
}

TEST(Intersection3D, IsEqualComparesEveryCoordinateWithTheBoundIncluded) {
  const TVector3 p(1, 2, 3);
  // Every difference is exactly 0.5, and these values are exact in float, so this tests the bound
  // itself and not rounding.
  EXPECT_TRUE(p.IsEqual(TVector3(1.5f, 2.5f, 2.5f), 0.5f));
  // Each refusal has a single coordinate out of bounds, here z by 0.75 and next x by 0.75 the
  // other way, so a comparison that skips a coordinate or the sign of a difference would show.
  EXPECT_FALSE(p.IsEqual(TVector3(1, 2, 3.75f), 0.5f));
  EXPECT_FALSE(p.IsEqual(TVector3(0.25f, 2, 3), 0.5f));
  EXPECT_TRUE(TVector2(1, 2).IsEqual(TVector2(1.25f, 1.75f), 0.25f));
  EXPECT_FALSE(TVector2(1, 2).IsEqual(TVector2(1, 2.5f), 0.25f));
}

}  // namespace
