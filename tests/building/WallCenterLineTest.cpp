/*
 * Checks the geometry of a wall's centre line: a chord, an offset and a point count become a
 * polyline on a circle, and two half thicknesses add a left and a right face with mitres at bends
 * and junctions. MakeArc fills in the inputs and calls Validate, which derives points, centre,
 * radius and length. MakeThick only invalidates, so a test can still set joint corners before the
 * values are derived, by Validate or by GetPosAroundArc on demand. Seen from start to end along x,
 * right is negative y and left is positive y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building/elements/PThickCircleArc.h"

namespace {

constexpr float kTol = 1e-5f;

// A macro, so that a failure is reported at the line that uses it. It evaluates v twice, so v must
// have no side effects.
#define EXPECT_VEC2_NEAR(v, ex, ey)  \
  do {                               \
    EXPECT_NEAR((v).x, (ex), kTol);  \
    EXPECT_NEAR((v).y, (ey), kTol);  \
  } while (0)

CircleArc MakeArc(TVector2 start, TVector2 end, float offset, int32 count) {
  CircleArc arc;
  arc.fStart = start;
  arc.fEnd = end;
  arc.fOffset = offset;
  arc.fPointCount = count;
  arc.Validate();
  return arc;
}

struct ArcCase {
  const char* name;
  float offset;
  int32 count;
  // The straight rows expect (0, 0) here and -1 as the radius, as there is no circle to describe.
  TVector2 center;
  float radius;
  TVector2 middle;  // point 1 of the polyline
  float length;
};

class CircleArcShapes : public testing::TestWithParam<ArcCase> {};

TEST_P(CircleArcShapes, SampleTheChordFromZeroToTwo) {
  const ArcCase& c = GetParam();
  CircleArc arc = MakeArc({0, 0}, {2, 0}, c.offset, c.count);
  // Stops the test on a wrong count, since the points are indexed right after.
  ASSERT_EQ(arc.fPoints.GetElemCount(), static_cast<uint32>(c.count));
  EXPECT_VEC2_NEAR(arc.fPoints[0], 0, 0);
  EXPECT_VEC2_NEAR(arc.fPoints[c.count - 1], 2, 0);
  EXPECT_VEC2_NEAR(arc.fCenter, c.center.x, c.center.y);
  EXPECT_NEAR(arc.fRadius, c.radius, kTol);
  EXPECT_VEC2_NEAR(arc.fPoints[1], c.middle.x, c.middle.y);
  EXPECT_NEAR(arc.fLength, c.length, kTol);
}

// For half chord a and offset h the radius is (a * a + h * h) / (2 * h). The deep arc has a = 1
// and h = 2, which gives 5 / 4 = 1.25, and its centre lies 1.25 above the lowest point (1, -2), at
// y = -0.75. The sign of the offset carries over to the radius. The length is that of the polyline
// and not of the true arc: a half circle of three points gives 2 * sqrt(2), not pi.
INSTANTIATE_TEST_SUITE_P(
    Arcs, CircleArcShapes,
    testing::Values(ArcCase{"HalfCircleBulgingRight", 1, 3, {1, 0}, 1, {1, -1}, 2 * std::sqrt(2.0f)},
                    ArcCase{"HalfCircleBulgingLeft", -1, 3, {1, 0}, -1, {1, 1}, 2 * std::sqrt(2.0f)},
                    ArcCase{"DeepArc", 2, 3, {1, -0.75f}, 1.25f, {1, -2}, 2 * std::sqrt(5.0f)},
                    ArcCase{"TwoPointsIgnoreTheOffset", 1, 2, {0, 0}, -1, {2, 0}, 2},
                    ArcCase{"SubdividedStraight", 0, 5, {0, 0}, -1, {0.5f, 0}, 2}),
    [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(CircleArc, StraightSubdivisionIsEvenlySpaced) {
  CircleArc arc = MakeArc({0, 0}, {3, 0}, 0, 4);
  ASSERT_EQ(arc.fPoints.GetElemCount(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_VEC2_NEAR(arc.fPoints[i], static_cast<float>(i), 0);
}

TEST(CircleArc, ArcPointsLieOnTheCircle) {
  CircleArc arc = MakeArc({0, 0}, {4, 0}, -0.5f, 9);
  // The radius is negative for a negative offset, so its size is compared: (4 + 0.25) / 1 = 4.25
  // here.
  for (const TVector2& p : arc.fPoints) EXPECT_NEAR((p - arc.fCenter).GetLength(), std::fabs(arc.fRadius), 1e-4f);
  // A negative offset bulges to the left of start -> end.
  EXPECT_GT(arc.fPoints[4].y, 0);
}

struct CountCase {
  int32 stored;
  uint32 used;
};

class CircleArcPointCount : public testing::TestWithParam<CountCase> {};

// Both ends are points, so two is the least. The count must be limited before the points are made,
// or 2000000000 would ask for a huge array. The limited number is written back to fPointCount, and
// the last point still meets the end of the chord.
TEST_P(CircleArcPointCount, IsClampedToWhatTheQueriesCanUse) {
  CircleArc arc = MakeArc({0, 0}, {2, 0}, 0.5f, GetParam().stored);
  EXPECT_EQ(arc.fPoints.GetElemCount(), GetParam().used);
  EXPECT_EQ(arc.fPointCount, static_cast<int32>(GetParam().used));
  EXPECT_NEAR(arc.fPoints.LastElem().x, 2, kTol);
}

INSTANTIATE_TEST_SUITE_P(Bounds, CircleArcPointCount,
                         testing::Values(CountCase{-7, 2}, CountCase{0, 2}, CountCase{1, 2}, CountCase{2, 2},
                                         CountCase{kMaxArcPointCount, kMaxArcPointCount},
                                         CountCase{2000000000, kMaxArcPointCount}));

// A chord without length has no direction to bulge in, and dividing by its length would give NaN.
// The offset of 3 is ignored, the six points all sit on the start, and the radius is that of a
// straight line.
TEST(CircleArc, BulgeOnAZeroLengthChordStaysAFinitePoint) {
  CircleArc arc = MakeArc({1, 1}, {1, 1}, 3, 6);
  ASSERT_EQ(arc.fPoints.GetElemCount(), 6u);
  for (const TVector2& p : arc.fPoints) EXPECT_VEC2_NEAR(p, 1, 1);
  EXPECT_EQ(arc.fLength, 0);
  EXPECT_EQ(arc.fRadius, -1);
}

class CircleArcBulge : public testing::TestWithParam<float> {};

TEST_P(CircleArcBulge, TooShallowOrTooDeepForAFloatStaysFinite) {
  CircleArc arc = MakeArc({0, 0}, {4, 0}, GetParam(), 5);
  ASSERT_EQ(arc.fPoints.GetElemCount(), 5u);
  for (const TVector2& p : arc.fPoints) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
  EXPECT_TRUE(std::isfinite(arc.fLength));
  EXPECT_GE(arc.fLength, 4 - kTol);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CircleArcBulge, testing::Values(1e-6f, -1e-6f, 1e-30f, 1e25f, -3e38f));

ThickCircleArc MakeThick(TVector2 start, TVector2 end, float offset, int32 count, float half) {
  ThickCircleArc arc;
  arc.fStart = start;
  arc.fEnd = end;
  arc.fOffset = offset;
  arc.fPointCount = count;
  arc.fLeftHalfThickness = half;
  arc.fRightHalfThickness = half;
  // Marks the derived values as stale instead of computing them, since the joint corners may still
  // be set.
  arc.Invalidate();
  return arc;
}

TEST(ThickCircleArc, LoneStraightLineHasUnreachedLimitsAndParallelFaces) {
  ThickCircleArc arc = MakeThick({0, 0}, {4, 0}, 0, 2, 0.1f);
  arc.Validate();
  ASSERT_EQ(arc.fSegments.GetElemCount(), 1u);
  // The two limits are far outside the line: with no joint, nothing cuts the segment at either
  // end.
  EXPECT_EQ(arc.fSegments[0].fStartLimit, -16384);
  EXPECT_EQ(arc.fSegments[0].fEndLimit, 16384);
  EXPECT_EQ(arc.fTMin, 0);
  EXPECT_EQ(arc.fTMax, 1);
  for (float t : {0.0f, 0.3f, 1.0f}) {
    const ThickCircleArc::PosAround p = arc.GetPosAroundArc(t, -1, true);
    EXPECT_VEC2_NEAR(p.fCenter, 4 * t, 0);
    EXPECT_VEC2_NEAR(p.fRight, 4 * t, -0.1f);
    EXPECT_VEC2_NEAR(p.fLeft, 4 * t, 0.1f);
    EXPECT_NEAR(p.fLeftU, 4 * t, kTol);
    EXPECT_NEAR(p.fRightU, 4 * t, kTol);
  }
}

// Three segments of length 1 in one line: a straight passage takes nothing off either neighbour,
// so inner limits are exactly 0 and the full length. The loops leave out the two outer ends, which
// have no neighbour.
TEST(ThickCircleArc, CollinearInnerPointsNeverFan) {
  ThickCircleArc arc = MakeThick({0, 0}, {3, 0}, 0, 4, 0.1f);
  arc.Validate();
  ASSERT_EQ(arc.fSegments.GetElemCount(), 3u);
  for (uint32 i = 1; i < 3; ++i) EXPECT_EQ(arc.fSegments[i].fStartLimit, 0);
  for (uint32 i = 0; i < 2; ++i) EXPECT_NEAR(arc.fSegments[i].fEndLimit, arc.fSegments[i].fLength, kTol);
}

TEST(ThickCircleArc, ParameterBeyondTheEndExtrapolatesAlongTheLastSegment) {
  ThickCircleArc arc = MakeThick({0, 0}, {4, 0}, 0, 2, 0.1f);
  // The last argument decides whether the parameter is held to the usable range. Without it, 1.25
  // of a length of 4 gives x = 5; with it, the position stays at the end, 4.
  const ThickCircleArc::PosAround p = arc.GetPosAroundArc(1.25f, -1, false);
  EXPECT_VEC2_NEAR(p.fCenter, 5, 0);
  const ThickCircleArc::PosAround clamped = arc.GetPosAroundArc(1.25f, -1, true);
  EXPECT_VEC2_NEAR(clamped.fCenter, 4, 0);
}

TEST(ThickCircleArc, EndMitreMeetsTheCornersOfAnLJunction) {
  // The wall (0,0) -> (4,0) ends at a junction with a wall leaving (4,0) northwards,
  // both 0.2 thick: the corners there are (4.1,-0.1) outside and (3.9,0.1) inside.
  ThickCircleArc arc = MakeThick({0, 0}, {4, 0}, 0, 2, 0.1f);
  arc.fEndJoint = true;
  // Left and right at the end are named as seen looking back along the wall, so this left corner
  // lies on the right face. At the start they agree with the faces.
  arc.fEndLeftCorner = {4.1f, -0.1f};
  arc.fEndRightCorner = {3.9f, 0.1f};
  arc.Validate();
  // The limit is where the mitre first cuts into a face, at the nearer corner. The mitre line
  // still crosses the centre line at x = 4, so the parameter range stays whole.
  EXPECT_NEAR(arc.fSegments[0].fEndLimit, 3.9f, kTol);
  EXPECT_VEC2_NEAR(arc.fSegments[0].fEndMitrePoint, 3.9f, 0.1f);
  EXPECT_NEAR(arc.fTMax, 1, kTol);

  const ThickCircleArc::PosAround end = arc.GetPosAroundArc(1, -1, true);
  EXPECT_VEC2_NEAR(end.fRight, 4.1f, -0.1f);
  EXPECT_VEC2_NEAR(end.fLeft, 3.9f, 0.1f);
  // The outer face runs on to its corner, past the centre line's end, and its U grows with it.
  EXPECT_NEAR(end.fRightU, 4.1f, kTol);
  EXPECT_NEAR(end.fLeftU, 3.9f, kTol);

  const ThickCircleArc::PosAround middle = arc.GetPosAroundArc(0.5f, -1, true);
  EXPECT_VEC2_NEAR(middle.fRight, 2, -0.1f);
  EXPECT_VEC2_NEAR(middle.fLeft, 2, 0.1f);
}

TEST(ThickCircleArc, SlantedStartMitreLimitsTheParameter) {
  // A start mitre line from (0.2,0.1) to (0,-0.1) crosses the centre line at x = 0.1.
  ThickCircleArc arc = MakeThick({0, 0}, {2, 0}, 0, 2, 0.1f);
  arc.fStartJoint = true;
  arc.fStartLeftCorner = {0.2f, 0.1f};
  arc.fStartRightCorner = {0, -0.1f};
  arc.Validate();
  // The crossing at x = 0.1 on a length of 2 gives 0.05. A parameter of 0 is therefore raised to
  // 0.05 below, and the centre comes out at 0.1 instead of 0.
  EXPECT_NEAR(arc.fTMin, 0.05f, kTol);
  EXPECT_NEAR(arc.fSegments[0].fStartLimit, 0.2f, kTol);
  const ThickCircleArc::PosAround start = arc.GetPosAroundArc(0, -1, true);
  EXPECT_VEC2_NEAR(start.fCenter, 0.1f, 0);
  EXPECT_VEC2_NEAR(start.fLeft, 0.2f, 0.1f);
  EXPECT_VEC2_NEAR(start.fRight, 0, -0.1f);
}

TEST(ThickCircleArc, BendOfAnArcPutsTheInnerMitreOnBothFaces) {
  ThickCircleArc arc = MakeThick({0, 0}, {2, 0}, 1, 3, 0.1f);
  arc.Validate();
  ASSERT_EQ(arc.fSegments.GetElemCount(), 2u);
  // The bend at (1,-1) is seen from both segments at the same mitre point.
  const TVector2 a = arc.fSegments[0].fEndMitrePoint;
  const TVector2 b = arc.fSegments[1].fStartMitrePoint;
  EXPECT_VEC2_NEAR(a, b.x, b.y);
  // Both segments are sqrt(2) long, so 0.5 falls exactly on the bend. They meet at a right angle,
  // and a mitre there is half the thickness times sqrt(2) away from the centre, about 0.141.
  const ThickCircleArc::PosAround bend = arc.GetPosAroundArc(0.5f, -1, false);
  EXPECT_VEC2_NEAR(bend.fCenter, 1, -1);
  EXPECT_NEAR((bend.fLeft - bend.fCenter).GetLength(), 0.1f * std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR((bend.fRight - bend.fCenter).GetLength(), 0.1f * std::sqrt(2.0f), 1e-4f);
}

}  // namespace
