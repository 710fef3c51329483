/*
 * Checks a roof pattern shader's tile lookup, relief, value, vector, comparison and seed events,
 * and at the end a companion shader's full shading. Most tests write the record, call Prepare,
 * then let At look up a pattern point and feed the local coordinates it gets into the relief
 * sample. The record must be written before Prepare, and tile centre, split and slate piece are
 * read right after the lookup they describe. One shader serves a whole test, so each loop writes
 * every field it varies.
 */
#include "shaders/components/RoofShader1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "shaders/components/GlobalRoofShader1.h"
#include "shaders/components/RoofLTiles.h"

namespace {

// A roof with a tint so that tile centres are computed; the default record has 10 x 10
// tiles of 10 pattern units, r = 1, g = 0.0125 and D = 0.01.
class RoofShader1Test : public BoundHostTest {
 protected:
  void SetUp() override {
    BoundHostTest::SetUp();
    fShader = new RoofShader1();
    fShader->GetRecord().fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  }
  void TearDown() override {
    fShader->Release();
    BoundHostTest::TearDown();
  }
  // The parameter is a four-letter code with its terminator. It goes into the record before the
  // change notice and PreProcess, so both work on the layout under test.
  void Prepare(const char (&type)[5]) {
    fShader->GetRecord().fRoofType = MakeFourCC(type);
    fShader->ExtensionDataChanged();
    fShader->PreProcess();
  }
  struct Found {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    float relief = 0;
  };
  // U and V are pattern units, 100 to one UV unit, so 23 is passed on as 0.23. The relief is
  // sampled at the local coordinates the lookup returned, not at the UV point.
  Found At(float U, float V) {
    Found f;
    fShader->GetLocalUVCoordinates(TVector2(U / 100, V / 100), f.u, f.v, f.i, f.j);
    f.relief = fShader->ComputeOneSample(f.u, f.v, 0);
    return f;
  }
  RoofShader1* fShader = nullptr;
};

TEST_F(RoofShader1Test, LayoutsMapPointsToTilesLocalCoordinatesAndCentres) {
  struct Case {
    const char* type;
    float U, V;  // pattern point
    float u, v;
    int32 i, j;
    float centreU, centreV;
  };
  // Tiles are 10 units wide, so U = 23 falls in column 2 at u = 0.3, with the centre at 25. In the
  // first gap case the row below is set off by half a tile: column 1 of row -1 spans 15 to 25, so
  // u = 5.1 / 10 = 0.51 and v = (5 + 10) / 10 = 1.5. For Opt5 the root is 0.525, less 0.375 and
  // halved 0.075, so v = 0.575.
  const Case cases[] = {
      {"Opt1", 23, 5, 0.3f, 0.5f, 2, 0, 25, 5},
      // in the gap the tile of the row below shows, v in [r, 2r)
      {"Opt1", 20.1f, 5, 0.51f, 1.5f, 1, -1, 20, -5},
      {"Opt1", 24.95f, 15, 0.495f, 1.5f, 2, 0, 25, 5},
      // the wave A5 sin(-pi u) moves v
      {"Opt3", 23, 5, 0.3f, 0.5f + 0.1f * std::sin(-0.3f * 3.1415927f), 2, 0, 25, 5},
      {"Opt4", 35, 5, 0.5f, 0.5f, 3, 0, 35, 5},
      {"Opt5", 37, 55, 0.7f, 0.5f + 0.5f * (std::sqrt(0.28125f - 0.075f * 0.075f) - 0.375f), 3, 5, 35, 55},
  };
  for (const Case& c : cases) {
    // The table holds plain pointers, while Prepare wants a reference to a five-char array. The
    // cast holds only for strings of exactly four letters plus the terminator.
    Prepare(reinterpret_cast<const char(&)[5]>(*c.type));
    const Found f = At(c.U, c.V);
    SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.U) + ", " + std::to_string(c.V));
    EXPECT_NEAR(f.u, c.u, 1e-4);
    EXPECT_NEAR(f.v, c.v, 1e-4);
    EXPECT_EQ(f.i, c.i);
    EXPECT_EQ(f.j, c.j);
    EXPECT_NEAR(fShader->GetTileCenter().x * 100, c.centreU, 1e-3);
    EXPECT_NEAR(fShader->GetTileCenter().y * 100, c.centreV, 1e-3);
  }
}

TEST_F(RoofShader1Test, RowShiftFollowsPeriodAndShift) {
  struct Case {
    int32 period, shift;
    float s;
  };
  // With a period of 0 the shift counts in hundredths of a tile, so 30 gives 0.3, and 150 gives
  // 0.5. With a positive period it does not: period 4 and shift 1 give 0.5.
  for (const Case& c : {Case{0, 30, 0.3f}, Case{0, 150, 0.5f}, Case{4, 1, 0.5f}, Case{2, 5, 0}, Case{3, 7, 0},
                        Case{1, 50, 0}}) {
    fShader->GetRecord().fPeriod = c.period;
    fShader->GetRecord().fShift = c.shift;
    Prepare("Opt3");
    EXPECT_FLOAT_EQ(fShader->GetRowShift(), c.s) << c.period << " " << c.shift;
  }
}

TEST_F(RoofShader1Test, SlatesSplitEachTileAtOneFractionIntoAnEvenAndAnOddPiece) {
  Prepare("Opt6");
  for (float V : {5.0f, 25.0f, -35.0f}) {
    const float row = std::floor(V / 10);
    // Row offset in tiles, growing with the square of the row. V = 25 is row 2: o = 1.48, so the
    // next whole tile starts at (1 + 1 - 1.48) * 10 = 5.2. Row 0 has o = 0 and starts at 10.
    const float o = static_cast<float>(0.37 * row * row);
    const float tileStart = (std::floor(o) + 1 - o) * 10;  // where the next whole tile begins
    const Found first = At(tileStart + 0.01f, V);
    const float split = fShader->GetSplit();
    EXPECT_EQ(first.i % 2, 0);
    EXPECT_EQ(fShader->GetSlatePiece(), 0);
    // Probes 0.01 units before the tile's far edge. The two pieces of a tile carry neighbouring
    // indices, the even one first, while the split fraction must be the same from either piece.
    const Found second = At(tileStart + 9.99f, V);
    EXPECT_FLOAT_EQ(fShader->GetSplit(), split);
    EXPECT_EQ(second.i, first.i + 1);
    EXPECT_EQ(fShader->GetSlatePiece(), 1);
  }
}

TEST_F(RoofShader1Test, FarSlateRowsStayInTheirTile) {
  Prepare("Opt6");
  // V = 3e8 is row 3e7, whose offset of 0.37 * row * row is about 3.3e14 tiles, far beyond int32.
  // Floats near 3e8 are 32 units apart, so only bounds are checked, not exact coordinates.
  for (float V : {3e8f, -7.7e8f}) {
    const Found f = At(12.5f, V);
    EXPECT_TRUE(std::isfinite(f.u) && std::isfinite(f.v)) << V;
    EXPECT_GE(f.v, 0);
    EXPECT_LT(f.v, 1);
    EXPECT_GE(f.u, 0);
  }
}

TEST_F(RoofShader1Test, LTilesHoldEveryPointOfTheirLatticeInTheUnitSquare) {
  Prepare("Opt2");
  for (float U = -53; U < 60; U += 1.37f)
    for (float V = -41; V < 60; V += 1.53f) {
      const Found f = At(U, V);
      ASSERT_TRUE(f.u >= 0 && f.u <= 1 && f.v >= 0 && f.v <= 1) << U << ", " << V;
      float uL = 0, vL = 0;
      int32 i = 0, j = 0;
      // Turns the point by 45 degrees into the axes OneTest works in. The tile found by the lookup
      // must hold the point there too; its j and i are passed in swapped order.
      const float x = static_cast<float>((V - U) * 0.7071067811865476);
      const float y = static_cast<float>((U + V) * 0.7071067811865476);
      ASSERT_TRUE(OneTest(uL, vL, i, j, x, y, f.j, f.i, 10, 10, 9.5f)) << U << ", " << V;
    }
}

TEST_F(RoofShader1Test, DegenerateLTilesGiveNoRelief) {
  // A gap of 1 and one just short of it must both end without a tile, so the shader cannot rely on
  // an exact match with 1.
  for (float gap : {1.0f, 0.99999f}) {
    fShader->GetRecord().fGap = gap;
    Prepare("Opt2");
    for (float U = -20; U < 20; U += 0.77f) {
      const Found f = At(U, U * 0.3f + 2);
      // No tile found: neither a relief nor another tile's coordinates.
      EXPECT_TRUE(f.u >= 0 && f.u <= 1 && f.v >= 0 && f.v <= 1) << gap << " at " << U << ": " << f.u << ", " << f.v;
      EXPECT_EQ(f.relief, 0) << gap << " at " << U;
    }
  }
}

TEST_F(RoofShader1Test, ReliefStaysInZeroToDepthForEveryLayout) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Variant {
    float amplitude, intensity, jointU;
    int32 period;
    uint8 product;
  };
  // Mixes ordinary values with negative, oversized and NaN ones. Every variant sets all five
  // fields, so nothing carries over from the previous one.
  const Variant variants[] = {{0.5f, 0.15f, 0.05f, 1, 1}, {-0.8f, 3, 0.3f, 4, 0}, {2, 0.9f, 0, 7, 1},
                              {0.5f, nan, nan, 2, 0},     {0.5f, 0.15f, 0.05f, 2000000000, 1}};
  for (const Variant& variant : variants)
    for (const char* type : {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5", "Opt6"}) {
      fShader->GetRecord().fAmplitude = variant.amplitude;
      fShader->GetRecord().fIntensity = variant.intensity;
      fShader->GetRecord().fJointU = variant.jointU;
      fShader->GetRecord().fPeriod = variant.period;
      fShader->GetRecord().fProductProfile = variant.product;
      Prepare(reinterpret_cast<const char(&)[5]>(*type));
      for (float U = -30; U < 30; U += 0.91f)
        for (float V = -30; V < 30; V += 0.87f) {
          const Found f = At(U, V);
          // The check also fails for a NaN relief, since both comparisons are then false.
          ASSERT_TRUE(f.relief >= 0 && f.relief <= fShader->GetDepth()) << type << " at " << U << ", " << V;
        }
    }
}

TEST_F(RoofShader1Test, DegenerateRecordsGiveTheMortarInsteadOfNaN) {
  fShader->GetRecord().fMortar = MakeValueShader(0.25f);
  fShader->GetRecord().fTile = MakeValueShader(0.75f);
  struct Case {
    int32 countU, countV;
    float depth;
    const char* type;
  };
  const Case cases[] = {{0, 0, 0.1f, "Opt1"}, {-3, 5, 0.1f, "Opt6"}, {10, 10, 0, "Opt3"},
                        {10, 10, std::numeric_limits<float>::quiet_NaN(), "Opt4"}, {10, 10, 0.1f, "Xxx1"}};
  for (const Case& c : cases) {
    fShader->GetRecord().fCountU = c.countU;
    fShader->GetRecord().fCountV = c.countV;
    fShader->GetRecord().fDepth = c.depth;
    Prepare(reinterpret_cast<const char(&)[5]>(*c.type));
    ShadingIn in = MakeShadingIn(0.123f, 0.456f);
    in.fUVDerivative1 = TVector2(0.001f, 0);
    in.fUVDerivative2 = TVector2(0, 0.001f);
    float value = -1;
    uint8 fullArea = 0;
    fShader->GetValue(value, fullArea, in);
    EXPECT_TRUE(std::isfinite(value)) << c.type;
    TVector3 vector(9, 9, 9);
    fShader->GetVector(vector, in);
    EXPECT_TRUE(std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z)) << c.type;
    // The negated test also takes in the NaN depth, which depth <= 0 would miss. Cases with bad
    // counts alone are only required to stay finite.
    if (!(c.depth > 0) || std::string(c.type) == "Xxx1") {
      EXPECT_FLOAT_EQ(value, 0.25f) << c.type;
    }
  }
}

// Counts below 1 draw as one tile and a negative gap as no gap: the same lookup and
// relief as the sound record, in every layout.
TEST_F(RoofShader1Test, CountsBelowOneAndNegativeGapsDrawAsTheirFallbacks) {
  struct Case {
    const char* what;
    int32 countU, countV;
    float gap;
    int32 soundCountU, soundCountV;
    float soundGap;
  };
  const Case cases[] = {{"count u 0", 0, 10, 0.1f, 1, 10, 0.1f},
                        {"count v -3", 10, -3, 0.1f, 10, 1, 0.1f},
                        {"both counts 0", 0, 0, 0.1f, 1, 1, 0.1f},
                        {"negative gap", 10, 10, -0.3f, 10, 10, 0}};
  for (const char* type : {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5", "Opt6"})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << type << " " << c.what);
      for (const TVector2 point : {TVector2(13.7f, 22.1f), TVector2(61.3f, 4.9f), TVector2(-37.5f, 88.2f)}) {
        // The sound record is measured first as the reference, then the same shader is prepared
        // again with the odd values. Both passes write all three fields, because the record
        // outlives each pass.
        fShader->GetRecord().fCountU = c.soundCountU;
        fShader->GetRecord().fCountV = c.soundCountV;
        fShader->GetRecord().fGap = c.soundGap;
        Prepare(reinterpret_cast<const char(&)[5]>(*type));
        const Found sound = At(point.x, point.y);
        fShader->GetRecord().fCountU = c.countU;
        fShader->GetRecord().fCountV = c.countV;
        fShader->GetRecord().fGap = c.gap;
        Prepare(reinterpret_cast<const char(&)[5]>(*type));
        const Found found = At(point.x, point.y);
        EXPECT_EQ(found.i, sound.i);
        EXPECT_EQ(found.j, sound.j);
        EXPECT_FLOAT_EQ(found.u, sound.u);
        EXPECT_FLOAT_EQ(found.v, sound.v);
        EXPECT_FLOAT_EQ(found.relief, sound.relief);
      }
    }
}

// A depth that is negative, infinite or NaN gives no relief: the mortar answers the
// value and the vector, whose ridge weight (intensity / depth) is never formed.
TEST_F(RoofShader1Test, ADepthWithoutReliefGivesTheMortarValueAndVector) {
  fShader->GetRecord().fMortar = MakeValueShader(0.25f);
  fShader->GetRecord().fTile = MakeValueShader(0.75f);
  for (const float depth : {-0.1f, 0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    for (const char* type : {"Opt1", "Opt3", "Opt6"}) {
      SCOPED_TRACE(testing::Message() << type << " depth " << depth);
      fShader->GetRecord().fDepth = depth;
      Prepare(reinterpret_cast<const char(&)[5]>(*type));
      EXPECT_EQ(At(13.7f, 22.1f).relief, 0);
      ShadingIn in = MakeShadingIn(0.137f, 0.221f);
      in.fUVDerivative1 = TVector2(0.001f, 0);
      in.fUVDerivative2 = TVector2(0, 0.001f);
      float value = -1;
      uint8 fullArea = 0;
      fShader->GetValue(value, fullArea, in);
      EXPECT_FLOAT_EQ(value, 0.25f);
      // Starts at 9 so that a vector left unwritten cannot pass for the zero result.
      TVector3 vector(9, 9, 9);
      fShader->GetVector(vector, in);
      EXPECT_TRUE(vector.x == 0 && vector.y == 0 && vector.z == 0) << vector.x << " " << vector.y << " " << vector.z;
    }
}

TEST_F(RoofShader1Test, ARidgePeriodBeyondItsBoundIsDrawnAtTheBound) {
  fShader->GetRecord().fPeriod = kMaxRoofPeriod;
  Prepare("Opt3");
  const Found bounded = At(13.7f, 22.1f);
  fShader->GetRecord().fPeriod = 2000000000;
  Prepare("Opt3");
  const Found beyond = At(13.7f, 22.1f);
  EXPECT_EQ(beyond.u, bounded.u);
  EXPECT_EQ(beyond.relief, bounded.relief);
}

TEST_F(RoofShader1Test, ComparesEveryFieldTheSeedIncludedAndTakesSeedEvents) {
  RoofShader1* other = new RoofShader1();
  other->GetRecord().fTint = fShader->GetRecord().fTint;
  EXPECT_TRUE(fShader->IsEqualTo(other));
  ButtonResponder* seed = new ButtonResponder(MakeFourCC("SEED"));
  EXPECT_EQ(other->HandleEvent(0, seed, nullptr), MC_S_OK);
  EXPECT_NE(other->GetRecord().fSeed, 23459023);
  EXPECT_FALSE(fShader->IsEqualTo(other));  // the seed moves the slate splits
  // The seed is put back and equality checked again, so the next difference can come from the
  // shift alone.
  other->GetRecord().fSeed = fShader->GetRecord().fSeed;
  EXPECT_TRUE(fShader->IsEqualTo(other));
  other->GetRecord().fShift = 1;
  EXPECT_FALSE(fShader->IsEqualTo(other));
  EXPECT_EQ(fShader->GetParamsBufferSize(), 120);
  EXPECT_EQ(fShader->GetImplementedOutput(), 14u);
  seed->Release();
  other->Release();
}

TEST_F(RoofShader1Test, CompanionShadesCompletelyWithItsRelief) {
  GlobalRoofShader1* companion = new GlobalRoofShader1();
  EXPECT_EQ(companion->GetImplementedOutput(), 16u);
  for (const char* type : {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5", "Opt6"}) {
    companion->GetRecord().fRoofType = MakeFourCC(reinterpret_cast<const char(&)[5]>(*type));
    // PreProcess is not called here, so DoShade has to cope with each new layout after the change
    // notice alone.
    companion->ExtensionDataChanged();
    ShadingIn in = MakeShadingIn(0.2345f, 0.3456f);
    in.fUVDerivative1 = TVector2(0.002f, 0);
    in.fUVDerivative2 = TVector2(0, 0.002f);
    ShadingOut out;
    EXPECT_EQ(companion->DoShade(out, in), MC_S_OK);
    EXPECT_TRUE(std::isfinite(out.fNormal.x) && std::isfinite(out.fColor.red)) << type;
  }
  companion->Release();
}

}  // namespace
