// A wall face with many crenels or openings is tessellated slab by slab: the face covers
// what it covered when tessellated whole, its slabs share their vertices along the cuts,
// its texture coordinates stay where they were and no edge face stands on a cut.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "building/PlanFixture.h"
#include "building/elements/PWallSlabCuts.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/kernels/PBooleanPolygon.h"

namespace {

// Twice a contour's signed area.
float TwiceArea(const FlatPolygon& polygon) {
  float sum = 0;
  const uint32 m = polygon.points.GetElemCount();
  for (uint32 k = 0; k < m; ++k) {
    const TVector2& p = polygon.points[k];
    const TVector2& q = polygon.points[(k + 1) % m];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

// The crenel holes of a wall, as its tessellation subtracts them.
TMCClassArray<FlatPolygon> CrenelHoles(WallWithCrenel* wall) {
  BooleanPolygon polygons;
  wall->AddExtraPolygones(polygons);
  return polygons.fGroupB;
}

TMCClassArray<FlatPolygon> Rectangles(int count, float width, float gap) {
  TMCClassArray<FlatPolygon> holes;
  for (int i = 0; i < count; ++i) {
    FlatPolygon hole;
    hole.hole = true;
    const float x = static_cast<float>(i) * (width + gap);
    for (const TVector2& p : {TVector2(x, 2), TVector2(x, 1), TVector2(x + width, 1), TVector2(x + width, 2)})
      hole.points.AddElem(p);
    holes.AddElem(hole);
  }
  return holes;
}

TEST(WallSlabCutsTest, CutsGoOnTheGridWhereOnlyHorizontalEdgesCrossAndNoCornerIsNear) {
  const TMCClassArray<FlatPolygon> eight = Rectangles(8, 0.3f, 0.2f);
  EXPECT_EQ(ChooseSlabCuts(eight, 0, 10).GetElemCount(), 0u);
  // Forty windows side by side: cuts between them, about eight apart.
  const TMCClassArray<FlatPolygon> forty = Rectangles(40, 0.3f, 0.2f);
  const TMCArray<float> cuts = ChooseSlabCuts(forty, 0, 20);
  ASSERT_GE(cuts.GetElemCount(), 3u);
  EXPECT_LE(cuts.GetElemCount(), 5u);
  float previous = 0;
  for (const float cut : cuts) {
    EXPECT_GT(cut, previous);
    previous = cut;
    EXPECT_FLOAT_EQ(std::round(cut * 1000) / 1000, cut);
    for (const FlatPolygon& hole : forty)
      for (const TVector2& p : hole.points) EXPECT_GE(std::fabs(p.x - cut), 0.002f) << cut;
  }
  // Slanted sides everywhere leave no safe place: the strip stays whole.
  TMCClassArray<FlatPolygon> slanted;
  for (int i = 0; i < 20; ++i) {
    FlatPolygon hole;
    const float x = static_cast<float>(i) * 0.5f;
    for (const TVector2& p : {TVector2(x, 1), TVector2(x + 0.6f, 1), TVector2(x + 0.3f, 2)}) hole.points.AddElem(p);
    slanted.AddElem(hole);
  }
  EXPECT_EQ(ChooseSlabCuts(slanted, 0, 10).GetElemCount(), 0u);
}

struct SlabCase {
  const char* name;
  uint32 shape;
  float crenelHeight;
  int32 uvMode;
};

class SlabbedWall : public PlanFixture, public testing::WithParamInterface<SlabCase> {};

TEST_P(SlabbedWall, CoversTheWholeFaceWithSharedVerticesAndUnchangedTextureCoordinates) {
  const SlabCase& c = GetParam();
  Data().fUVMode = c.uvMode;
  constexpr float kLength = 8;
  Wall* made = fLevel->MakeWall(Point(0, 0), Point(kLength, 0), kCrenelWallOpt0, 0);
  ASSERT_NE(made, nullptr);
  WallWithCrenel* wall = made->GetWallWithCrenel();
  wall->SetCrenelShape(c.shape);
  wall->SetCrenelHeight(c.crenelHeight);
  wall->SetCrenelWidth(0.05f);
  wall->SetCrenelSpacing(0.05f);
  const TMCClassArray<FlatPolygon> holes = CrenelHoles(wall);
  const float height = wall->GetWallTotalHeight();
  ASSERT_GT(ChooseSlabCuts(holes, 0, kLength).GetElemCount(), 5u);

  // The face as one outline: the strip less the crenels, measured apart.
  BooleanPolygon whole;
  for (const FlatPolygon& hole : holes) whole.AddPolygon(hole);
  FlatPolygon strip;
  for (const TVector2& p : {TVector2(0, height), TVector2(0, 0), TVector2(kLength, 0), TVector2(kLength, height)})
    strip.points.AddElem(p);
  whole.AddPolygon(strip);
  TMCClassArray<FlatPolygon> outlines;
  FlatMesh unused;
  ASSERT_TRUE(whole.GetPolygons(outlines, false, unused));
  float expectedArea = 0;
  for (const FlatPolygon& outline : outlines) expectedArea += std::fabs(TwiceArea(outline)) / 2;

  wall->ValidateTessellation();
  const TMCClassArray<Triangle>& triangles = wall->GetTriangles();
  const TMCClassArray<Vertex>& v = wall->GetVertices();
  const float uvLength = Data().GetUVLength();
  float area = 0;
  std::map<std::pair<float, float>, TVector2> uvAt;  // left-face vertex (x, z) -> UV
  TMCClassArray<Triangle> face;
  for (uint32 i = 0; i < triangles.GetElemCount(); ++i) {
    const Triangle& t = triangles[i];
    const TVector3 normal = v[t.a].fNormal;
    const TVector3 p = v[t.b].fPosition - v[t.a].fPosition;
    const TVector3 q = v[t.c].fPosition - v[t.a].fPosition;
    if (std::fabs(normal.x) > 0.99f) {
      // An edge face across the wall stands at an end or at a crenel's side, never on a cut.
      const float x = v[t.a].fPosition.x;
      bool atCorner = x < 1e-4f || x > kLength - 1e-4f;
      for (const FlatPolygon& hole : holes)
        for (const TVector2& corner : hole.points) atCorner = atCorner || std::fabs(corner.x - x) < 1e-3f;
      EXPECT_TRUE(atCorner) << "edge face at x = " << x;
    }
    if (normal.y < 0.99f || static_cast<uint32>(wall->GetTriangleDomains()[i]) != wall->GetLeftDomain()) continue;
    area += std::fabs(p.x * q.z - p.z * q.x) / 2;
    face.AddElem(t);
    for (const int32 k : {t.a, t.b, t.c}) {
      const TVector3& at = v[k].fPosition;
      const auto [entry, fresh] = uvAt.emplace(std::make_pair(at.x, at.z), v[k].fUV);
      // Vertices the slabs share along a cut carry one texture coordinate.
      EXPECT_EQ(entry->second, v[k].fUV) << at.x << "," << at.z;
      if (c.uvMode == 0) {
        EXPECT_NEAR(v[k].fUV.x, at.x / uvLength, 1e-5f);
        EXPECT_NEAR(v[k].fUV.y, at.z / uvLength, 1e-5f);
      }
      (void)fresh;
    }
  }
  EXPECT_NEAR(area, expectedArea, 1e-3f * expectedArea);
  // No vertex of the face lies inside an edge of one of its triangles: no T-junction.
  int junctions = 0;
  for (const Triangle& t : face) {
    const int32 corners[3] = {t.a, t.b, t.c};
    for (int e = 0; e < 3; ++e) {
      const TVector3 a = v[corners[e]].fPosition, b = v[corners[(e + 1) % 3]].fPosition;
      const float ax = a.x, az = a.z, dx = b.x - a.x, dz = b.z - a.z;
      const float length2 = dx * dx + dz * dz;
      if (length2 < 1e-12f) continue;
      for (const auto& [at, uv] : uvAt) {
        const float s = ((at.first - ax) * dx + (at.second - az) * dz) / length2;
        if (s < 1e-3f || s > 1 - 1e-3f) continue;
        const float off = std::fabs((at.first - ax) * dz - (at.second - az) * dx) / std::sqrt(length2);
        junctions += off < 1e-5f;
      }
    }
  }
  EXPECT_EQ(junctions, 0);
  ExpectWindingFollowsNormals(wall);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SlabbedWall,
    testing::Values(SlabCase{"Merlons", MakeFourCC("Opt0"), 0.3f, 0},
                    SlabCase{"MerlonsWithRunningEdgeCoordinates", MakeFourCC("Opt0"), 0.3f, 1},
                    SlabCase{"ChamferedMerlons", MakeFourCC("Opt4"), 0.3f, 0},
                    SlabCase{"SteppedNotches", MakeFourCC("Opt1"), -0.3f, 0},
                    SlabCase{"TrapezoidNotches", MakeFourCC("Opt3"), -0.3f, 1}),
    [](const testing::TestParamInfo<SlabCase>& info) { return info.param.name; });

}  // namespace
