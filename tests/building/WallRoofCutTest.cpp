// Walls cut under a level's roofs: under a gable and a hip roof every face keeps exactly
// its part below the underside and nothing rises above it; extra-height walls fill the roof
// only when it covers both their ends; the plan gathers the roofs' band of altitudes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "building/PlanFixture.h"
#include "building/RoofShapes.h"
#include "building/elements/PRoofUndersides.h"
#include "building/primitive/PBuildingPrimData.h"

namespace {

constexpr uint32 kLeftDomain = 2;
constexpr uint32 kRightDomain = 3;
constexpr uint32 kBorderDomain = 4;

// The line one face of a wall runs along, from the uncut mesh.
struct FaceLine {
  TVector2 from;
  TVector2 to;
};

class WallRoofCutTest : public PlanFixture {
 protected:
  Wall* Tall(VPoint* a, VPoint* b, float height) {
    Wall* wall = Join(a, b);
    wall->SetWallHeight(height);
    wall->SetDomains(kLeftDomain, kRightDomain, kBorderDomain);
    return wall;
  }

  static FaceLine FaceOf(Wall* wall, uint32 domain) {
    const TVector2 s = wall->GetStartPoint()->GetPosition();
    const TVector2 direction = UnitOrZero(wall->GetEndPoint()->GetPosition() - s);
    FaceLine line;
    float low = 1e30f;
    float high = -1e30f;
    ForFaceVertices(wall, domain, [&](const Vertex& v) {
      const TVector2 p(v.fPosition.x, v.fPosition.y);
      const float along = DotProduct(p - s, direction);
      if (along < low) {
        low = along;
        line.from = p;
      }
      if (along > high) {
        high = along;
        line.to = p;
      }
    });
    return line;
  }

  template <class F>
  static void ForFaceVertices(Wall* wall, uint32 domain, F f) {
    const TMCClassArray<Triangle>& triangles = wall->GetTriangles();
    for (uint32 i = 0; i < triangles.GetElemCount(); ++i) {
      if (static_cast<uint32>(wall->GetTriangleDomains()[i]) != domain) continue;
      for (const int32 index : {triangles[i].a, triangles[i].b, triangles[i].c})
        f(wall->GetVertices()[static_cast<uint32>(index)]);
    }
  }

  static double FaceArea(Wall* wall, uint32 domain) {
    double area = 0;
    const TMCClassArray<Triangle>& triangles = wall->GetTriangles();
    const TMCClassArray<Vertex>& vertices = wall->GetVertices();
    for (uint32 i = 0; i < triangles.GetElemCount(); ++i)
      if (static_cast<uint32>(wall->GetTriangleDomains()[i]) == domain)
        area += TriangleArea(vertices[static_cast<uint32>(triangles[i].a)].fPosition,
                             vertices[static_cast<uint32>(triangles[i].b)].fPosition,
                             vertices[static_cast<uint32>(triangles[i].c)].fPosition);
    return area;
  }

  // The area of a vertical face from the floor up to `top`, below the roof's underside.
  static double AreaBelow(const FaceLine& face, float top, const RoofShape& roof) {
    constexpr int kSteps = 20000;
    const TVector2d from(face.from);
    const TVector2d along = TVector2d(face.to) - from;
    const double length = along.GetLength();
    double area = 0;
    for (int i = 0; i < kSteps; ++i) {
      const TVector2d p = from + along * ((i + 0.5) / kSteps);
      const std::optional<double> height = roof.HeightAt(p.x, p.y);
      area += std::min<double>(top, height ? *height : top) * length / kSteps;
    }
    return area;
  }

  void Cut(Wall* wall, const RoofShape& roof) {
    RoofUndersides undersides;
    undersides.AddRoof(roof.triangles, roof.eave, roof.Top());
    GetPlan().CutWallWithRoofs(wall, undersides);
  }
};

struct RoofCase {
  std::string name;
  RoofShape roof;
};

void PrintTo(const RoofCase& c, std::ostream* os) { *os << c.name; }

class WallsUnderRoof : public WallRoofCutTest, public testing::WithParamInterface<RoofCase> {};

TEST_P(WallsUnderRoof, FacesKeepExactlyTheirPartBelowTheUnderside) {
  const RoofShape& roof = GetParam().roof;
  constexpr float kHeight = 6;
  VPoint* corners[4] = {Point(0, 0), Point(10, 0), Point(10, 6), Point(0, 6)};
  Wall* walls[5];
  for (int i = 0; i < 4; ++i) walls[i] = Tall(corners[i], corners[(i + 1) % 4], kHeight);
  // A free-standing wall inside, crossing under the ridge at a slant.
  walls[4] = Tall(Point(3, 1), Point(7, 5), kHeight);
  const float lambda = Data().GetUVLength();

  for (Wall* wall : walls) {
    wall->ValidateTessellation();
    const FaceLine left = FaceOf(wall, kLeftDomain);
    const FaceLine right = FaceOf(wall, kRightDomain);
    Cut(wall, roof);
    SCOPED_TRACE(testing::Message() << "wall from " << left.from.x << "," << left.from.y);
    EXPECT_NEAR(FaceArea(wall, kLeftDomain), AreaBelow(left, kHeight, roof), 2e-3);
    EXPECT_NEAR(FaceArea(wall, kRightDomain), AreaBelow(right, kHeight, roof), 2e-3);
    ASSERT_EQ(wall->GetTriangleDomains().GetElemCount(), wall->GetTriangles().GetElemCount());

    for (const Triangle& t : wall->GetTriangles())
      for (const int32 index : {t.a, t.b, t.c}) {
        const TVector3 p = wall->GetVertices()[static_cast<uint32>(index)].fPosition;
        const std::optional<double> height = roof.HeightAt(p.x, p.y);
        ASSERT_TRUE(height);
        EXPECT_LE(p.z, *height + 1e-3) << p.x << " " << p.y;
      }
    // Each piece keeps its source's domain: the face pieces stay in their face, and their
    // texture coordinates keep measuring height.
    for (const auto& [domain, line] : {std::pair{kLeftDomain, left}, std::pair{kRightDomain, right}})
      ForFaceVertices(wall, domain, [&, line = line](const Vertex& v) {
        const TVector2 p(v.fPosition.x, v.fPosition.y);
        const TVector2 direction = UnitOrZero(line.to - line.from);
        EXPECT_NEAR(CrossProduct(direction, p - line.from), 0, 1e-4);
        EXPECT_NEAR(v.fUV.y, v.fPosition.z / lambda, 1e-6);
      });
    ExpectWindingFollowsNormals(wall);
  }
}

INSTANTIATE_TEST_SUITE_P(WallRoofCut, WallsUnderRoof,
                         testing::Values(RoofCase{"Gable", GableRoof(-0.5f, 10.5f, -0.5f, 6.5f, 2.5f, 0.8f)},
                                         RoofCase{"Hip", HipRoof(-0.5f, 10.5f, -0.5f, 6.5f, 2.5f, 0.8f)}),
                         [](const testing::TestParamInfo<RoofCase>& info) { return info.param.name; });

TEST_F(WallRoofCutTest, ExtraHeightWallFillsARoofThatCoversBothItsEnds) {
  const RoofShape roof = GableRoof(-0.5f, 10.5f, -0.5f, 6.5f, 2.5f, 0.8f);
  Wall* covered = Tall(Point(1, 2), Point(9, 2), 2);
  covered->ExtraHeight(true);
  covered->ValidateTessellation();
  const FaceLine face = FaceOf(covered, kLeftDomain);
  Cut(covered, roof);
  // Raised to the highest roof top, then trimmed: the face reaches the underside.
  EXPECT_NEAR(FaceArea(covered, kLeftDomain), AreaBelow(face, roof.Top(), roof), 2e-3);
  float top = 0;
  ForFaceVertices(covered, kLeftDomain, [&](const Vertex& v) {
    top = std::max(top, v.fPosition.z);
    EXPECT_NEAR(v.fUV.y, v.fPosition.z / Data().GetUVLength(), 1e-6);
  });
  EXPECT_NEAR(top, *roof.HeightAt(face.from.x, face.from.y), 1e-4);
}

TEST_F(WallRoofCutTest, ExtraHeightWallLeavingTheRoofKeepsItsHeight) {
  const RoofShape roof = GableRoof(-0.5f, 10.5f, -0.5f, 6.5f, 2.5f, 0.8f);
  Wall* halfCovered = Tall(Point(5, 2), Point(15, 2), 2);
  halfCovered->ExtraHeight(true);
  halfCovered->ValidateTessellation();
  const double before = FaceArea(halfCovered, kLeftDomain);
  Cut(halfCovered, roof);
  EXPECT_NEAR(FaceArea(halfCovered, kLeftDomain), before, 1e-4);
  ForFaceVertices(halfCovered, kLeftDomain, [](const Vertex& v) { EXPECT_LE(v.fPosition.z, 2.0f); });
}

TEST_F(WallRoofCutTest, LevelWithoutRoofsLeavesTheMeshAlone) {
  Wall* wall = Tall(Point(0, 0), Point(4, 0), 3);
  wall->ValidateTessellation();
  const TMCClassArray<Triangle> triangles = wall->GetTriangles();
  const uint32 vertices = wall->GetVertices().GetElemCount();
  GetPlan().CutWallWithRoofs(wall, RoofUndersides());
  ASSERT_EQ(wall->GetTriangles().GetElemCount(), triangles.GetElemCount());
  for (uint32 i = 0; i < triangles.GetElemCount(); ++i) EXPECT_EQ(wall->GetTriangles()[i], triangles[i]);
  EXPECT_EQ(wall->GetVertices().GetElemCount(), vertices);
}

TEST(RoofUndersides, BandRunsFromTheLowestBaseToTheHighestTop) {
  TMCArray<TriangleVertices> one;
  AddRoofTriangle(one, {0, 0, 3}, {1, 0, 3}, {0, 1, 4});
  TMCArray<TriangleVertices> two;
  AddRoofTriangle(two, {5, 0, 2}, {6, 0, 2}, {5, 1, 9});
  AddRoofTriangle(two, {6, 0, 2}, {6, 1, 2}, {5, 1, 9});
  RoofUndersides undersides;
  EXPECT_FALSE(undersides.fHasRoof);
  undersides.AddRoof(one, 3, 7);
  undersides.AddRoof(two, 2.5f, 6);
  undersides.AddRoof(TMCArray<TriangleVertices>(), 4, 8);
  EXPECT_TRUE(undersides.fHasRoof);
  EXPECT_EQ(undersides.fZMin, 2.5f);
  EXPECT_EQ(undersides.fZMax, 8);
  ASSERT_EQ(undersides.fTriangles.GetElemCount(), 3u);
  EXPECT_EQ(undersides.fTriangles[0].fCorners[2].z, 4);
  EXPECT_EQ(undersides.fTriangles[2].fCorners[1].y, 1);
}

}  // namespace
