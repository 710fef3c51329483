/*
 * Builds straight crenellated walls, changes their width, height, spacing, offset or shape, and
 * checks the results at two depths: the hole polygons that the wall hands out for carving, and the
 * area of its tessellated left face. The fixture's level and plan are the shared state, and the
 * walls that a test makes stay in them. The last tests write a plan to text, read it back, and
 * copy walls onto one another. Areas are compared with figures worked out by hand from a wall 4
 * long and 1 high.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "building/PlanFixture.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/kernels/PBooleanPolygon.h"
#include "runtime/TokenStream.h"

namespace {

class WallWithCrenelTest : public PlanFixture {
 protected:
  // Lays the wall along +x from the origin, which LeftFaceArea relies on. The result is null when
  // the level makes no wall for the type, or when the wall it makes has no crenels.
  WallWithCrenel* Crenellated(float length, EWallType type = kCrenelWallOpt0) {
    Wall* wall = fLevel->MakeWall(Point(0, 0), Point(length, 0), type, 0);
    return wall ? wall->GetWallWithCrenel() : nullptr;
  }
  // The first token has to be fetched before Read, which starts from the stream's current token. A
  // failure there is recorded without stopping, and the caller judges the returned result.
  MCResult ReadPlan(const std::string& text) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    EXPECT_EQ(stream->NextToken(), MC_S_OK);
    return GetPlan().Read(stream);
  }
};

// The area of the left face, measured in the face plane of a wall along +x.
float LeftFaceArea(Wall* wall) {
  // The triangle, vertex and domain arrays are only current once the tessellation is validated, so
  // this comes before they are fetched.
  wall->ValidateTessellation();
  float area = 0;
  const TMCClassArray<Triangle>& triangles = wall->GetTriangles();
  const TMCClassArray<Vertex>& v = wall->GetVertices();
  for (uint32 i = 0; i < triangles.GetElemCount(); ++i) {
    const Triangle& t = triangles[i];
    const Vertex& a = v[t.a];
    // For a wall along +x the left side faces +y. The domain test also drops other surfaces that
    // happen to face the same way.
    if (a.fNormal.y < 0.99f || static_cast<uint32>(wall->GetTriangleDomains()[i]) != wall->GetLeftDomain()) continue;
    const TVector3 p = v[t.b].fPosition - a.fPosition;
    const TVector3 q = v[t.c].fPosition - a.fPosition;
    // The face lies at constant y, so the y component of the cross product is twice the triangle's
    // area. The absolute value makes it independent of winding.
    area += std::fabs(p.x * q.z - p.z * q.x) / 2;
  }
  return area;
}

TEST_F(WallWithCrenelTest, NewWallIsAThirdOfTheLevelWithMerlonsOfASixth) {
  WallWithCrenel* wall = Crenellated(4);
  ASSERT_NE(wall, nullptr);
  EXPECT_FLOAT_EQ(wall->GetHeight(), 1.0f);
  EXPECT_FLOAT_EQ(wall->GetCrenelWidth(), 0.5f);
  EXPECT_FLOAT_EQ(wall->GetCrenelHeight(), 0.5f);
  EXPECT_FLOAT_EQ(wall->GetCrenelSpacing(), 0.5f);
  EXPECT_FLOAT_EQ(wall->GetCrenelOffset(), 0.0f);
  EXPECT_EQ(wall->GetCrenelShape(), MakeFourCC("Opt0"));
  EXPECT_FLOAT_EQ(wall->GetWallTotalHeight(), 1.5f);
  EXPECT_FLOAT_EQ(wall->GetBoundingBox().fMax.z, 1.5f);
  // A negative height cuts notches down into the wall and adds nothing on top: the total falls
  // from 1 + 0.5 to 1.0.
  wall->SetCrenelHeight(-0.5f);
  EXPECT_FLOAT_EQ(wall->GetWallTotalHeight(), 1.0f);
}

TEST_F(WallWithCrenelTest, LevelMakesEachShapeAndRefusesOtherTypes) {
  const uint32 shapes[] = {MakeFourCC("Opt0"), MakeFourCC("Opt1"), MakeFourCC("Opt2"), MakeFourCC("Opt3"),
                           MakeFourCC("Opt4")};
  // Indexing by type - 1 needs the five enum values to run consecutively from 1. The length grows
  // with the type, from 5 to 9, so that no two walls share both end points.
  for (int32 type = kCrenelWallOpt0; type <= kCrenelWallOpt4; ++type) {
    WallWithCrenel* wall = Crenellated(4 + static_cast<float>(type), static_cast<EWallType>(type));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetCrenelShape(), shapes[type - 1]);
  }
  EXPECT_EQ(fLevel->MakeWall(Point(0, 9), Point(4, 9), static_cast<EWallType>(6), 0), nullptr);
}

struct PhaseCase {
  const char* name;
  float offset;
  float firstStart;
  int32 holes;
};

class CrenelPhase : public WallWithCrenelTest, public testing::WithParamInterface<PhaseCase> {};

TEST_P(CrenelPhase, RowStartsWhereTheOffsetPutsIt) {
  WallWithCrenel* wall = Crenellated(4);
  wall->SetCrenelOffset(GetParam().offset);
  BooleanPolygon polygons;
  wall->AddExtraPolygones(polygons);
  // Stops the test on a wrong count, which also protects the indexing of the first two holes
  // below.
  ASSERT_EQ(static_cast<int32>(polygons.fGroupB.GetElemCount()), GetParam().holes);
  EXPECT_TRUE(polygons.fGroupB[0].hole);
  // Width plus spacing is 1, so holes start 1 apart. A positive offset is moved back by a period,
  // so that the row begins at or before the wall's start: 0.7 gives -0.3, and 0.2 gives -0.8. From
  // -0.8, six holes reach 4.2, past the end of the 4 long wall; -0.2 is already before the start
  // and stays.
  EXPECT_NEAR(polygons.fGroupB[0].points[0].x, GetParam().firstStart, 1e-5f);
  EXPECT_NEAR(polygons.fGroupB[1].points[0].x, GetParam().firstStart + 1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CrenelPhase,
                         testing::Values(PhaseCase{"None", 0, 0, 5}, PhaseCase{"PastHalfAPeriod", 0.7f, -0.3f, 5},
                                         PhaseCase{"BelowHalfAPeriod", 0.2f, -0.8f, 6},
                                         PhaseCase{"Negative", -0.2f, -0.2f, 5}),
                         [](const testing::TestParamInfo<PhaseCase>& info) { return info.param.name; });

struct ShapeCase {
  const char* name;
  uint32 shape;
  float crenelHeight;
  uint32 holePoints;
  float faceArea;  // of a 4 long, 1 high wall with four periods inside
};

class CrenelShapes : public WallWithCrenelTest, public testing::WithParamInterface<ShapeCase> {};

// With a positive height the face grows to 1.5 high, 6 in area, and each hole is the part of the
// added strip around a merlon. For the rectangle a hole takes 0.5 - 0.25 = 0.25, so four leave 5,
// the same as 4 + 4 * 0.25. With a negative height the hole is the notch itself, leaving 4 - 1 =
// 3, and its outline needs four points fewer.
TEST_P(CrenelShapes, CarveTheirOutlineIntoTheFaces) {
  const ShapeCase& c = GetParam();
  WallWithCrenel* wall = Crenellated(4);
  wall->SetCrenelShape(c.shape);
  wall->SetCrenelHeight(c.crenelHeight);
  FlatPolygon hole;
  ASSERT_TRUE(wall->GetCrenelHole(0, 0, hole));
  EXPECT_EQ(hole.points.GetElemCount(), c.holePoints);
  EXPECT_NEAR(LeftFaceArea(wall), c.faceArea, 2e-3f);
  ExpectWindingFollowsNormals(wall);
}

// Merlons from 0.25 to 0.75 of each period: a rectangle is 0.25, a stepped one or a
// trapezoid a sixth, a notched one 0.25 less its middle third cut by half the height, a
// chamfered one 0.25 less two corners of a 48th each.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CrenelShapes,
    testing::Values(ShapeCase{"Rectangle", MakeFourCC("Opt0"), 0.5f, 8, 4 + 4 * 0.25f},
                    ShapeCase{"Stepped", MakeFourCC("Opt1"), 0.5f, 12, 4 + 4 / 6.0f},
                    ShapeCase{"Notched", MakeFourCC("Opt2"), 0.5f, 12, 4 + 4 * (0.25f - 1 / 24.0f)},
                    ShapeCase{"Trapezoid", MakeFourCC("Opt3"), 0.5f, 8, 4 + 4 / 6.0f},
                    ShapeCase{"Chamfered", MakeFourCC("Opt4"), 0.5f, 10, 4 + 4 * (0.25f - 1 / 24.0f)},
                    ShapeCase{"UnknownCodeIsARectangle", MakeFourCC("Opt7"), 0.5f, 8, 4 + 4 * 0.25f},
                    ShapeCase{"RectangularNotches", MakeFourCC("Opt0"), -0.5f, 4, 4 - 4 * 0.25f},
                    ShapeCase{"SteppedNotches", MakeFourCC("Opt1"), -0.5f, 8, 4 - 4 / 6.0f},
                    ShapeCase{"NotchedNotches", MakeFourCC("Opt2"), -0.5f, 8, 4 - 4 * (0.25f - 1 / 24.0f)},
                    ShapeCase{"TrapezoidNotches", MakeFourCC("Opt3"), -0.5f, 4, 4 - 4 / 6.0f},
                    ShapeCase{"ChamferedNotches", MakeFourCC("Opt4"), -0.5f, 6, 4 - 4 * (0.25f - 1 / 24.0f)}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Zero is the border between merlons and notches: there is no hole to carve and nothing is added
// to the height of 1, so the face is exactly 4 * 1.
TEST_F(WallWithCrenelTest, NoCrenelHeightGivesAPlainTop) {
  WallWithCrenel* wall = Crenellated(4);
  wall->SetCrenelHeight(0);
  FlatPolygon hole;
  EXPECT_FALSE(wall->GetCrenelHole(0, 0, hole));
  EXPECT_FLOAT_EQ(wall->GetWallTotalHeight(), 1.0f);
  EXPECT_NEAR(LeftFaceArea(wall), 4.0f, 1e-4f);
}

struct PeriodCase {
  const char* name;
  float width;
  float spacing;
};

class VanishingPeriod : public WallWithCrenelTest, public testing::WithParamInterface<PeriodCase> {};

// Without a usable period no holes are made, but the crenel height of 0.5 still counts. The wall
// therefore becomes a solid face 1.5 high with an area of 6, not one of 4.
TEST_P(VanishingPeriod, GivesNoCrenels) {
  WallWithCrenel* wall = Crenellated(4);
  wall->SetCrenelWidth(GetParam().width);
  wall->SetCrenelSpacing(GetParam().spacing);
  BooleanPolygon polygons;
  wall->AddExtraPolygones(polygons);
  EXPECT_EQ(polygons.fGroupB.GetElemCount(), 0u);
  EXPECT_NEAR(LeftFaceArea(wall), 4 * 1.5f, 1e-3f);
}

// The periods are 0, 2e-7, -0.3 and NaN. NaN needs its own case because every ordered comparison
// with it is false, so a plain "period below the minimum" check would let it through.
INSTANTIATE_TEST_SUITE_P(Periods, VanishingPeriod,
                         testing::Values(PeriodCase{"Zero", 0, 0}, PeriodCase{"Tiny", 1e-7f, 1e-7f},
                                         PeriodCase{"Negative", -0.5f, 0.2f},
                                         PeriodCase{"NotANumber", std::nanf(""), 0.5f}),
                         [](const testing::TestParamInfo<PeriodCase>& info) { return info.param.name; });

TEST_F(WallWithCrenelTest, CrenelCountIsCapped) {
  WallWithCrenel* wall = Crenellated(100);
  wall->SetCrenelWidth(0.0005f);
  wall->SetCrenelSpacing(0.0005f);
  BooleanPolygon polygons;
  wall->AddExtraPolygones(polygons);
  // A period of 0.001 along 100 would ask for about 100000 crenels. The cap applies to the
  // periods, and the row has one hole more than that, just as 4 periods give 5 holes at offset 0.
  EXPECT_EQ(polygons.fGroupB.GetElemCount(), static_cast<uint32>(kMaxCrenelCount) + 1);
}

// The zeros in the text must be kept and not replaced by defaults, while the crenel height, absent
// from the text, keeps its default of 0.5. The Xtra entry must not make the read fail.
TEST_F(WallWithCrenelTest, DocumentWithoutAPeriodReadsAsAWallWithoutCrenels) {
  ASSERT_EQ(ReadPlan("Plan {\n Poin {\n  Posi 0 0\n }\n Poin {\n  Posi 4 0\n }\n"
                     " WCre {\n  Wall {\n   Inde 2 0 1\n  }\n  CrWi 0\n  CrSp 0\n  Xtra 7\n }\n}\n"),
            MC_S_OK);
  ASSERT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  WallWithCrenel* wall = GetPlan().GetWalls()[0]->GetWallWithCrenel();
  ASSERT_NE(wall, nullptr);
  EXPECT_FLOAT_EQ(wall->GetCrenelWidth(), 0.0f);
  EXPECT_FLOAT_EQ(wall->GetCrenelHeight(), 0.5f);
  EXPECT_NEAR(LeftFaceArea(wall), 4 * 1.5f, 1e-3f);
}

// The values set here differ from the defaults, so a field lost in writing or reading shows up.
// Thickness and height belong to the plain wall nested in the block, and the height is left at its
// default of 1.
TEST_F(WallWithCrenelTest, BlockRoundTripsWithItsNestedWall) {
  WallWithCrenel* wall = Crenellated(4, kCrenelWallOpt3);
  wall->SetCrenelWidth(0.3f);
  wall->SetCrenelHeight(-0.4f);
  wall->SetCrenelSpacing(0.6f);
  wall->SetCrenelOffset(0.1f);
  wall->SetThickness(0.35f);
  TMCCountedPtr<MemoryTokenStream> out = MemoryTokenStream::Create();
  ASSERT_EQ(GetPlan().Write(out), MC_S_OK);
  const std::string text(out->GetText());
  EXPECT_NE(text.find("WCre"), std::string::npos);

  // Reading into a second building keeps the original wall out of the count, so the one wall found
  // must come from the text.
  BuildingPrim* other = new BuildingPrim();
  TMCCountedPtr<MemoryTokenStream> in = MemoryTokenStream::CreateFromText(text);
  ASSERT_EQ(in->NextToken(), MC_S_OK);
  ASSERT_EQ(other->GetLevel(0)->GetPlan().Read(in), MC_S_OK);
  ASSERT_EQ(other->GetLevel(0)->GetPlan().GetWalls().GetElemCount(), 1u);
  WallWithCrenel* read = other->GetLevel(0)->GetPlan().GetWalls()[0]->GetWallWithCrenel();
  ASSERT_NE(read, nullptr);
  EXPECT_FLOAT_EQ(read->GetCrenelWidth(), 0.3f);
  EXPECT_FLOAT_EQ(read->GetCrenelHeight(), -0.4f);
  EXPECT_FLOAT_EQ(read->GetCrenelSpacing(), 0.6f);
  EXPECT_FLOAT_EQ(read->GetCrenelOffset(), 0.1f);
  EXPECT_EQ(read->GetCrenelShape(), MakeFourCC("Opt3"));
  EXPECT_FLOAT_EQ(read->GetThickness(), 0.35f);
  EXPECT_FLOAT_EQ(read->GetHeight(), 1.0f);
  // The building is held by a raw pointer, so the test has to release it. The wall read from it
  // belongs to its plan and must not be used after this.
  other->GetLevel(0)->ReleaseLinks();
  other->Release();
}

TEST_F(WallWithCrenelTest, IsNeverRaisedToTheRoofs) {
  WallWithCrenel* wall = Crenellated(4);
  wall->ExtraHeight(true);
  EXPECT_FALSE(wall->HasFlag(kWallExtraHeightFlag));
}

TEST_F(WallWithCrenelTest, CopyingKeepsCrenelsOnlyBetweenCrenellatedWalls) {
  WallWithCrenel* crenellated = Crenellated(4, kCrenelWallOpt2);
  crenellated->SetCrenelWidth(0.8f);
  Wall* plain = WallTo(Point(0, 5), 4, 5);
  plain->SetThickness(0.4f);

  TMCCountedPtr<Wall> clone;
  crenellated->Clone(&clone, fLevel, Point(0, 9), Point(4, 9), kCloneNewChildren);
  ASSERT_NE(clone->GetWallWithCrenel(), nullptr);
  EXPECT_FLOAT_EQ(clone->GetWallWithCrenel()->GetCrenelWidth(), 0.8f);
  EXPECT_EQ(clone->GetWallWithCrenel()->GetCrenelShape(), MakeFourCC("Opt2"));

  // A plain source has no crenel values to give: the thickness of 0.4 is taken over, while the
  // width of 0.8 stays.
  crenellated->CopyFrom(plain, kCloneNewChildren);
  EXPECT_FLOAT_EQ(crenellated->GetCrenelWidth(), 0.8f);
  EXPECT_FLOAT_EQ(crenellated->GetThickness(), 0.4f);

  // Copying in the other direction does not change the kind of wall. The plain wall takes the
  // height of 1 but gains no crenels.
  plain->CopyFrom(clone, kCloneNewChildren);
  EXPECT_EQ(plain->GetWallWithCrenel(), nullptr);
  EXPECT_FLOAT_EQ(plain->GetHeight(), 1.0f);
}

}  // namespace
