// The roof cutter on one triangle standing in the plane y = 0: where two triangles meet,
// how the cut lines are welded, which triangles stay whole or go, and how a crossed
// triangle is split so that exactly the part below the roof stays, with sound new vertices.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "building/RoofShapes.h"
#include "building/elements/PRoofCutter.h"
#include "host/Intersection3D.h"

namespace {

using Height = std::function<double(double x)>;

// The cut triangle: corners (0,0,0), (4,0,0), (0,0,4) facing -y, texture coordinates
// (x/4, z/4). It sits at indices 1 to 3 behind an unrelated vertex, so that the cutter
// must keep to the triangle's own indices.
constexpr int32 kVertexCount = 4;
const Triangle kSource(1, 2, 3);
constexpr double kSourceArea = 8;

TMCClassArray<Vertex> SourceVertices() {
  TMCClassArray<Vertex> vertices;
  const TVector3 normal(0, -1, 0);
  vertices.AddElem(Vertex(TVector3(9, 9, 9), normal, TVector2(7, 7)));
  for (const TVector3& p : {TVector3(0, 0, 0), TVector3(4, 0, 0), TVector3(0, 0, 4)})
    vertices.AddElem(Vertex(p, normal, TVector2(p.x / 4, p.z / 4)));
  return vertices;
}

const std::array<TVector3d, 3> kSourceCorners = {TVector3d(0, 0, 0), TVector3d(4, 0, 0), TVector3d(0, 0, 4)};

// A roof over x in [x0, x1] and y in [-2, 2] whose underside above (x, 0) is `height`,
// made of one plane per listed x span (each as two triangles).
TMCArray<TriangleVertices> RoofOf(const std::vector<double>& breaks, const Height& height) {
  TMCArray<TriangleVertices> roof;
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double a = breaks[i];
    const double b = breaks[i + 1];
    AddRoofTriangle(roof, {a, -2, height(a)}, {b, -2, height(b)}, {b, 2, height(b)});
    AddRoofTriangle(roof, {a, -2, height(a)}, {b, 2, height(b)}, {a, 2, height(a)});
  }
  return roof;
}

TMCArray<TriangleVertices> FlatRoof(double z, double x0 = -10, double x1 = 10) {
  return RoofOf({x0, x1}, [z](double) { return z; });
}

struct CutResult {
  TMCClassArray<Vertex> source = SourceVertices();
  TMCClassArray<Triangle> triangles;
  TMCClassArray<Vertex> added;
  bool exact = false;

  const Vertex& At(int32 index) const {
    return index < kVertexCount ? source[static_cast<uint32>(index)] : added[static_cast<uint32>(index - kVertexCount)];
  }
  double Area() const {
    double area = 0;
    for (const Triangle& t : triangles) area += TriangleArea(At(t.a).fPosition, At(t.b).fPosition, At(t.c).fPosition);
    return area;
  }
};

CutResult Cut(const TMCArray<TriangleVertices>& roof, float zMin, float zMax) {
  CutResult result;
  result.exact = CutTriangle(kSource, result.source, kVertexCount, result.triangles, result.added, roof, zMin, zMax);
  return result;
}

// The area of the source triangle below the height, from its outline 0 <= z <= 4 - x.
double AreaBelow(const Height& height) {
  constexpr int kSteps = 40000;
  double area = 0;
  for (int i = 0; i < kSteps; ++i) {
    const double x = 4.0 * (i + 0.5) / kSteps;
    area += std::clamp(height(x), 0.0, 4.0 - x) * 4.0 / kSteps;
  }
  return area;
}

// ---- Where two triangles meet ----

TEST(RoofCutter, IsPointOnVertexAnswersTheFirstCornerWithinTolerance) {
  const struct {
    TVector3d point;
    int32 code;
  } cases[] = {
      {TVector3d(0, 0, 0), 2},        {TVector3d(4, 0, 0), 3},
      {TVector3d(0, 0, 4), 4},        {TVector3d(4, 1e-5, 0), 3},
      {TVector3d(4.0 / 3, 0, 4.0 / 3), 1}, {TVector3d(0, 0, 1e-3), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPointOnVertex(c.point, kSourceCorners.data()), c.code) << c.point.z;
  const TVector3d twice[3] = {TVector3d(1, 1, 1), TVector3d(1, 1, 1), TVector3d(2, 2, 2)};
  EXPECT_EQ(IsPointOnVertex(TVector3d(1, 1, 1), twice), 2);
}

struct IntersectionCase {
  std::string name;
  std::array<TVector3d, 3> roof;
  int32 answer;
  // Expected when the answer is kTrianglesCut: the ends in ascending x, their codes.
  TVector3 points[2];
  int32 codesA[2];
  int32 codesB[2];
};

void PrintTo(const IntersectionCase& c, std::ostream* os) { *os << c.name; }

class TrianglesIntersection : public testing::TestWithParam<IntersectionCase> {};

TEST_P(TrianglesIntersection, GivesTheCommonSegmentLocatedOnBoth) {
  const IntersectionCase& c = GetParam();
  TVector3 points[2];
  int32 codesA[2] = {-1, -1};
  int32 codesB[2] = {-1, -1};
  ASSERT_EQ(GetTrianglesIntersection(kSourceCorners.data(), c.roof.data(), points, codesA, codesB), c.answer);
  if (c.answer != kTrianglesCut) return;
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(points[k].IsEqual(c.points[k], 1e-5f)) << k << ": " << points[k].x << " " << points[k].z;
    EXPECT_EQ(codesA[k], c.codesA[k]) << k;
    EXPECT_EQ(codesB[k], c.codesB[k]) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    RoofCutter, TrianglesIntersection,
    testing::Values(
        // A wide flat roof at z = 1 crosses the left edge and the slanted edge.
        IntersectionCase{"AcrossTwoEdges",
                         {TVector3d(-10, -10, 1), TVector3d(10, -10, 1), TVector3d(0, 10, 1)},
                         kTrianglesCut,
                         {TVector3(0, 0, 1), TVector3(3, 0, 1)},
                         {7, 6},
                         {8, 8}},
        // A small roof whose crossing ends inside the cut triangle, on the roof's own edges.
        IntersectionCase{"EndingInside",
                         {TVector3d(1, -1, 1), TVector3d(2, -1, 1), TVector3d(1.5, 1, 1)},
                         kTrianglesCut,
                         {TVector3(1.25f, 0, 1), TVector3(1.75f, 0, 1)},
                         {8, 8},
                         {7, 6}},
        // The bottom edge lies in the roof's plane: the points between its corners are on it.
        IntersectionCase{"AlongAnEdge",
                         {TVector3d(1, -1, 0), TVector3d(3, -1, 0), TVector3d(2, 1, 0)},
                         kTrianglesCut,
                         {TVector3(1.5f, 0, 0), TVector3(2.5f, 0, 0)},
                         {5, 5},
                         {7, 6}},
        IntersectionCase{"TouchingACorner",
                         {TVector3d(-10, -10, 4), TVector3d(10, -10, 4), TVector3d(0, 10, 4)},
                         kTrianglesCut,
                         {TVector3(0, 0, 4), TVector3(0, 0, 4)},
                         {4, 4},
                         {8, 8}},
        IntersectionCase{"Coplanar",
                         {TVector3d(1, 0, 1), TVector3d(5, 0, 1), TVector3d(1, 0, 5)},
                         kTrianglesCoplanar,
                         {},
                         {},
                         {}},
        IntersectionCase{"FlatRoofTriangle",
                         {TVector3d(0, -1, 1), TVector3d(1, 0, 1), TVector3d(2, 1, 1)},
                         kTrianglesDegenerate,
                         {},
                         {},
                         {}},
        // The planes meet, the triangles do not: no segment is invented between them.
        IntersectionCase{"PartsApartOnTheCommonLine",
                         {TVector3d(10, -1, 1), TVector3d(20, -1, 1), TVector3d(15, 1, 1)},
                         kTrianglesApart,
                         {},
                         {},
                         {}},
        IntersectionCase{"WhollyOnOneSide",
                         {TVector3d(-10, -10, 5), TVector3d(10, -10, 5), TVector3d(0, 10, 6)},
                         kTrianglesApart,
                         {},
                         {},
                         {}}),
    [](const testing::TestParamInfo<IntersectionCase>& info) { return info.param.name; });

// ---- Welding the cut lines ----

struct WeldCase {
  std::string name;
  // Two segments, each from its two points with their codes on the cut triangle.
  TVector3 points[4];
  int32 codes[4];
  bool secondSegmentValid;
  int32 secondSegmentFirst;  // the vertex the second segment starts at after welding
  int32 validVertices;
};

void PrintTo(const WeldCase& c, std::ostream* os) { *os << c.name; }

class Welding : public testing::TestWithParam<WeldCase> {};

TEST_P(Welding, MergesCoincidentEndsAndRemapsTheSegments) {
  const WeldCase& c = GetParam();
  CutterPolyLine polyline;
  const int32 noCodes[2] = {0, 0};
  EXPECT_EQ(polyline.AddIntersections(0, &c.points[0], &c.codes[0], noCodes), 0);
  EXPECT_EQ(polyline.AddIntersections(1, &c.points[2], &c.codes[2], noCodes), 1);
  polyline.WeldSegments();
  EXPECT_TRUE(polyline.fSegments[0].fValid);
  EXPECT_EQ(polyline.fSegments[1].fValid, c.secondSegmentValid);
  if (c.secondSegmentValid) {
    EXPECT_EQ(polyline.fSegments[1].fFirst, c.secondSegmentFirst);
  }
  int32 valid = 0;
  for (const CutterVertex& v : polyline.fVertices) {
    valid += v.fValid;
    if (!v.fValid) {
      EXPECT_FALSE(v.IsLocated());
    }
  }
  EXPECT_EQ(valid, c.validVertices);
}

INSTANTIATE_TEST_SUITE_P(
    RoofCutter, Welding,
    testing::Values(
        WeldCase{"SharedEndWithinTolerance",
                 {TVector3(0, 0, 1), TVector3(2, 0, 2), TVector3(2.0009f, 0, 1.9991f), TVector3(3, 0, 1)},
                 {7, 8, 8, 6},
                 true,
                 1,
                 3},
        WeldCase{"EndsTooFarApart",
                 {TVector3(0, 0, 1), TVector3(2, 0, 2), TVector3(2.002f, 0, 2), TVector3(3, 0, 1)},
                 {7, 8, 8, 6},
                 true,
                 2,
                 4},
        WeldCase{"SegmentShrunkToAPoint",
                 {TVector3(0, 0, 1), TVector3(2, 0, 2), TVector3(2, 0, 2), TVector3(2.0005f, 0, 2)},
                 {7, 8, 8, 8},
                 false,
                 0,
                 2}),
    [](const testing::TestParamInfo<WeldCase>& info) { return info.param.name; });

TEST(RoofCutter, WeldedVertexTakesTheBoundaryLocationOfWhatMergesIntoIt) {
  CutterPolyLine polyline;
  const TVector3 first[2] = {TVector3(1, 0, 1), TVector3(2, 0, 0)};
  const TVector3 second[2] = {TVector3(1, 0, 1), TVector3(2, 0, 0)};
  const int32 firstCodes[2] = {8, 5};
  const int32 secondCodes[2] = {6, 3};
  const int32 noCodes[2] = {0, 0};
  polyline.AddIntersections(0, first, firstCodes, noCodes);
  polyline.AddIntersections(1, second, secondCodes, noCodes);
  polyline.WeldSegments();
  const CutterVertex& inside = polyline.fVertices[0];
  EXPECT_TRUE(inside.fInside);
  EXPECT_EQ(inside.fEdge, 1);
  const CutterVertex& onEdge = polyline.fVertices[1];
  EXPECT_EQ(onEdge.fCorner, 1);
  // A later edge does not undo a corner.
  CutterPolyLine again;
  again.AddIntersections(0, second, secondCodes, noCodes);
  again.AddIntersections(1, first, firstCodes, noCodes);
  again.WeldSegments();
  EXPECT_EQ(again.fVertices[1].fCorner, 1);
}

// Two slopes meeting at a ridge along y that crosses the cut triangle at (1, 0, 2).
double Ridge(double x) { return 2 - std::fabs(x - 1) * 0.5; }

TEST(RoofCutter, RidgeCrossingTheTriangleGivesSegmentsThatShareOneVertexThere) {
  const TMCArray<TriangleVertices> roof = RoofOf({-2, 1, 4}, Ridge);
  CutterPolyLine polyline;
  for (uint32 j = 0; j < roof.GetElemCount(); ++j) {
    TVector3 points[2];
    int32 codesA[2];
    int32 codesB[2];
    if (IntersectTriangles(kSourceCorners.data(), roof[j].fCorners) &&
        GetTrianglesIntersection(kSourceCorners.data(), roof[j].fCorners, points, codesA, codesB) == kTrianglesCut)
      polyline.AddIntersections(static_cast<int32>(j), points, codesA, codesB);
  }
  polyline.WeldSegments();
  int32 ridge = -1;
  for (uint32 i = 0; i < polyline.fVertices.GetElemCount(); ++i) {
    const CutterVertex& v = polyline.fVertices[i];
    if (!v.fValid || !v.fPosition.IsEqual(TVector3(1, 0, 2), 1e-4f)) continue;
    EXPECT_EQ(ridge, -1) << "a second vertex at the ridge";
    ridge = static_cast<int32>(i);
  }
  ASSERT_GE(ridge, 0);
  int32 meeting = 0;
  for (const CutterSegment& s : polyline.fSegments) meeting += s.fValid && (s.fFirst == ridge || s.fSecond == ridge);
  EXPECT_EQ(meeting, 2);
}

// ---- Whole triangles ----

TEST(RoofCutter, RayTestsLookStraightDownAndUp) {
  const TMCArray<TriangleVertices> roof = FlatRoof(2, 0, 4);
  EXPECT_TRUE(PosOverGeom(TVector3(1, 0, 3), roof, 0, 5));
  EXPECT_FALSE(PosOverGeom(TVector3(1, 0, 3), roof, 3.5f, 5));
  EXPECT_FALSE(PosOverGeom(TVector3(1, 0, 1), roof, 0, 5));
  EXPECT_FALSE(PosOverGeom(TVector3(5, 0, 3), roof, 0, 5));
  EXPECT_TRUE(PosUnderGeom(TVector3(1, 0, 1), roof));
  EXPECT_FALSE(PosUnderGeom(TVector3(1, 0, 3), roof));
  EXPECT_FALSE(PosUnderGeom(TVector3(-1, 0, 1), roof));
}

TEST(RoofCutter, PointsStraightAboveAHipAreOverTheRoofAndBelowItUnder) {
  // The hip from the corner (-0.5, -0.5) runs over x = y, where two roof triangles meet.
  const RoofShape roof = HipRoof(-0.5f, 10.5f, -0.5f, 6.5f, 2.5f, 0.8f);
  for (int i = 0; i <= 200; ++i) {
    const float x = -0.45f + 0.0175f * static_cast<float>(i);
    const float z = static_cast<float>(*roof.HeightAt(x, x));
    EXPECT_TRUE(PosOverGeom(TVector3(x, x, z + 0.5f), roof.triangles, 0, 10)) << x;
    EXPECT_TRUE(PosUnderGeom(TVector3(x, x, z - 0.5f), roof.triangles)) << x;
    EXPECT_FALSE(PosOverGeom(TVector3(x, x, z - 0.5f), roof.triangles, 0, 10)) << x;
  }
}

struct WholeCase {
  std::string name;
  TMCArray<TriangleVertices> roof;
  float zMin;
  float zMax;
  bool kept;
};

void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

class WholeTriangle : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeTriangle, StaysWithItsOwnIndicesOrGoes) {
  const WholeCase& c = GetParam();
  const CutResult result = Cut(c.roof, c.zMin, c.zMax);
  EXPECT_TRUE(result.exact);
  EXPECT_TRUE(result.added.IsEmpty());
  if (c.kept) {
    ASSERT_EQ(result.triangles.GetElemCount(), 1u);
    EXPECT_EQ(result.triangles[0], kSource);
  } else {
    EXPECT_TRUE(result.triangles.IsEmpty());
  }
}

// A small roof at z = -1 under the corner (4, 0, 0) only: the centroid (4/3, 0, 4/3) has
// nothing below it, the halfway point to that corner has.
const TMCArray<TriangleVertices> kRoofUnderOneCorner = FlatRoof(-1, 2.3, 3.5);

INSTANTIATE_TEST_SUITE_P(
    RoofCutter, WholeTriangle,
    testing::Values(WholeCase{"RoofAboveIt", FlatRoof(6), 6, 6, true},
                    WholeCase{"RoofBelowItButCentroidUnderTheLowestBase", FlatRoof(-1), 2, 2, true},
                    WholeCase{"RoofBelowIt", FlatRoof(-1), -1, -1, false},
                    WholeCase{"BesideTheRoof", FlatRoof(-1, 20, 30), -1, -1, true},
                    WholeCase{"AboveEveryRoofTopWithARoofUnderOneCorner", kRoofUnderOneCorner, -1, -1, false},
                    WholeCase{"BelowTheHighestRoofTopWithARoofUnderOneCorner", kRoofUnderOneCorner, -1, 5, true},
                    WholeCase{"CoplanarRoofTriangle",
                              [] {
                                TMCArray<TriangleVertices> roof;
                                AddRoofTriangle(roof, {1, 0, 1}, {5, 0, 1}, {1, 0, 5});
                                return roof;
                              }(),
                              0, 5, true}),
    [](const testing::TestParamInfo<WholeCase>& info) { return info.param.name; });

// ---- Split triangles ----

struct SplitCase {
  std::string name;
  std::vector<double> breaks;  // the roof's plane spans along x
  Height height;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitTriangle : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTriangle, KeepsExactlyThePartBelowTheRoof) {
  const SplitCase& c = GetParam();
  const CutResult result = Cut(RoofOf(c.breaks, c.height), -10, 10);
  EXPECT_TRUE(result.exact);
  EXPECT_NEAR(result.Area(), AreaBelow(c.height), 1e-4);
  for (const Triangle& t : result.triangles) {
    const TVector3 a = result.At(t.a).fPosition;
    const TVector3 b = result.At(t.b).fPosition;
    const TVector3 p = result.At(t.c).fPosition;
    // The pieces turn as the source does: towards its normal -y.
    if (TriangleArea(a, b, p) > 1e-7) {
      EXPECT_LT(CrossProduct(b - a, p - a).y, 0);
    }
    for (const int32 index : {t.a, t.b, t.c}) {
      ASSERT_GE(index, 1);
      ASSERT_LT(index, kVertexCount + static_cast<int32>(result.added.GetElemCount()));
      const Vertex& v = result.At(index);
      EXPECT_LE(v.fPosition.z, c.height(v.fPosition.x) + 1e-4) << v.fPosition.x;
    }
  }
  for (const Vertex& v : result.added) {
    // New vertices lie on the cut line, in the source's plane, with its normal, and their
    // texture coordinates follow the source's affine mapping.
    EXPECT_NEAR(v.fPosition.z, std::clamp(c.height(v.fPosition.x), 0.0, 4.0 - v.fPosition.x), 1e-4);
    EXPECT_NEAR(v.fPosition.y, 0, 1e-6);
    EXPECT_EQ(v.fNormal, TVector3(0, -1, 0));
    EXPECT_NEAR(v.fUV.x, v.fPosition.x / 4, 1e-5);
    EXPECT_NEAR(v.fUV.y, v.fPosition.z / 4, 1e-5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RoofCutter, SplitTriangle,
    testing::Values(SplitCase{"FlatRoofAcrossIt", {-10, 10}, [](double) { return 1.0; }},
                    SplitCase{"SlopedRoof", {-10, 10}, [](double x) { return 1 + 0.25 * x; }},
                    SplitCase{"RoofThroughACorner", {-10, 10}, [](double x) { return 0.5 * x; }},
                    SplitCase{"RidgeAcrossIt", {-2, 1, 4}, Ridge},
                    SplitCase{"RidgeAboveTheSlantedEdge", {-1, 3, 7}, [](double x) { return 3.5 - std::fabs(x - 3); }},
                    SplitCase{"RoofRestingOnTheSlantedEdge", {-10, 10}, [](double x) { return 4 - x; }},
                    SplitCase{"RoofTouchingTheTopCorner", {-10, 10}, [](double) { return 4.0; }}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// ---- Triangulation of the cut ----

// The flat roof at z = 1 crosses from (0,0,1) on edge 2 to (3,0,1) on edge 1.
CutResult TriangulateWith(const CutterPolyLine& polyline, const TMCArray<TriangleVertices>& roof) {
  CutResult result;
  const Vertex corners[3] = {result.source[1], result.source[2], result.source[3]};
  result.exact = Triangulate(corners, kSource, polyline, kVertexCount, result.triangles, result.added,
                             corners[0].fNormal, roof, -10, 10);
  return result;
}

TEST(RoofCutter, VertexWithoutALocationStillTakesItsPlaceInTheCut) {
  // The cut line runs through a middle point whose location stayed unknown; the points after
  // it must keep their places, or the cut would join the wrong points.
  CutterPolyLine polyline;
  const TVector3 first[2] = {TVector3(0, 0, 1), TVector3(1.5f, 0, 1)};
  const TVector3 second[2] = {TVector3(1.5f, 0, 1), TVector3(3, 0, 1)};
  const int32 firstCodes[2] = {7, 0};
  const int32 secondCodes[2] = {0, 6};
  const int32 noCodes[2] = {0, 0};
  polyline.AddIntersections(0, first, firstCodes, noCodes);
  polyline.AddIntersections(0, second, secondCodes, noCodes);
  polyline.WeldSegments();
  ASSERT_FALSE(polyline.fVertices[1].IsLocated());
  const CutResult result = TriangulateWith(polyline, FlatRoof(1));
  EXPECT_TRUE(result.exact);
  EXPECT_NEAR(result.Area(), 3.5, 1e-5);
  for (const Triangle& t : result.triangles)
    for (const int32 index : {t.a, t.b, t.c}) EXPECT_LE(result.At(index).fPosition.z, 1 + 1e-5f);
}

TEST(RoofCutter, PointThatCannotBePlacedIsReportedAndThePiecesStillCoverTheTriangle) {
  CutterPolyLine polyline;
  const TVector3 points[2] = {TVector3(0, 0, 1), TVector3(6, 0, 1)};
  const int32 codes[2] = {7, 8};
  const int32 noCodes[2] = {0, 0};
  polyline.AddIntersections(0, points, codes, noCodes);
  polyline.WeldSegments();
  const CutResult result = TriangulateWith(polyline, TMCArray<TriangleVertices>());
  EXPECT_FALSE(result.exact);
  EXPECT_NEAR(result.Area(), kSourceArea, 1e-5);
}

TEST(RoofCutter, TriangleWithoutAFirstEdgeDisappears) {
  CutResult result;
  const TVector3 normal(0, -1, 0);
  const Vertex corners[3] = {Vertex(TVector3(1, 0, 1), normal, TVector2()),
                             Vertex(TVector3(1, 0, 1), normal, TVector2()),
                             Vertex(TVector3(0, 0, 4), normal, TVector2())};
  CutterPolyLine polyline;
  const TVector3 points[2] = {TVector3(0, 0, 2), TVector3(1, 0, 2)};
  const int32 codes[2] = {8, 8};
  polyline.AddIntersections(0, points, codes, codes);
  EXPECT_FALSE(Triangulate(corners, kSource, polyline, kVertexCount, result.triangles, result.added, normal,
                           FlatRoof(1), -10, 10));
  EXPECT_TRUE(result.triangles.IsEmpty());
  EXPECT_TRUE(result.added.IsEmpty());
}

// ---- Whole meshes ----

TEST(RoofCutter, MeshCutReplacesTheTrianglesFromTheFirstOnAndCarriesTheirDomains) {
  // Two copies of the source triangle before `first`, two after; the roof at z = 1.
  TMCClassArray<Vertex> vertices = SourceVertices();
  TMCClassArray<Triangle> triangles;
  TMCArray<int32> domains;
  for (int32 i = 0; i < 4; ++i) {
    triangles.AddElem(kSource);
    domains.AddElem(10 + i);
  }
  const TMCArray<TriangleVertices> roof = FlatRoof(1);
  EXPECT_TRUE(CutMeshUnderRoofs(triangles, vertices, &domains, 2, roof, -10, 10));
  ASSERT_EQ(domains.GetElemCount(), triangles.GetElemCount());
  EXPECT_EQ(triangles[0], kSource);
  EXPECT_EQ(triangles[1], kSource);
  EXPECT_EQ(domains[0], 10);
  EXPECT_EQ(domains[1], 11);
  ASSERT_GT(triangles.GetElemCount(), 4u);
  const uint32 pieces = (triangles.GetElemCount() - 2) / 2;
  double area[2] = {0, 0};
  for (uint32 i = 2; i < triangles.GetElemCount(); ++i) {
    const int32 domain = domains[i];
    ASSERT_TRUE(domain == 12 || domain == 13) << i;
    // The pieces of one source come together, in source order.
    EXPECT_EQ(domain, i < 2 + pieces ? 12 : 13) << i;
    const Triangle& t = triangles[i];
    area[domain - 12] += TriangleArea(vertices[t.a].fPosition, vertices[t.b].fPosition, vertices[t.c].fPosition);
  }
  EXPECT_NEAR(area[0], 3.5, 1e-5);
  EXPECT_NEAR(area[1], 3.5, 1e-5);
  const TMCClassArray<Vertex> original = SourceVertices();
  for (uint32 i = 0; i < original.GetElemCount(); ++i) EXPECT_EQ(vertices[i].fPosition, original[i].fPosition);

  // Without domains the triangles are cut the same way.
  TMCClassArray<Vertex> plainVertices = SourceVertices();
  TMCClassArray<Triangle> plain;
  plain.AddElem(kSource);
  EXPECT_TRUE(CutMeshUnderRoofs(plain, plainVertices, nullptr, 0, roof, -10, 10));
  EXPECT_EQ(plain.GetElemCount(), pieces);
  EXPECT_EQ(plainVertices.GetElemCount(), kVertexCount + (vertices.GetElemCount() - kVertexCount) / 2);
}

}  // namespace
