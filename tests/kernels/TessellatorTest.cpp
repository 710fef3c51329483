// GLU outline tessellation of flat outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "building/kernels/PTessellator.h"
#include "tests/kernels/KernelTestSupport.h"
#include "tests/kernels/RandomPolygons.h"

using namespace kernel_test;

namespace {

// Adds up absolute areas in the xy plane, so winding does not matter and overlapping triangles
// count twice: a match with the outline's area therefore also speaks against overlaps. `from`
// skips the triangles of earlier calls on the same mesh, and the template takes both 2D and 3D
// point lists.
template <class Points>
double TrianglesArea(const TMCClassArray<Triangle>& triangles, const Points& points, uint32 from = 0) {
  double sum = 0;
  for (uint32 i = from; i < triangles.GetElemCount(); ++i) {
    const Triangle& t = triangles[i];
    const auto& a = points[t.a];
    const auto& b = points[t.b];
    const auto& c = points[t.c];
    sum += std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                     (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) / 2;
  }
  return sum;
}

// Feeds one primitive group through the callbacks, as GLU would.
TMCClassArray<Triangle> EmitGroup(GLenum kind, const std::vector<TVector3Template<float>>& corners) {
  TMCClassArray<TVector3Template<float>> points;
  for (const auto& p : corners) points.AddElem(p);
  TMCClassArray<Triangle> triangles;
  TessInfo info;
  // With base 0 the corner numbers fed in below come back unchanged as triangle indices, so tests
  // can compare them directly.
  info.base = 0;
  info.points = &points;
  info.triangles = &triangles;
  MyTessBegin(kind, &info);
  // The vertex pointer carries the corner's index as its value and must not be dereferenced.
  for (int32 i = 0; i < static_cast<int32>(corners.size()); ++i)
    MyTessVertex(reinterpret_cast<void*>(static_cast<std::intptr_t>(i)), &info);
  MyTessEnd(&info);
  // Checked for every kind, also those that make no triangle: the end of a group must leave no
  // index behind for a following group to pick up.
  EXPECT_EQ(info.indices.GetElemCount(), 0u);
  return triangles;
}

// Five points in general position (no three on a line).
const std::vector<TVector3Template<float>> kFive = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1.5f, 0}, {1, 3, 0}};

}  // namespace

TEST(Tessellator, SquareGivesTwoTriangles) {
  FlatMesh mesh;
  EXPECT_TRUE(TesselatePolygon(Rect(0, 0, 1, 1), mesh));
  EXPECT_EQ(mesh.points.GetElemCount(), 4u);
  EXPECT_EQ(mesh.triangles.GetElemCount(), 2u);
  EXPECT_NEAR(TrianglesArea(mesh.triangles, mesh.points), 1.0, 1e-9);
}

TEST(Tessellator, StripAndFanOrders) {
  TMCClassArray<Triangle> strip = EmitGroup(GL_TRIANGLE_STRIP, kFive);
  ASSERT_EQ(strip.GetElemCount(), 3u);
  EXPECT_EQ(strip[0], Triangle(0, 1, 2));
  // Every second strip triangle swaps its first two corners, (2, 1, 3) instead of (1, 2, 3), which
  // keeps the winding of the whole strip the same.
  EXPECT_EQ(strip[1], Triangle(2, 1, 3));
  EXPECT_EQ(strip[2], Triangle(2, 3, 4));
  TMCClassArray<Triangle> fan = EmitGroup(GL_TRIANGLE_FAN, kFive);
  ASSERT_EQ(fan.GetElemCount(), 3u);
  // A fan keeps corner 0 in each triangle and joins it to two neighbouring corners.
  EXPECT_EQ(fan[0], Triangle(0, 1, 2));
  EXPECT_EQ(fan[1], Triangle(0, 2, 3));
  EXPECT_EQ(fan[2], Triangle(0, 3, 4));
  TMCClassArray<Triangle> separate = EmitGroup(GL_TRIANGLES, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1.5f, 0}, {1, 3, 0}, {0, 2, 0}});
  ASSERT_EQ(separate.GetElemCount(), 2u);
  EXPECT_EQ(separate[1], Triangle(3, 4, 5));
  // A primitive kind that is not made of triangles must add nothing, even with five corners at
  // hand.
  EXPECT_EQ(EmitGroup(GL_LINES, kFive).GetElemCount(), 0u);
}

TEST(Tessellator, EveryZeroAreaTriangleIsDropped) {
  // Every collinear order is dropped, also a third corner behind the first.
  const std::vector<std::vector<TVector3Template<float>>> degenerate = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}},        // first two corners coincide
      {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}},        // third on the first edge
      {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}},        // third beyond the second corner
      {{0, 0, 0}, {2, 0, 0}, {-1, 0, 0}},       // third behind the first corner
      {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}},        // first in the middle
      {{0.1f, 0.3f, 0}, {0.2f, 0.6f, 0}, {0.4f, 1.2f, 0}},  // a sloped line
      {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}},        // last two coincide
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},        // one point
  };
  // The sloped line is collinear exactly, not just nearly: 0.2f and 0.4f are 0.1f doubled once and
  // twice, and 0.6f and 1.2f are the same multiples of 0.3f.
  for (const auto& corners : degenerate) EXPECT_EQ(EmitGroup(GL_TRIANGLES, corners).GetElemCount(), 0u);
  // The counterpart: a thin triangle of area 0.0005 has to survive, so the test for zero area
  // cannot be a generous tolerance.
  EXPECT_EQ(EmitGroup(GL_TRIANGLES, {{0, 0, 0}, {1, 0, 0}, {0, 0.001f, 0}}).GetElemCount(), 1u);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // With a NaN corner the area is NaN, which does not compare equal to zero, yet the triangle must
  // still go.
  EXPECT_EQ(EmitGroup(GL_TRIANGLES, {{0, 0, 0}, {nan, 0, 0}, {0, 1, 0}}).GetElemCount(), 0u);
}

TEST(Tessellator, FewerThanThreePointsGiveNoTriangleButTheirPoints) {
  FlatMesh mesh;
  // Only the mesh is checked here, not the returned value: the two points are appended although
  // nothing can be built on them.
  TesselatePolygon(MakePolygon({{0, 0}, {1, 1}}), mesh);
  EXPECT_EQ(mesh.triangles.GetElemCount(), 0u);
  EXPECT_EQ(mesh.points.GetElemCount(), 2u);
}

TEST(Tessellator, SecondOutlineIsOffsetByTheFirstCallsPoints) {
  FlatMesh mesh;
  EXPECT_TRUE(TesselatePolygon(MakePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), mesh));  // bow tie: one combined point
  const uint32 firstPoints = mesh.points.GetElemCount();
  // Four corners plus the crossing of the two diagonals.
  EXPECT_EQ(firstPoints, 5u);
  EXPECT_EQ(mesh.points[4], TVector2Template<float>(1, 1));  // the crossing, after the outline's points
  const uint32 firstTriangles = mesh.triangles.GetElemCount();
  // Each lobe is a triangle of area 1. The lobes wind in opposite directions, so a signed sum
  // would cancel to 0, while the absolute sum gives 2.
  EXPECT_NEAR(TrianglesArea(mesh.triangles, mesh.points), 2.0, 1e-6);  // odd rule: both lobes
  EXPECT_TRUE(TesselatePolygon(Rect(10, 10, 11, 11), mesh));
  EXPECT_EQ(mesh.points.GetElemCount(), firstPoints + 4);
  // The second outline's corners sit at indices 5 to 8. An index below 5 would mean the offset was
  // left out and the triangle points into the bow tie.
  for (uint32 i = firstTriangles; i < mesh.triangles.GetElemCount(); ++i) {
    const Triangle& t = mesh.triangles[i];
    EXPECT_GE(t.a, static_cast<int32>(firstPoints));
    EXPECT_GE(t.b, static_cast<int32>(firstPoints));
    EXPECT_GE(t.c, static_cast<int32>(firstPoints));
  }
  // Starting at the first call's triangle count leaves out the bow tie's area of 2.
  EXPECT_NEAR(TrianglesArea(mesh.triangles, mesh.points, firstTriangles), 1.0, 1e-6);
}

TEST(Tessellator, CombinedPointsOfALaterOutlineGetMeshIndices) {
  FlatMesh mesh;
  TesselatePolygon(Rect(0, 0, 1, 1), mesh);
  TesselatePolygon(MakePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), mesh);
  // The square takes indices 0 to 3, the bow tie's corners 4 to 7, and its crossing comes last at
  // 8.
  ASSERT_EQ(mesh.points.GetElemCount(), 9u);
  EXPECT_EQ(mesh.points[8], TVector2Template<float>(1, 1));
  bool usesCombined = false;
  // The crossing is number 4 within its own outline, so it needs the same offset of 4 as the
  // corners. Without it, triangles would refer to mesh point 4, the corner (0, 0).
  for (const Triangle& t : mesh.triangles) usesCombined |= (t.a == 8 || t.b == 8 || t.c == 8);
  EXPECT_TRUE(usesCombined);
}

TEST(Tessellator, NonFiniteCoordinatesAreRefusedAndChangeNothing) {
  FlatMesh mesh;
  // A point already in the mesh shows that a refusal neither appends to nor clears what earlier
  // calls left there.
  mesh.points.AddElem({7, 7});
  EXPECT_FALSE(TesselatePolygon(MakePolygon({{0, 0}, {0, std::numeric_limits<double>::quiet_NaN()}, {1, 1}}), mesh));
  EXPECT_FALSE(TesselatePolygon(MakePolygon({{0, 0}, {0, std::numeric_limits<double>::infinity()}, {1, 1}}), mesh));
  EXPECT_EQ(mesh.points.GetElemCount(), 1u);
  EXPECT_EQ(mesh.triangles.GetElemCount(), 0u);
}

TEST(Tessellator, GluErrorsAreRecorded) {
  TessInfo info;
  MyTessError(GLU_TESS_MISSING_BEGIN_POLYGON, &info);
  MyTessError(GLU_OUT_OF_MEMORY, &info);
  // The first error is kept; the later out-of-memory error does not overwrite it.
  EXPECT_EQ(info.gluError, static_cast<uint32>(GLU_TESS_MISSING_BEGIN_POLYGON));
  MyTessError(GLU_OUT_OF_MEMORY, nullptr);  // no state: nothing happens
}

TEST(Tessellator, SecondFormAnswersWhetherThisCallAddedTriangles) {
  TMCClassArray<TVector3Template<float>> points;
  points.AddElem({0, 0, 5});
  points.AddElem({0, 1, 5});
  points.AddElem({1, 1, 5});
  points.AddElem({1, 0, 5});
  TMCClassArray<Triangle> triangles;
  // This form works on the caller's own point list and appends to the caller's triangles, with no
  // mesh in between.
  EXPECT_TRUE(TesselatePolygon(points, triangles));
  EXPECT_EQ(triangles.GetElemCount(), 2u);
  // A spine without area adds nothing: false, although the array holds triangles.
  TMCClassArray<TVector3Template<float>> line;
  line.AddElem({0, 0, 0});
  line.AddElem({1, 0, 0});
  line.AddElem({2, 0, 0});
  // The two triangles of the square are still in the array, so an answer based on the array not
  // being empty would wrongly be true.
  EXPECT_FALSE(TesselatePolygon(line, triangles));
  EXPECT_EQ(triangles.GetElemCount(), 2u);
  // Combined points land at the end of the caller's list, with z = 0.
  TMCArray<TVector3Template<float>> bow;
  bow.AddElem({0, 0, 3});
  bow.AddElem({2, 2, 3});
  bow.AddElem({2, 0, 3});
  bow.AddElem({0, 2, 3});
  TMCClassArray<Triangle> bowTriangles;
  EXPECT_TRUE(TesselatePolygon(bow, bowTriangles));
  ASSERT_EQ(bow.GetElemCount(), 5u);
  // All four corners have z = 3, so the 0 shows that z is not interpolated for a combined point.
  EXPECT_EQ(bow[4], TVector3Template<float>(1, 1, 0));
}

TEST(Tessellator, RandomDifferencesTessellateToTheirArea) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> position(0.0, 10.0), radius(0.5, 3.0);
  for (int round = 0; round < 200; ++round) {
    BooleanPolygon boolean;
    // The kept star lies around (5, 5) with radii from 3 to 5 and runs clockwise, while the holes
    // run counter-clockwise. Hole centres fall anywhere in the 10 by 10 square, so a hole can lie
    // inside the star, cut its outline, overlap another hole or miss the star altogether.
    boolean.AddPolygon(MakePolygon(RandomStar(random, 12, 5, 5, 3, 5, true)));
    for (int h = 0; h < 3; ++h) {
      const double r = radius(random);
      boolean.AddPolygon(MakePolygon(RandomStar(random, 8, position(random), position(random), 0.4 * r, r, false), true));
    }
    TMCClassArray<FlatPolygon> out;
    FlatMesh mesh;
    ASSERT_TRUE(boolean.GetPolygons(out, true, mesh)) << round;
    // Result outlines that bound material count negative and holes in them positive, so the
    // negated sum is the area left over.
    const double area = -SignedArea(out);
    // The tolerance grows with the area, about 0.004 for an area of 40, and the added 1 keeps it
    // above zero when the holes leave almost nothing.
    EXPECT_NEAR(TrianglesArea(mesh.triangles, mesh.points), area, 1e-4 * (1 + area)) << round << "\n" << Describe(out);
  }
}
TEST(Tessellator, SecondFormAnsweringFalseLeavesBothArraysAsTheyWere) {
  // Outlines without area whose edges cross: GLU combines points at the crossings and
  // makes no triangle.
  const std::vector<std::vector<TVector3Template<float>>> crossingSpines = {
      {{0, 0, 0}, {2, 2, 0}, {1, 1, 0}, {0, 2, 0}, {2, 0, 0}, {1, 1, 0}},
      {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, -2, 0}, {2, 0, 0}},
      {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {2, 2, 0}, {2, -2, 0}, {2, 2, 0}},
  };
  for (const auto& corners : crossingSpines) {
    TMCArray<TVector3Template<float>> points;
    for (const auto& p : corners) points.AddElem(p);
    TMCClassArray<Triangle> triangles;
    // One triangle from before the call, so that the count afterwards tells an untouched array
    // from an emptied one.
    triangles.AddElem(Triangle(0, 1, 2));
    EXPECT_FALSE(TesselatePolygon(points, triangles));
    // Points are combined before it is known that no triangle results, so they have to be taken
    // off again: six corners go in and six must remain.
    EXPECT_EQ(points.GetElemCount(), corners.size());
    EXPECT_EQ(triangles.GetElemCount(), 1u);
  }
}
