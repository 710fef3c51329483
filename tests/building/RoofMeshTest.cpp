// The roof's mesh: slopes, profile bands, gable caps, underside and flat top.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "building/RoofFixture.h"

namespace {

struct XY {
  float x;
  float y;
};

class RoofMeshTest : public RoofFixture {
 protected:
  // The base SetUp has to be called by hand, since gtest runs just the most derived one. At the
  // default magnitude a preset height of 0.5 becomes 18 units, more than the whole 10 by 6
  // rectangle; at 1 the preset numbers are plan units.
  void SetUp() override {
    RoofFixture::SetUp();
    // Profiles in plan units, so that they fit the small outlines of the tests.
    Data().fSceneMagnitude = 1;
  }

  // Validates first, so a test can change the roof, mark it stale and ask at once. The result is a
  // copy that a later rebuild does not touch.
  static std::vector<int32> Domains(Roof* roof) {
    roof->ValidateTessellation();
    const TMCArray<int32>& domains = roof->GetTriangleDomains();
    return {domains.begin(), domains.end()};
  }
  static uint32 CountDomain(Roof* roof, int32 domain) {
    uint32 count = 0;
    for (const int32 d : Domains(roof))
      if (d == domain) ++count;
    return count;
  }
  static float TopOf(Roof* roof) {
    roof->ValidateTessellation();
    // Starts below any real height, so an empty mesh gives -1e20 and fails the comparison instead
    // of passing for a roof at height 0.
    float top = -1e20f;
    for (const Vertex& v : roof->GetVertices()) top = std::max(top, v.fPosition.z);
    return top;
  }
  // A profile point whose roof rebuilds its mesh with it.
  ProfilePoint* AddProfilePoint(Roof* roof, EProfileList list, float x, float y) {
    // The qualified name is needed: this method hides the fixture's, and an unqualified call would
    // recurse without end. The fixture's version just appends to the list and leaves the mesh as
    // it was, hence the invalidation after it.
    ProfilePoint* point = RoofFixture::AddProfilePoint(roof, list, x, y);
    roof->InvalidateTessellation();
    return point;
  }
};

struct RectangleCase {
  std::string name;
  ERoofType type;
  std::vector<XY> spines;
  // One flag for each section, for the edge that ends at it. In ShedHighAtMaximumY only section 0
  // has 0: the single slope rises from the low y edge between sections 3 and 0, and the other
  // three edges are upright.
  std::vector<int> gables;
  // Faces share no vertices. The hip has two slopes of four and two hip ends of three, 14 in all;
  // the rim has 4 edges with 3 bands of 4 vertices, 48.
  uint32 vertices;   // each used by a triangle
  // A quad counts two: the hip gives 2 * 2 + 2 * 1 = 6, a gable roof 2 * 2 = 4, a shed 2, the rim
  // 4 * 3 * 2 = 24.
  uint32 triangles;  // each with an area: the slope of a hip end is one triangle
  float ridge;   // the highest vertex
  int32 domain;  // of every triangle
};

// gtest finds this through the argument's namespace and prints the case by name in its messages
// instead of dumping its bytes, so it must stay in the same namespace as the struct.
void PrintTo(const RectangleCase& c, std::ostream* out) { *out << c.name; }

class RoofTypesOnARectangle : public RoofMeshTest, public testing::WithParamInterface<RectangleCase> {};

TEST_P(RoofTypesOnARectangle, BuildTheirSlopesGablesAndCaps) {
  const RectangleCase& c = GetParam();
  Roof* roof = Rectangle(c.type);
  ASSERT_NE(roof, nullptr);
  roof->ValidateTessellation();
  const TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  // Stops the test before the loop indexes the table. The gables are read with the same index and
  // have no check of their own, so a new row needs as many gables as spines.
  ASSERT_EQ(sections.GetElemCount(), c.spines.size());
  for (uint32 i = 0; i < sections.GetElemCount(); ++i) {
    EXPECT_TRUE(Near(sections[i].fTop->GetPosition(), TVector2(c.spines[i].x, c.spines[i].y))) << "section " << i;
    EXPECT_EQ(sections[i].fGable, c.gables[i]) << "section " << i;
  }
  EXPECT_EQ(roof->GetVertices().GetElemCount(), c.vertices);
  EXPECT_EQ(roof->GetTriangles().GetElemCount(), c.triangles);
  EXPECT_FLOAT_EQ(TopOf(roof), c.ridge);
  // The count for one domain equals the count of all triangles, so no triangle can belong to
  // another domain.
  EXPECT_EQ(CountDomain(roof, c.domain), c.triangles);
  EXPECT_EQ(roof->GetInsideTriangleCount(), 0);
  ExpectWindingFollowsNormals(roof);
}

// The rectangle (0, 0) to (10, 6) with the default heights 3 and 7 and wall thickness 0.2:
// its eaves run from (-0.2, -0.2) to (10.2, 6.2).
INSTANTIATE_TEST_SUITE_P(
    Table, RoofTypesOnARectangle,
    testing::Values(
        RectangleCase{"Hip", kHipRoof, {{3, 3}, {7, 3}, {7, 3}, {3, 3}}, {0, 0, 0, 0}, 14, 6, 7, 5},
        RectangleCase{"RidgedHipOfFourSectionsStaysAHip", kRidgedHipRoof,
                      {{3, 3}, {7, 3}, {7, 3}, {3, 3}}, {0, 0, 0, 0}, 14, 6, 7, 5},
        RectangleCase{"HipOverTheBox", kBoxHipRoof, {{3, 3}, {3, 3}, {7, 3}, {7, 3}}, {0, 0, 0, 0}, 14, 6, 7, 5},
        RectangleCase{"GablesAtTheXEnds", kGableXRoof,
                      {{-0.2f, 3}, {-0.2f, 3}, {10.2f, 3}, {10.2f, 3}}, {0, 1, 0, 1}, 8, 4, 7, 5},
        RectangleCase{"GablesAtTheYEnds", kGableYRoof,
                      {{5, -0.2f}, {5, 6.2f}, {5, 6.2f}, {5, -0.2f}}, {1, 0, 1, 0}, 8, 4, 7, 5},
        RectangleCase{"ShedHighAtMaximumY", kShedMaxYRoof,
                      {{-0.2f, 6.2f}, {-0.2f, 6.2f}, {10.2f, 6.2f}, {10.2f, 6.2f}}, {0, 1, 1, 1}, 4, 2, 7, 5},
        RectangleCase{"ShedHighAtMinimumY", kShedMinYRoof,
                      {{-0.2f, -0.2f}, {-0.2f, -0.2f}, {10.2f, -0.2f}, {10.2f, -0.2f}}, {1, 1, 0, 1}, 4, 2, 7, 5},
        RectangleCase{"ShedHighAtMinimumX", kShedMinXRoof,
                      {{-0.2f, -0.2f}, {-0.2f, 6.2f}, {-0.2f, 6.2f}, {-0.2f, -0.2f}}, {1, 1, 1, 0}, 4, 2, 7, 5},
        RectangleCase{"ShedHighAtMaximumX", kShedMaxXRoof,
                      {{10.2f, -0.2f}, {10.2f, 6.2f}, {10.2f, 6.2f}, {10.2f, -0.2f}}, {1, 0, 1, 1}, 4, 2, 7, 5},
        // A rim 0.2 wide and 0.5 high along the outline itself (no overhang).
        RectangleCase{"Rim", kRimRoof, {{3, 3}, {7, 3}, {7, 3}, {3, 3}}, {0, 0, 0, 0}, 48, 24, 3.5f, 4}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return info.param.name; });

struct OutlineCase {
  std::string name;
  std::vector<std::pair<float, float>> corners;
  // Corners at which the outline turns. The last outline below lists 7 points, but (5, 0) lies on
  // the straight edge from (0, 0) to (10, 0), so 6 remain and the roof must drop that one.
  uint32 realCorners;
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

// The L shapes run counter-clockwise, the U and the T clockwise, so the roofs have to cope with
// either direction of the outline.
std::vector<OutlineCase> ConcaveOutlines() {
  return {
      {"LShape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 8}, {0, 8}}, 6},
      {"UShape", {{0, 0}, {0, 9}, {3, 9}, {3, 3}, {6, 3}, {6, 9}, {9, 9}, {9, 0}}, 8},
      {"TShape", {{0, 6}, {0, 9}, {9, 9}, {9, 6}, {6, 6}, {6, 0}, {3, 0}, {3, 6}}, 8},
      {"LShapeWithAPointOnAnEdge", {{0, 0}, {5, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 8}, {0, 8}}, 6},
  };
}

// Every outline is combined with every type and both profiles: 4 * 10 * 2 = 80 cases.
class RoofOnConcaveOutlines : public RoofMeshTest,
                              public testing::WithParamInterface<std::tuple<OutlineCase, ERoofType, ERoofProfileID>> {};

TEST_P(RoofOnConcaveOutlines, GiveAClosedWellWoundMeshThatSlopesUpInside) {
  const auto& [outline, type, profile] = GetParam();
  TMCCountedPtrArray<VPoint> points;
  TBBox2D box;
  for (const auto& [x, y] : outline.corners) {
    points.AddElem(Point(x, y));
    box.AddPoint(TVector2(x, y));
  }
  Roof* roof = fLevel->MakeRoof(points, type);
  ASSERT_NE(roof, nullptr);
  // Types in this range are laid over the outline's bounding box and so have 4 sections whatever
  // the outline. The comparison relies on the enumerators of these seven types standing side by
  // side; a type added between them would be taken for one of them.
  const bool boxShaped = type >= kBoxHipRoof && type <= kShedMaxXRoof;
  EXPECT_EQ(roof->GetZone().GetSectionCount(), boxShaped ? 4u : outline.realCorners);
  // The rim consists of its profile bands, which a preset for the eaves would replace. It keeps
  // its own, so both profile values test the same rim.
  if (type != kRimRoof) {
    roof->SetBotProfile(profile);
    roof->SetTopInside(profile);
  }
  // The preset setters do not mark the mesh stale, so without this call a mesh built earlier would
  // be checked without its profile.
  roof->InvalidateTessellation();
  roof->ValidateTessellation();
  ASSERT_FALSE(roof->GetTriangles().IsEmpty());
  for (const Vertex& v : roof->GetVertices()) {
    // The eaves stand 0.2 outside the outline and eave preset 3 reaches 0.3 further, 0.5 in all;
    // 0.6 leaves a little room. On a mitred corner the offset along each axis is still 0.5.
    EXPECT_GE(v.fPosition.x, box.fMin.x - 0.6f);
    EXPECT_LE(v.fPosition.x, box.fMax.x + 0.6f);
    EXPECT_GE(v.fPosition.y, box.fMin.y - 0.6f);
    EXPECT_LE(v.fPosition.y, box.fMax.y + 0.6f);
    // Neither preset leaves the range from eaves to ridge: the eave points of preset 3 lie at or
    // above 0 and its inside ridge point lies 0.5 below the spine.
    EXPECT_GE(v.fPosition.z, 3.0f - 1e-4f);
    EXPECT_LE(v.fPosition.z, 7.0f + 1e-4f);
  }
  const TMCArray<int32>& domains = roof->GetTriangleDomains();
  for (uint32 i = 0; i < domains.GetElemCount(); ++i) {
    const Triangle& t = roof->GetTriangles()[i];
    if (domains[i] == kRoofOutsideMiddleDomain) {
      // Looking at one corner is enough to tell the direction here; the winding check at the end
      // compares all three corner normals with the triangle.
      EXPECT_GT(roof->GetVertices()[t.a].fNormal.z, 0) << i;
    } else if (domains[i] == kRoofInsideDomain) {
      // An inside triangle may stand upright, with a normal z of 0, but must not face up. The
      // small bound absorbs rounding.
      EXPECT_LE(roof->GetVertices()[t.a].fNormal.z, 1e-6f) << i;
    }
  }
  ExpectWindingFollowsNormals(roof);
}

INSTANTIATE_TEST_SUITE_P(Table, RoofOnConcaveOutlines,
                         testing::Combine(testing::ValuesIn(ConcaveOutlines()),
                                          testing::Values(kHipRoof, kRidgedHipRoof, kBoxHipRoof, kGableXRoof,
                                                          kGableYRoof, kShedMaxYRoof, kShedMinYRoof, kShedMinXRoof,
                                                          kShedMaxXRoof, kRimRoof),
                                          testing::Values(kEmptyProfile, ERoofProfileID(3))),
                         [](const auto& info) {
                           // gtest wants unique names of letters, digits and underscores. An
                           // outline's name alone would repeat for 10 * 2 = 20 cases, so the
                           // numbers of type and profile are appended.
                           return std::get<0>(info.param).name + "Type" + std::to_string(std::get<1>(info.param)) +
                                  "Profile" + std::to_string(std::get<2>(info.param));
                         });

TEST_F(RoofMeshTest, LShapedHipRidgesFollowTheMiddleOfItsArms) {
  Roof* roof = LShape(kHipRoof);
  ASSERT_NE(roof, nullptr);
  // The arms are 4 wide, so their ridges run 2 from each side: from (2, 6), 2 short of the end at
  // y = 8, through the corner (2, 2) to (8, 2). The six sections share these three points.
  const std::set<std::pair<float, float>> expected = {{2, 6}, {2, 2}, {8, 2}};
  for (const ZoneSection& section : roof->GetZone().GetSections()) {
    const TVector2 p = section.fTop->GetPosition();
    // The set compares floats exactly, so the position is first rounded to thousandths: 1.9999
    // becomes 2 and is found.
    EXPECT_TRUE(expected.count({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000})) << p.x << " " << p.y;
  }
  // The spine is a line: no flat top.
  EXPECT_EQ(CountDomain(roof, kRoofOutsideTopDomain), 0u);
}

TEST_F(RoofMeshTest, OneOutsideEavePointGivesEveryEdgeABandFacingDownAndAnUnderside) {
  Roof* roof = Rectangle(kHipRoof);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  roof->ValidateTessellation();
  // The single point makes one band from the eave to itself, a quad along each of the 4 edges: 4 *
  // 2 = 8 triangles.
  EXPECT_EQ(CountDomain(roof, kRoofOutsideBottomDomain), 8u);
  // Under the hip ends the inside slope is one triangle: its ridge side has no length.
  EXPECT_EQ(CountDomain(roof, kRoofInsideDomain), 6u);
  EXPECT_EQ(roof->GetInsideTriangleCount(), 6);
  // Each band runs 0.3 outside its eave edge, the bands of two edges meet on the mitre.
  TBBox3D bands;
  const TMCArray<int32>& domains = roof->GetTriangleDomains();
  for (uint32 i = 0; i < domains.GetElemCount(); ++i) {
    if (domains[i] != kRoofOutsideBottomDomain) continue;
    const Triangle& t = roof->GetTriangles()[i];
    for (const int32 corner : {t.a, t.b, t.c}) {
      const Vertex& v = roof->GetVertices()[corner];
      // The profile point lies level with the eave, so its band is horizontal and seen from below.
      EXPECT_FLOAT_EQ(v.fNormal.z, -1);
      EXPECT_FLOAT_EQ(v.fPosition.z, 3);
      bands.AddPoint(v.fPosition);
    }
  }
  // The overhang of 0.2 and the band's 0.3 add up: 0 - 0.5 on the low sides, 10 + 0.5 and 6 + 0.5
  // on the high ones.
  EXPECT_NEAR(bands.fMin.x, -0.5f, 1e-5f);
  EXPECT_NEAR(bands.fMax.x, 10.5f, 1e-5f);
  EXPECT_NEAR(bands.fMin.y, -0.5f, 1e-5f);
  EXPECT_NEAR(bands.fMax.y, 6.5f, 1e-5f);
  ExpectWindingFollowsNormals(roof);
}

TEST_F(RoofMeshTest, RepeatedProfilePointSweepsNoBandAndTheNextGoesOnFromIt) {
  Roof* roof = Rectangle(kHipRoof);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0.2f);
  roof->ValidateTessellation();
  // Two bands on 4 edges, 2 * 4 * 2 = 16. The repeated point would make it 24 if its band without
  // width were kept.
  EXPECT_EQ(CountDomain(roof, kRoofOutsideBottomDomain), 16u);
  // The slope starts from the last point: 0.2 above the eaves and 0.3 outside them.
  float lowestSlope = 1e20f;
  const TMCArray<int32>& domains = roof->GetTriangleDomains();
  for (uint32 i = 0; i < domains.GetElemCount(); ++i) {
    if (domains[i] != kRoofOutsideMiddleDomain) continue;
    const Triangle& t = roof->GetTriangles()[i];
    for (const int32 corner : {t.a, t.b, t.c})
      lowestSlope = std::min(lowestSlope, roof->GetVertices()[corner].fPosition.z);
  }
  EXPECT_FLOAT_EQ(lowestSlope, 3.2f);
}

TEST_F(RoofMeshTest, NoSlopeFlagLeavesOnlyBandsAndCaps) {
  Roof* roof = Rectangle(kGableXRoof);
  roof->SetBotProfile(ERoofProfileID(2));
  roof->SetTopInside(ERoofProfileID(3));
  // The rim preset of the outer ridge list sets the no-slope flag. Inside preset 3 leaves that
  // flag alone, but inside presets 1, 2 and 10 would clear it if they were called after this line.
  roof->SetTopProfile(kRimProfile);
  roof->InvalidateTessellation();
  ASSERT_TRUE(roof->HasFlag(kRoofNoSlopeFlag));
  const std::vector<int32> domains = Domains(roof);
  // Without triangles the zero counts below would pass and prove nothing.
  ASSERT_FALSE(domains.empty());
  // Eave bands outside, ridge bands inside, caps: no slope, no underside quad, no top.
  EXPECT_EQ(CountDomain(roof, kRoofOutsideMiddleDomain), 0u);
  EXPECT_EQ(CountDomain(roof, kRoofOutsideTopDomain), 0u);
  // Two sloped edges, two triangles for each band, one band from the single inside ridge point.
  // The two gable edges add none to this domain.
  EXPECT_EQ(CountDomain(roof, kRoofInsideDomain), 2u * 2 * 1);
}

TEST_F(RoofMeshTest, ZoneWhoseSpineStandsOnItsEavesGetsNoSlopeAndNoBand) {
  Roof* roof = Rectangle(kBoxHipRoof);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  // With each spine point on top of its eave point no edge has a slope left: the roof is a box
  // with upright sides and a flat top at the spine.
  for (const ZoneSection& section : roof->GetZone().GetSections())
    section.fTop->SetPosition(section.fBottom->GetPosition());
  roof->InvalidateTessellation();
  roof->ValidateTessellation();
  // The box hip started with 0 for all four sections, so these values follow from the moved points
  // and not from the roof's type.
  for (const ZoneSection& section : roof->GetZone().GetSections()) EXPECT_EQ(section.fGable, 1);
  for (const int32 domain : Domains(roof)) EXPECT_EQ(domain, kRoofOutsideTopDomain);
  EXPECT_EQ(roof->GetInsideTriangleCount(), 0);
}

TEST_F(RoofMeshTest, FlatTopCoversTheSpineAtTheTopHeightFacingUp) {
  Roof* roof = MakeRoof({{0, 0}, {0, 4}, {4, 4}, {4, 0}}, kBoxHipRoof);
  // The box hip over a square has all its spine points in one peak. Spread to a square of 2 by 2
  // they enclose an area, which the flat top must fill: 2 * 2 = 4.
  const TVector2 spines[4] = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
  for (uint32 i = 0; i < 4; ++i) roof->GetZone().GetSections()[i].fTop->SetPosition(spines[i]);
  roof->InvalidateTessellation();
  roof->ValidateTessellation();
  double area = 0;
  const TMCArray<int32>& domains = roof->GetTriangleDomains();
  for (uint32 i = 0; i < domains.GetElemCount(); ++i) {
    if (domains[i] != kRoofOutsideTopDomain) continue;
    const Triangle& t = roof->GetTriangles()[i];
    const TVector3 a = roof->GetVertices()[t.a].fPosition;
    const TVector3 up = CrossProduct(roof->GetVertices()[t.b].fPosition - a, roof->GetVertices()[t.c].fPosition - a);
    EXPECT_GT(up.z, 0);
    // The triangles are level, so the z of the cross product is twice the area. Overlapping or
    // missing triangles would change the sum.
    area += up.z / 2;
  }
  EXPECT_NEAR(area, 4.0, 1e-5);
}

TEST_F(RoofMeshTest, PointsTheTessellatorAddsToTheFlatTopLieAtTheSpineHeight) {
  // A spine that crosses itself at (2, 2): the tessellator adds that point.
  Roof* roof = MakeRoof({{0, 0}, {0, 4}, {4, 4}, {4, 0}}, kBoxHipRoof);
  // Swapping the last two points of the square turns it into a bow tie: the sides (1, 3) to (3, 1)
  // and (3, 3) to (1, 1) cross in the middle.
  const TVector2 spines[4] = {{1, 1}, {1, 3}, {3, 1}, {3, 3}};
  for (uint32 i = 0; i < 4; ++i) roof->GetZone().GetSections()[i].fTop->SetPosition(spines[i]);
  roof->InvalidateTessellation();
  roof->ValidateTessellation();
  uint32 topTriangles = 0;
  bool crossing = false;
  const TMCArray<int32>& domains = roof->GetTriangleDomains();
  for (uint32 i = 0; i < domains.GetElemCount(); ++i) {
    if (domains[i] != kRoofOutsideTopDomain) continue;
    ++topTriangles;
    const Triangle& t = roof->GetTriangles()[i];
    for (const int32 corner : {t.a, t.b, t.c}) {
      const TVector3& p = roof->GetVertices()[corner].fPosition;
      // The added point comes from no section, so its height has to be supplied by the build; it
      // must not drop out of the plane of the others.
      EXPECT_FLOAT_EQ(p.z, 7);
      if (Near(TVector2(p.x, p.y), TVector2(2, 2))) crossing = true;
    }
  }
  EXPECT_GT(topTriangles, 0u);
  EXPECT_TRUE(crossing);
}

TEST_F(RoofMeshTest, ContinuousTextureRunsOnAcrossEveryCornerOfTheEaves) {
  Data().fUVMode = 1;
  Roof* roof = Rectangle(kHipRoof);
  roof->ValidateTessellation();
  // The slopes' eave corners, by plan position: where two slopes meet, their texture U
  // runs on, but at the corner where the run starts (0) and ends (once round the eaves).
  const float uvLength = Data().GetUVLength();
  // The length of the eaves with the overhang of 0.2 on each side: 2 * 10.4 + 2 * 6.4 = 33.6.
  const float around = 2 * 10.4f + 2 * 6.4f;
  std::vector<std::pair<TVector2, float>> corners;
  const TMCArray<int32>& domains = roof->GetTriangleDomains();
  for (uint32 i = 0; i < domains.GetElemCount(); ++i) {
    if (domains[i] != kRoofOutsideMiddleDomain) continue;
    const Triangle& t = roof->GetTriangles()[i];
    for (const int32 corner : {t.a, t.b, t.c}) {
      const Vertex& v = roof->GetVertices()[corner];
      // Keeps the eave corners and leaves out the ridge, which stands at 7. Multiplying by the
      // texture length turns U back into plan units, so it can be compared with the distance round
      // the eaves.
      if (v.fPosition.z == 3) corners.emplace_back(TVector2(v.fPosition.x, v.fPosition.y), v.fUV.x * uvLength);
    }
  }
  float lowest = 1e20f, highest = -1e20f;
  for (const auto& [at, u] : corners) {
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    for (const auto& [other, v] : corners) {
      // Corners at the same place either agree, as does each corner compared with itself, or are
      // the start and the end of the run and lie 33.6 apart. Any other gap is a break in the
      // texture.
      if (!Near(at, other) || std::fabs(u - v) < 1e-3f) continue;
      EXPECT_NEAR(std::fabs(u - v), around, 1e-3f) << at.x << " " << at.y;
    }
  }
  // These bounds also catch an empty list, which would leave the starting values of 1e20 and pass
  // the loop above.
  EXPECT_NEAR(lowest, 0, 1e-6f);
  EXPECT_NEAR(highest, around, 1e-3f);
}

TEST_F(RoofMeshTest, CapsOfMoreThanAHundredAndOneOutlinePointsAreStillMade) {
  Roof* roof = Rectangle(kGableXRoof);
  // A quarter circle below and outside the eave: each eave cap is the circular segment
  // between the eave point and these 120 points.
  constexpr int kPoints = 120;
  constexpr double kRadius = 2;
  // Starts at 1 because angle 0 gives (0, 0), the eave point itself. The last point, at a quarter
  // turn, is (-2, -2).
  for (int i = 1; i <= kPoints; ++i) {
    const double angle = M_PI / 2 * i / kPoints;
    AddProfilePoint(roof, kEaveOutsideProfile, static_cast<float>(-kRadius * std::sin(angle)),
                    static_cast<float>(kRadius * (std::cos(angle) - 1)));
  }
  roof->ValidateTessellation();
  double eaveCaps = 0;
  // Cap triangles belong to the leading group that GetInsideTriangleCount counts, so the loop
  // stops there and does not meet the eave bands, which share the caps' domain but come later.
  for (int32 i = 0; i < roof->GetInsideTriangleCount(); ++i) {
    if (roof->GetTriangleDomains()[i] != kRoofOutsideBottomDomain) continue;
    const Triangle& t = roof->GetTriangles()[i];
    const TVector3 a = roof->GetVertices()[t.a].fPosition;
    const TVector3 b = roof->GetVertices()[t.b].fPosition;
    const TVector3 c = roof->GetVertices()[t.c].fPosition;
    // The slab caps reach up to the spine; the eave caps stay at or below the eaves.
    if (std::max({a.z, b.z, c.z}) > 3 + 1e-4f) continue;
    eaveCaps += CrossProduct(b - a, c - a).GetLength() / 2;
  }
  // Four corners next to a slope, each closed by its segment (slivers below the
  // tessellator's area threshold aside).
  EXPECT_NEAR(eaveCaps, 4 * kRadius * kRadius * (M_PI / 4 - 0.5), 0.01);
  ExpectWindingFollowsNormals(roof);
}

TEST_F(RoofMeshTest, GableWithoutProfilesAddsItsCornerPointsAndNoCapTriangle) {
  Roof* roof = Rectangle(kGableXRoof);
  roof->ValidateTessellation();
  // Two slope quads of four vertices; the gables' corner points carry no triangle and
  // are not kept.
  EXPECT_EQ(roof->GetVertices().GetElemCount(), 2u * 4);
  EXPECT_EQ(CountDomain(roof, kRoofOutsideBottomDomain), 0u);
}

struct UndersideCase {
  std::string name;
  ERoofType type;
  std::vector<std::pair<EProfileList, XY>> points;
  // True where GetInsideTriangleCount gives 0, as for a hip without profile points or a rim. The
  // cutter then gets all triangles instead of none.
  bool wholeMesh;
};

void PrintTo(const UndersideCase& c, std::ostream* out) { *out << c.name; }

class RoofUnderside : public RoofMeshTest, public testing::WithParamInterface<UndersideCase> {};

TEST_P(RoofUnderside, HandsTheCutterItsLeadingTrianglesOrTheWholeMesh) {
  const UndersideCase& c = GetParam();
  Roof* roof = Rectangle(c.type);
  for (const auto& [list, p] : c.points) AddProfilePoint(roof, list, p.x, p.y);
  TMCArray<TriangleVertices> underside;
  // No validation comes before this: the call has to build the mesh itself. It must also stay
  // ahead of the counts below, which read the mesh it built.
  roof->GetInsideTriangleVertices(underside);
  const uint32 expected =
      c.wholeMesh ? roof->GetTriangles().GetElemCount() : static_cast<uint32>(roof->GetInsideTriangleCount());
  ASSERT_GT(expected, 0u);
  ASSERT_EQ(underside.GetElemCount(), expected);
  for (uint32 i = 0; i < expected; ++i) {
    const Triangle& t = roof->GetTriangles()[i];
    const int32 corners[3] = {t.a, t.b, t.c};
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(underside[i].fCorners[k], TVector3d(roof->GetVertices()[corners[k]].fPosition)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoofUnderside,
    testing::Values(UndersideCase{"WithoutProfilePointsTheWholeMesh", kHipRoof, {}, true},
                    UndersideCase{"WithProfilePointsTheUndersideOnly",
                                  kHipRoof,
                                  {{kEaveOutsideProfile, {-0.3f, 0}}, {kEaveInsideProfile, {0.1f, 0}}},
                                  false},
                    UndersideCase{"GableCapsBelongToIt", kGableXRoof, {{kEaveOutsideProfile, {-0.3f, 0.2f}}}, false},
                    UndersideCase{"RimWithoutUndersideTheWholeMesh", kRimRoof, {}, true}),
    [](const testing::TestParamInfo<UndersideCase>& info) { return info.param.name; });

TEST_F(RoofMeshTest, ZoneOfFewerThanThreeSectionsHasAnEmptyMesh) {
  Roof* roof = Rectangle(kHipRoof);
  // Removes two of the four sections, starting with the first. Two remain, too few to enclose an
  // area.
  roof->GetZone().GetSections().RemoveElem(0, 2);
  roof->InvalidateTessellation();
  TMCCountedPtr<FacetMesh> mesh;
  EXPECT_FALSE(roof->GetRoofFacetMesh(&mesh, 0, 0));
  // The call reports false and still hands out a mesh object, one without facets, so a caller can
  // read it without a null check.
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->GetFacetCount(), 0u);
  TMCArray<TriangleVertices> underside;
  roof->GetInsideTriangleVertices(underside);
  EXPECT_TRUE(underside.IsEmpty());
}

TEST_F(RoofMeshTest, BuildThatFailsLeavesNoHalfMeshMarkedValid) {
  Roof* roof = Rectangle(kGableXRoof);
  roof->SetBotProfile(ERoofProfileID(2));
  roof->SetBotInside(ERoofProfileID(4));
  roof->InvalidateTessellation();
  roof->ValidateTessellation();
  const uint32 vertices = roof->GetVertices().GetElemCount();
  const uint32 triangles = roof->GetTriangles().GetElemCount();
  bool built = false;
  // Each round lets a later allocation fail, the first, then the second and so on, until a build
  // needs fewer than failAt and succeeds. That covers every allocation of the build; the limit of
  // 10000 ends the loop if none succeeds.
  for (uint64_t failAt = 1; failAt < 10000 && !built; ++failAt) {
    roof->InvalidateTessellation();
    fEnvironment->Memory().FailAllocation(failAt);
    try {
      roof->ValidateTessellation();
      built = true;
    } catch (const TMCException& exception) {
      EXPECT_EQ(exception.GetCode(), MC_E_OUTOFMEMORY);
    }
    // Turns the failures off before the checks, which may allocate themselves.
    fEnvironment->Memory().FailAllocation(0);
    if (built) break;
    EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag)) << failAt;
    EXPECT_TRUE(roof->GetTriangles().IsEmpty()) << failAt;
    EXPECT_TRUE(roof->GetVertices().IsEmpty()) << failAt;
    EXPECT_EQ(roof->GetInsideTriangleCount(), 0) << failAt;
  }
  ASSERT_TRUE(built);
  // The build after all the failures must equal the undisturbed one, so nothing left over from a
  // broken attempt may be added to it.
  EXPECT_EQ(roof->GetVertices().GetElemCount(), vertices);
  EXPECT_EQ(roof->GetTriangles().GetElemCount(), triangles);
}

}  // namespace
