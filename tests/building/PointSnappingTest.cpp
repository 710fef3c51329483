/*
 * Exercises the snapping of plan points to grid lines and direction lines. A constraint collects
 * at most two lines: with none a position stays as it is, with one it is projected onto the line,
 * and with two it goes to their crossing. The grid and direction helpers add the lines that pass
 * close enough to a position, and the common snapping step combines them according to its
 * modifiers and moves the point. Since a full constraint takes no more lines, the order in which
 * lines are offered decides the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "building/PlanFixture.h"
#include "building/modeler/PointSnapping.h"

namespace {

// Snapping is on unless the caller passes 0, so most tests give only the spacing and the distance.
SnapSettings Grid(float spacing, float distance, uint8 on = 1) {
  SnapSettings settings;
  settings.fGridSpacing = spacing;
  settings.fSnapDistance = distance;
  settings.fGridSnapping = on;
  return settings;
}

TMCClassArray<Line2D> Lines(std::initializer_list<Line2D> lines) {
  TMCClassArray<Line2D> list;
  for (const Line2D& line : lines) list.AddElem(line);
  return list;
}

// The second line runs the opposite way to the first, which still counts as parallel. The fourth
// would cross both kept lines but comes too late. The kept ones are y = 1 and x = 2, so a position
// goes to (2, 1) wherever it starts.
TEST(ConstraintTest, KeepsTwoCrossingLinesAndRefusesAParallelSecond) {
  Constraint constraint;
  EXPECT_TRUE(constraint.AddLine(TVector2(0, 1), TVector2(1, 0)));
  EXPECT_FALSE(constraint.AddLine(TVector2(0, 3), TVector2(-1, 0)));
  EXPECT_EQ(constraint.GetLineCount(), 1);
  EXPECT_TRUE(constraint.AddLine(TVector2(2, 0), TVector2(0, 1)));
  EXPECT_FALSE(constraint.AddLine(TVector2(5, 5), TVector2(1, 1)));
  EXPECT_EQ(constraint.GetLineCount(), 2);
  EXPECT_EQ(constraint.Apply(TVector2(7, -3)), TVector2(2, 1));
}

// The direction (2, 2) is not of unit length on purpose. Projecting (2, 0) must allow for that: 4
// / 8 = 0.5 of the direction gives (1, 1), whereas the plain product 4 would give (8, 8).
TEST(ConstraintTest, ProjectsOntoASingleLineAndLeavesThePointWithoutOne) {
  Constraint none;
  EXPECT_EQ(none.Apply(TVector2(3, 4)), TVector2(3, 4));
  Constraint diagonal;
  diagonal.AddLine(TVector2(0, 0), TVector2(2, 2));
  const TVector2 projected = diagonal.Apply(TVector2(2, 0));
  EXPECT_NEAR(projected.x, 1, 1e-6);
  EXPECT_NEAR(projected.y, 1, 1e-6);
}

TEST(GridConstraintTest, FindsTheGridLinesWithinTheSnapDistance) {
  struct Case {
    TVector2 position;
    int32 lines;
    TVector2 snapped;
  };
  // Spacing 1, snap distance 0.2.
  const Case cases[] = {
      {{2.1f, 3.15f}, 2, {2, 3}},    // near a crossing: both lines
      {{2.9f, 3.5f}, 1, {3, 3.5f}},  // the line above in x only
      {{2.5f, 3.5f}, 0, {2.5f, 3.5f}},  // halfway, farther than the distance from both
      {{-0.05f, 7.5f}, 1, {0, 7.5f}},   // below zero, the floor goes down
      {{2.5f, -1.9f}, 1, {2.5f, -2}},
  };
  // Both the line count and the snapped position are checked. For (2.5, -1.9) the x is 0.5 from
  // its nearest lines and stays, while y is 0.1 from -2 and snaps.
  for (const Case& c : cases) {
    Constraint constraint;
    GetGridConstraint(constraint, c.position, Grid(1, 0.2f));
    EXPECT_EQ(constraint.GetLineCount(), c.lines) << c.position.x << "," << c.position.y;
    const TVector2 snapped = constraint.Apply(c.position);
    EXPECT_NEAR(snapped.x, c.snapped.x, 1e-5) << c.position.x << "," << c.position.y;
    EXPECT_NEAR(snapped.y, c.snapped.y, 1e-5) << c.position.x << "," << c.position.y;
  }
}

// The position is 0.05 from a grid line in x and in y, so with snapping on and room in the
// constraint both lines would be taken. The full constraint keeps its own lines, which cross at
// (0, 0).
TEST(GridConstraintTest, AddsNothingWithSnappingOffOrToAFullConstraint) {
  Constraint off;
  GetGridConstraint(off, TVector2(2.05f, 3.05f), Grid(1, 0.2f, 0));
  EXPECT_EQ(off.GetLineCount(), 0);

  Constraint full;
  full.AddLine(TVector2(0, 0), TVector2(1, 1));
  full.AddLine(TVector2(0, 0), TVector2(1, -1));
  GetGridConstraint(full, TVector2(2.05f, 3.05f), Grid(1, 0.2f));
  EXPECT_EQ(full.GetLineCount(), 2);
  EXPECT_EQ(full.Apply(TVector2(2.05f, 3.05f)), TVector2(0, 0));
}

// 1e-6 is positive and finite, yet it must give no line either, so there is a lower bound above
// zero. Infinity and NaN must not reach the constraint as line positions.
TEST(GridConstraintTest, ASpacingThatIsNoFiniteLengthGivesNoGridLine) {
  const float spacings[] = {0.0f, -1.0f, 1e-6f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
  for (float spacing : spacings) {
    Constraint constraint;
    GetGridConstraint(constraint, TVector2(0.3f, -0.3f), Grid(spacing, 0.5f));
    EXPECT_EQ(constraint.GetLineCount(), 0) << spacing;
  }
}

// The point is 0.2 from the first line and 0.1 from the second. The first direction has length 3;
// a distance taken without dividing by it would be 0.6 and miss the limit of 0.3.
TEST(DirConstraintTest, TakesTheLinesPassingWithinTheSnapDistance) {
  // A line through (0, 0) along x and one through (0, 0) along y; the point near both.
  const TMCClassArray<Line2D> lines = Lines({Line2D(TVector2(0, 0), TVector2(3, 0)), Line2D(TVector2(0, 0), TVector2(0, 1))});
  Constraint constraint;
  GetDirConstraint(constraint, lines, TVector2(0.1f, 0.2f), 0.3f);
  ASSERT_EQ(constraint.GetLineCount(), 2);
  EXPECT_EQ(constraint.Apply(TVector2(0.1f, 0.2f)), TVector2(0, 0));

  Constraint far;
  GetDirConstraint(far, lines, TVector2(5, 5), 0.3f);
  EXPECT_EQ(far.GetLineCount(), 0);
}

// Both lines are 0.05 from the point, but the second is parallel to the first and is refused. The
// earlier line in the list therefore wins and y becomes 0, not 0.1.
TEST(DirConstraintTest, ParallelCandidatesGiveOneLineAndAProjection) {
  // Two lines along x, at y = 0 and y = 0.1, both within the distance of the point.
  const TMCClassArray<Line2D> lines =
      Lines({Line2D(TVector2(-10, 0), TVector2(1, 0)), Line2D(TVector2(-10, 0.1f), TVector2(1, 0))});
  Constraint constraint;
  GetDirConstraint(constraint, lines, TVector2(3, 0.05f), 0.5f);
  ASSERT_EQ(constraint.GetLineCount(), 1);
  const TVector2 snapped = constraint.Apply(TVector2(3, 0.05f));
  EXPECT_NEAR(snapped.x, 3, 1e-6);
  EXPECT_NEAR(snapped.y, 0, 1e-6);
}

// Besides the line itself, its point offers an upright and a level guide. At (4.2, 0) the slanted
// line is about 4.4 away, but the upright guide at x = 4 is only 0.2 away. At (-3, 6.1) the level
// guide at y = 6 is the near one.
TEST(DirConstraintTest, OffersTheVerticalAndHorizontalLinesThroughTheLinePoints) {
  // The line itself passes far away; its point (4, 6) lines up with the position in x.
  const TMCClassArray<Line2D> lines = Lines({Line2D(TVector2(4, 6), TVector2(1, 1))});
  Constraint vertical;
  GetDirConstraint(vertical, lines, TVector2(4.2f, 0), 0.3f);
  ASSERT_EQ(vertical.GetLineCount(), 1);
  EXPECT_EQ(vertical.GetDirection(0), TVector2(0, 1));
  EXPECT_EQ(vertical.Apply(TVector2(4.2f, 0)), TVector2(4, 0));

  Constraint horizontal;
  GetDirConstraint(horizontal, lines, TVector2(-3, 6.1f), 0.3f);
  ASSERT_EQ(horizontal.GetLineCount(), 1);
  EXPECT_EQ(horizontal.Apply(TVector2(-3, 6.1f)), TVector2(-3, 6));

  // A point straight on (within 0.1 in both) offers neither guide.
  Constraint onPoint;
  // The zero direction gives no line of its own, so a count of 0 shows that both guides were held
  // back, although each is just 0.05 away.
  GetDirConstraint(onPoint, Lines({Line2D(TVector2(4, 6), TVector2(0, 0))}), TVector2(4.05f, 6.05f), 0.3f);
  EXPECT_EQ(onPoint.GetLineCount(), 0);
}

// Centres and radii are matched by index, so the two arrays must grow together. A distance equal
// to the radius is still valid, as 0.5 is for the first circle. (3.5, 0.5) is about 0.71 from (4,
// 0), inside its radius of 1. Without circles the position is valid.
TEST(PosIsValidTest, RefusesPositionsStrictlyInsideACircle) {
  TMCArray<TVector2> ends;
  TMCArray<float> radii;
  EXPECT_TRUE(PosIsValid(TVector2(0, 0), ends, radii));
  ends.AddElem(TVector2(0, 0));
  radii.AddElem(0.5f);
  ends.AddElem(TVector2(4, 0));
  radii.AddElem(1.0f);
  EXPECT_FALSE(PosIsValid(TVector2(0.3f, 0), ends, radii));
  EXPECT_FALSE(PosIsValid(TVector2(3.5f, 0.5f), ends, radii));
  EXPECT_TRUE(PosIsValid(TVector2(0.5f, 0), ends, radii));  // on the circle
  EXPECT_TRUE(PosIsValid(TVector2(2, 0), ends, radii));
}

using SnapCommonPointTest = PlanFixture;

TEST_F(SnapCommonPointTest, TheModifiersChooseGridAndDirectionLines) {
  struct Case {
    const char* what;
    TVector2 start;
    uint8 directionSnap;
    uint8 freeMove;
    uint8 gridOn;
    TVector2 expected;
    bool flagged;
  };
  // Grid 1 with snap distance 0.4; a direction line along y = x, 0.35 from (2.4, 2.9).
  const Case cases[] = {
      {"grid only", {2.1f, 3.2f}, 0, 0, 1, {2, 3}, true},
      {"free move without direction snap: untouched", {2.1f, 3.2f}, 0, 1, 1, {2.1f, 3.2f}, false},
      {"grid off, no direction snap: untouched", {2.1f, 3.2f}, 0, 0, 0, {2.1f, 3.2f}, false},
      {"no line near: untouched", {2.5f, 3.5f}, 0, 0, 1, {2.5f, 3.5f}, false},
      {"direction snap with free move: the diagonal only", {2.4f, 2.9f}, 1, 1, 1, {2.65f, 2.65f}, true},
      {"direction snap and grid: the diagonal crossed by y = 3", {2.4f, 2.9f}, 1, 0, 1, {3, 3}, true},
  };
  const TMCClassArray<Line2D> lines = Lines({Line2D(TVector2(0, 0), TVector2(1, 1))});
  for (const Case& c : cases) {
    // A new point for each case, because snapping moves the point and sets its flag in place.
    VPoint* point = Point(c.start.x, c.start.y);
    SnapCommonPoint(point, lines, c.directionSnap, c.freeMove, Grid(1, 0.4f, c.gridOn));
    EXPECT_NEAR(point->GetPosition().x, c.expected.x, 1e-5) << c.what;
    EXPECT_NEAR(point->GetPosition().y, c.expected.y, 1e-5) << c.what;
    // The flag tells that a line was found, not that snapping was on: the row at (2.5, 3.5) has
    // the grid on but is 0.5 from the lines and stays unflagged.
    EXPECT_EQ(point->HasFlag(kPointSnappedFlag), c.flagged) << c.what;
  }
}

// Three lines are added: one through the moving point, and two through its neighbour b, along and
// across the wall from a to b. They let the moving point line up with b or make a right angle
// there.
TEST_F(SnapCommonPointTest, PreparedLinesRunThroughThePointAndAlongAndAcrossTheNeighboursWalls) {
  // a - b - moving: the moving point's neighbour b, whose other neighbour a lies to its west.
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* moving = Point(4, 3);
  Join(a, b);
  Join(b, moving);
  TMCClassArray<Line2D> lines;
  // An entry made beforehand shows that the lines are appended and the list is not cleared, so the
  // new ones start at index 1.
  lines.AddElem(Line2D(TVector2(9, 9), TVector2(1, 0)));
  PreparePointConstraints(moving, lines);
  ASSERT_EQ(lines.GetElemCount(), 4u);  // appended to what was there
  EXPECT_EQ(lines[1].fPoint, TVector2(4, 3));
  EXPECT_EQ(lines[1].fDirection, TVector2(0, 1));
  EXPECT_EQ(lines[2].fPoint, TVector2(4, 0));
  EXPECT_EQ(lines[2].fDirection, TVector2(1, 0));
  EXPECT_EQ(lines[3].fDirection, TVector2(0, 1));

  TMCClassArray<Line2D> none;
  // Without a point there is nothing to prepare and the list stays empty.
  PreparePointConstraints(nullptr, none);
  EXPECT_EQ(none.GetElemCount(), 0u);
}

}  // namespace
