#include "shaders/engines/Engine2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "shaders/components/PMapGridShader2.h"
#include "shaders/components/PMapTilingShader2.h"

namespace {

// The default record: 20 pieces of two lengths (6.667 and 3.333 pattern units, period
// L = 10) per 100 units, 20 rows of H = 5, joints 0.05 row heights with ratio 0.5,
// depth 0.1 / 20; a tint connected so that tile centres are computed.
class Engine2Test : public BoundHostTest {
 protected:
  void Prepare(const char (&layout)[5]) {
    fRecord.fLayout = MakeFourCC(layout);
    fRecord.fTint = fTint;
    fRecord.fPlacement.Get2DTransform(fEngine.Placement());
    fEngine.PreProcess(fRecord);
  }
  struct Found {
    float u = -7, v = -7;
    int32 i = -7, j = -7;
    uint8 piece = 7;
    float relief = 0;
  };
  // The lookup and relief at a pattern point (UV x 100).
  Found At(Engine2& engine, float x, float y) {
    Found found;
    engine.GetLocalUVCoordinates(TVector2(x / 100, y / 100), found.u, found.v, found.i, found.j, found.piece);
    found.relief = engine.ComputeOneSample(found.u, found.v, 0);
    return found;
  }
  Found At(float x, float y) { return At(fEngine, x, y); }

  TMCCountedPtr<IShParameterComponent> fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  PMapTilingShader2 fRecord;
  Engine2 fEngine;
};

struct RowCase {
  const char* layout;
  float x, y;  // pattern point
  float u, v;
  int32 i, j;
  int piece;  // 7: not written
  int firstPiece;
  float centreX, centreY;  // pattern units
  float relief;            // in units of D
};

TEST_F(Engine2Test, RowLayoutsFindPieceCoordinatesCentreAndRelief) {
  const RowCase cases[] = {
      // two lengths, stagger 0.5
      {"Opt7", 2, 1, 0.4f, 0.2f, 0, 0, 7, 1, 3.33333f, 2.5f, 1},
      {"Opt7", 8, 1, 0.26667f, 0.2f, 1, 0, 0, 0, 8.33333f, 2.5f, 1},
      {"Opt7", 2, 6, 0.06667f, 0.2f, 1, 1, 0, 0, 3.33333f, 7.5f, 1},
      {"Opt7", -12, 1, 0.26667f, 0.2f, -3, 0, 0, 0, -11.66667f, 2.5f, 1},  // centre inside the piece
      {"Opt7", 2, 0.1875f, 0.4f, 0.0375f, 0, 0, 7, 1, 3.33333f, 2.5f, 0.5f},  // half way up the flank
      {"Opt7", 2, 0.05f, 0.4f, 0.01f, 0, 0, 7, 1, 3.33333f, 2.5f, 0},         // joint bottom
      // herringbone: odd columns slant the other way, one row on
      {"Opt8", 2, 1, 0.4f, 0.6f, 0, 0, 7, -1, 2.5f, 2.5f, 1},
      {"Opt8", 7, 1, 0.4f, 0.8f, 1, -1, 7, -1, 7.5f, -2.5f, 1},
      {"Opt9", 7, 1, 0.4f, 0.6f, 1, 1, 7, -1, 7.5f, 7.5f, 1},
      // waisted pieces: centre, and a point above the waist that belongs to the row above
      {"Op10", 2.5f, 2.5f, 0, 0, 0, 0, 7, -1, 2.5f, 2.5f, 1},
      {"Op10", 2.5f, 4.5f, -0.5f, -0.6f, 1, 1, 7, -1, 5, 7.5f, 0},
      // long piece, then a crosswise square turned across the rows
      {"Op11", 10, 1, 5, 0.5f, 0, 0, 0, 1, 20, 1, 1},
      {"Op11", 51, 1, 5.5f, 0.5f, 1, -5, 1, 0, 260, -9, 1},
  };
  for (const RowCase& c : cases) {
    Prepare(reinterpret_cast<const char(&)[5]>(*c.layout));
    const Found found = At(c.x, c.y);
    const std::string where = std::string(c.layout) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y);
    EXPECT_NEAR(found.u, c.u, 1e-4) << where;
    EXPECT_NEAR(found.v, c.v, 1e-4) << where;
    EXPECT_EQ(found.i, c.i) << where;
    EXPECT_EQ(found.j, c.j) << where;
    EXPECT_EQ(found.piece, c.piece) << where;
    if (c.firstPiece >= 0) {
      EXPECT_EQ(fEngine.GetFirstPiece(), c.firstPiece) << where;
    }
    EXPECT_NEAR(fEngine.GetTileCenter().x * 100, c.centreX, 1e-3) << where;
    EXPECT_NEAR(fEngine.GetTileCenter().y * 100, c.centreY, 1e-3) << where;
    EXPECT_NEAR(found.relief, c.relief * 0.005f, 1e-6) << where;
  }
}

TEST_F(Engine2Test, PointedAndStraightPiecesOfTheHalfOffsetRows) {
  // Waist 0: straight-sided bricks, the joint along the row at half a row height.
  fRecord.fWaist = 0;
  Prepare("Op10");
  EXPECT_EQ(At(2.5f, 4.95f).relief, 0);
  EXPECT_NEAR(At(2.5f, 2.5f).relief, 0.005f, 1e-7);
  // Flat length 1 or more: no side lines.
  fRecord.fFlatLength = 2;
  fRecord.fWaist = -0.5f;
  Prepare("Op10");
  EXPECT_NEAR(At(2.5f, 2.5f).relief, 0.005f, 1e-7);
  // Pointed ends (waist 0.5): the centre is deep inside, the point beyond the tip is
  // the neighbouring row's.
  fRecord.fWaist = 0.5f;
  fRecord.fFlatLength = 0.5f;
  Prepare("Op10");
  EXPECT_NEAR(At(2.5f, 2.5f).relief, 0.005f, 1e-7);
  const Found tip = At(4.9f, 4.9f);
  EXPECT_EQ(tip.j, 1);
}

TEST_F(Engine2Test, TextureCoordinatesKeepOrStretchTheProportionsAndShiftPerTile) {
  Prepare("Opt7");
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(0.4f, 11), 0.4f + 24);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(0.2f, -10), 0.2f - 12);
  fRecord.fFirstTexture = 0;
  fRecord.fOffset = 0;
  Prepare("Opt7");
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(0.4f, 11), 0.2f);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(0.2f, -10), 0.2f);
}

TEST_F(Engine2Test, NoiseRowsTakeStaggerAndSplitsFromTheSeed) {
  fRecord.fSeed = 4711;
  Prepare("Op12");
  TNoiseBase noise;
  noise.fSeed = 4711;
  noise.fBuilt = 0;
  EXPECT_EQ(fEngine.GetStagger(), noise.GetValueLinear2D(TVector2(0.5f, 0.5f)));
  const Found first = At(23, 13);
  const float split = fEngine.GetSplit();
  const float row = 2, shifted = 23.0f / 10 + row * row * fEngine.GetStagger();
  EXPECT_EQ(split, noise.GetValueLinear2D(TVector2(std::floor(shifted) * 0.432f, row * 0.371f)) * 0.5f + 0.5f);

  Engine2 again;
  fRecord.fPlacement.Get2DTransform(again.Placement());
  again.PreProcess(fRecord);
  again.PreProcess(fRecord);
  const Found second = At(again, 23, 13);
  EXPECT_EQ(second.u, first.u);
  EXPECT_EQ(second.i, first.i);
  EXPECT_EQ(second.relief, first.relief);
  EXPECT_EQ(again.GetSplit(), split);
}

TEST_F(Engine2Test, UnknownLayoutWritesNothingAndHasNoRelief) {
  Prepare("Op13");
  const Found found = At(3, 3);
  EXPECT_EQ(found.u, -7);
  EXPECT_EQ(found.i, -7);
  EXPECT_EQ(found.piece, 7);
  EXPECT_EQ(fEngine.ComputeOneSample(0.5f, 0.5f, 0), 0);
  EXPECT_EQ(fEngine.GetLocalTileU(0.5f, 3), 0);
}

TEST_F(Engine2Test, GridRecordClearsTheTextureFlags) {
  PMapGridShader2 grid;
  grid.fLayout = MakeFourCC("Opt9");
  grid.fPlacement.Get2DTransform(fEngine.Placement());
  fEngine.PreProcess(grid);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(0.4f, 11), 0.4f * 1);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(0.4f, 11), 0.4f);
  EXPECT_FLOAT_EQ(fEngine.GetDepth(), 0.1f / 20);
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST_F(Engine2Test, DegenerateRecordsAreSettledAtPreparation) {
  struct Case {
    const char* what;
    void (*spoil)(PMapTilingShader2&);
  };
  const Case cases[] = {
      {"count 0", [](PMapTilingShader2& r) { r.fCount1 = r.fCount2 = 0; }},
      {"ratio -1", [](PMapTilingShader2& r) { r.fLengthRatio = -1; }},
      {"unit length 0", [](PMapTilingShader2& r) { r.fUnitLength = 0; }},
      {"NaN widths", [](PMapTilingShader2& r) { r.fJointWidthA = r.fJointWidthB = nan; }},
      {"NaN shape", [](PMapTilingShader2& r) { r.fSlant = r.fWaist = r.fFlatLength = r.fStagger = nan; }},
      {"NaN depth", [](PMapTilingShader2& r) { r.fDepth = nan; }},
  };
  for (const Case& c : cases)
    for (const char* layout : {"Opt7", "Opt8", "Opt9", "Op10", "Op11", "Op12"}) {
      fRecord = PMapTilingShader2();
      c.spoil(fRecord);
      Prepare(reinterpret_cast<const char(&)[5]>(*layout));
      for (float x : {-31.0f, 0.3f, 7.7f, 55.5f}) {
        const Found found = At(x, x * 0.7f + 1);
        EXPECT_TRUE(std::isfinite(found.u) && std::isfinite(found.v)) << c.what << " " << layout;
        EXPECT_TRUE(found.relief >= 0 && found.relief <= fEngine.GetDepth()) << c.what << " " << layout;
        EXPECT_TRUE(std::isfinite(fEngine.GetTileCenter().x)) << c.what << " " << layout;
      }
    }
}

TEST_F(Engine2Test, JointWidthsAndRatioAreClamped) {
  // A NaN or negative width is no joint: full relief right at the joint line.
  fRecord.fJointWidthA = fRecord.fJointWidthB = -0.2f;
  Prepare("Opt7");
  EXPECT_NEAR(At(2, 0.01f).relief, 0.005f, 1e-7);
  // A ratio above 1 acts as 1: a step at the joint's width (0.05 row heights).
  fRecord = PMapTilingShader2();
  fRecord.fJointRatio = 3;
  Prepare("Opt7");
  EXPECT_NEAR(At(2, 0.35f).relief, 0.005f, 1e-7);
  EXPECT_EQ(At(2, 0.2f).relief, 0);
  // Overlapping opposite joints leave the joint bottom, not a negative relief.
  fRecord = PMapTilingShader2();
  fRecord.fJointWidthA = 0.9f;
  Prepare("Opt7");
  for (float x = 6.7f; x < 10; x += 0.3f) EXPECT_GE(At(x, 2.5f).relief, 0) << x;
}

TEST_F(Engine2Test, UnknownSlopeCodeIsTheFlatStartWhateverCameBefore) {
  fRecord.fSlope1 = fRecord.fSlope2 = MakeFourCC("Opt3");
  Prepare("Opt7");
  fRecord.fSlope1 = fRecord.fSlope2 = MakeFourCC("Bad!");
  Prepare("Opt7");
  Engine2 fresh;
  fRecord.fPlacement.Get2DTransform(fresh.Placement());
  fRecord.fSlope1 = fRecord.fSlope2 = MakeFourCC("Opt1");
  fresh.PreProcess(fRecord);
  EXPECT_EQ(At(2, 0.15f).relief, At(fresh, 2, 0.15f).relief);
  EXPECT_NEAR(At(fresh, 2, 0.15f).relief, 0.104f * 0.005f, 1e-6);
}

}  // namespace
