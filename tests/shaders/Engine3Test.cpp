/*
 * Checks how a brick pattern engine turns a pattern point into local brick coordinates, indices,
 * orientation, brick centre and joint relief. Each test edits a shared tiling record, has the
 * fixture prepare the engine from it, then looks up points and compares the results. A lookup must
 * come before any read of orientation, brick centre or texture coordinates, because these follow
 * the brick found last. The later tests feed unknown codes, degenerate numbers and wavy joints,
 * and check ranges rather than exact values.
 */
#include "shaders/engines/Engine3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "shaders/components/PMapGridShader3.h"
#include "shaders/components/PMapTilingShader3.h"

namespace {

// The default record (10 bricks: S = 10 pattern units, Hh = 5, joints q = 0.0125 brick
// lengths with ratio 0.5, depth 0.1 / 10) with straight joints unless a case says
// otherwise; a tint connected so that brick centres are computed.
class Engine3Test : public BoundHostTest {
 protected:
  // Record changes reach the engine only through this call, so tests set their fields first. The
  // parameter type accepts a literal of exactly four characters plus its terminator. The default
  // wave gives both frequencies as 0, hence straight joints.
  void Prepare(const char (&layout)[5], const char (&wave)[5] = "Opt1") {
    fRecord.fLayout = MakeFourCC(layout);
    fRecord.fWave = MakeFourCC(wave);
    fRecord.fTint = fTint;
    fRecord.fPlacement.Get2DTransform(fEngine.Placement());
    fEngine.PreProcess(fRecord);
  }
  // The odd starting values mark outputs that the lookup did not write; the unknown layout test
  // relies on them.
  struct Found {
    float u = -7, v = -7;
    int32 i = -7, j = -7;
    uint8 piece = 7;
    float relief = 0;
  };
  // The lookup and relief at a pattern point (UV x 100).
  Found At(float x, float y) {
    Found found;
    fEngine.GetLocalUVCoordinates(TVector2(x / 100, y / 100), found.u, found.v, found.i, found.j, found.piece);
    found.relief = fEngine.ComputeOneSample(found.u, found.v, 0);
    return found;
  }

  TMCCountedPtr<IShParameterComponent> fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  PMapTilingShader3 fRecord;
  Engine3 fEngine;
};

TEST_F(Engine3Test, BondsFindBrickCoordinatesOrientationCentreAndRelief) {
  struct Case {
    const char* layout;
    float x, y;  // pattern point
    float u, v;
    int32 i, j;
    int piece, orientation;
    float centreX, centreY;  // pattern units
  };
  // Local coordinates are in brick lengths, so u runs over 0 to 1 and v over 0 to 0.5. In Opt3 at
  // (3, 6) the second course starts at x = -5, giving u = (3 + 5) / 10 = 0.8 and v = (6 - 5) / 10
  // = 0.1. For the standing brick of Opt2 at (13, 2) the axes swap and one is mirrored: u = 2 / 10
  // = 0.2 and v = (15 - 13) / 10 = 0.2.
  const Case cases[] = {
      // running bond: each course half a brick further on
      {"Opt3", 3, 1, 0.3f, 0.1f, 0, 0, 0, 0, 5, 2.5f},
      {"Opt3", 3, 6, 0.8f, 0.1f, 0, 1, 0, 0, 0, 7.5f},
      {"Opt3", 12, 6, 0.7f, 0.1f, 1, 1, 0, 0, 10, 7.5f},
      // standing columns: an even brick lies, an odd one stands in a mirrored frame
      {"Opt1", 3, 1, 0.3f, 0.1f, 0, 0, 0, 0, 5, 2.5f},
      {"Opt1", 12, 1, 0.1f, 0.3f, 1, 1, 1, 1, 10, 7.5f},
      // basket weave: cell (0, 0) two lying bricks, cell (1, 0) two standing ones
      {"Opt2", 3, 2, 0.3f, 0.2f, 0, 0, 0, 0, 5, 2.5f},
      {"Opt2", 3, 7, 0.3f, 0.2f, 0, 1, 0, 0, 5, 7.5f},
      {"Opt2", 13, 2, 0.2f, 0.2f, 1, 0, 1, 1, 12.5f, 5},
      {"Opt2", 17, 2, 0.2f, 0.3f, 2, 0, 1, 1, 17.5f, 5},
  };
  for (const Case& c : cases) {
    // The cast turns the pointer back into the array reference Prepare takes, which holds only
    // while every code in the table has exactly four characters.
    Prepare(reinterpret_cast<const char(&)[5]>(*c.layout));
    const Found f = At(c.x, c.y);
    SCOPED_TRACE(std::string(c.layout) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_NEAR(f.u, c.u, 1e-5);
    EXPECT_NEAR(f.v, c.v, 1e-5);
    EXPECT_EQ(f.i, c.i);
    EXPECT_EQ(f.j, c.j);
    EXPECT_EQ(f.piece, c.piece);
    EXPECT_EQ(fEngine.GetOrientation(), c.orientation);
    EXPECT_NEAR(fEngine.GetTileCenter().x * 100, c.centreX, 1e-4);
    EXPECT_NEAR(fEngine.GetTileCenter().y * 100, c.centreY, 1e-4);
    EXPECT_FLOAT_EQ(f.relief, fEngine.GetDepth());  // each point lies inside its brick
  }
}

TEST_F(Engine3Test, ReliefIsZeroOnJointCentreLinesAndFullInsideBricks) {
  Prepare("Opt3");
  EXPECT_FLOAT_EQ(fEngine.GetDepth(), 0.01f);
  EXPECT_EQ(fEngine.ComputeOneSample(0.3f, 0, 0), 0);
  EXPECT_EQ(fEngine.ComputeOneSample(0.3f, 0.5f, 0), 0);
  EXPECT_EQ(fEngine.ComputeOneSample(0, 0.2f, 0), 0);
  EXPECT_EQ(fEngine.ComputeOneSample(1, 0.2f, 0), 0);
  EXPECT_FLOAT_EQ(fEngine.ComputeOneSample(0.5f, 0.25f, 0), 0.01f);
  // On a joint's flank, between its bottom and the brick face.
  const float flank = fEngine.ComputeOneSample(0.5f, 0.01f, 0);
  // With q = 0.0125 and ratio 0.5 the flank spans 0.00625 to 0.0125 from the joint line, so v =
  // 0.01 falls on it.
  EXPECT_GT(flank, 0);
  EXPECT_LT(flank, 0.01f);
}

TEST_F(Engine3Test, WaveCodesChooseTheFrequenciesAndAnUnknownCodeKeepsThem) {
  struct Case {
    const char* wave;
    float f0, f1;
  };
  // The order matters, since one engine serves all rows: the unknown Opt9 must first keep the
  // values of Opt3 and later the zeros of Opt1.
  const Case cases[] = {{"Opt2", 6.2831855f, 12.566371f}, {"Opt3", 12.566371f, 25.132742f}, {"Opt9", 12.566371f, 25.132742f},
                        {"Opt1", 0, 0}, {"Opt9", 0, 0}};
  for (const Case& c : cases) {
    Prepare("Opt3", reinterpret_cast<const char(&)[5]>(*c.wave));
    EXPECT_EQ(fEngine.GetFrequency0(), c.f0) << c.wave;
    EXPECT_EQ(fEngine.GetFrequency1(), c.f1) << c.wave;
  }
}

TEST_F(Engine3Test, TextureCoordinatesDoubleAcrossTheBrickWithoutTheFirstTextureFlag) {
  fRecord.fFirstTexture = 0;
  fRecord.fOffset = 0;
  Prepare("Opt2");
  Found lying = At(3, 2);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(lying.u, lying.i), 0.3f);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(lying.v, lying.j), 0.4f);
  // The lying brick has to be checked before this lookup, which switches the engine to a standing
  // brick. The doubling then moves from v to u: 0.2 becomes 0.4 while v stays 0.2.
  Found standing = At(13, 2);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(standing.u, standing.i), 0.4f);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(standing.v, standing.j), 0.2f);
  fRecord.fOffset = 1;
  Prepare("Opt2");
  standing = At(13, 2);  // i = 1, j = 0
  // The shift is added after the doubling: 0.2 * 2 + 12 = 12.4.
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(standing.u, standing.i), 12.4f);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(standing.v, -10), -12 + 0.2f);
}

TEST_F(Engine3Test, UnknownLayoutLeavesTheCallersValuesAndGivesNoRelief) {
  Prepare("Opt7");
  const Found f = At(3, 1);
  EXPECT_EQ(f.u, -7);
  EXPECT_EQ(f.i, -7);
  EXPECT_EQ(f.piece, 7);
  // The same local point gives full relief under Opt3, so the zero here comes from the layout
  // code.
  EXPECT_EQ(fEngine.ComputeOneSample(0.5f, 0.25f, 0), 0);
}

TEST_F(Engine3Test, DegenerateRecordsGiveFiniteCoordinatesAndRelief) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    int32 count;
    float amplitude, joint, depth;
  };
  // Each row overwrites all four fields, so nothing carries over from the row before.
  const Case cases[] = {{0, 0.05f, 0.05f, 0.1f}, {-5, nan, nan, nan}, {1, inf, -1, inf}, {10, 0.05f, 9, 0.1f}};
  for (const Case& c : cases) {
    fRecord.fCount = c.count;
    fRecord.fAmplitude = c.amplitude;
    fRecord.fJointWidth = c.joint;
    fRecord.fDepth = c.depth;
    for (const char* layout : {"Opt1", "Opt2", "Opt3"}) {
      // A wavy code is used so that the bad amplitudes meet nonzero frequencies.
      Prepare(reinterpret_cast<const char(&)[5]>(*layout), "Opt2");
      for (float x : {0.0f, 3.3f, 51.7f, -77.1f}) {
        const Found f = At(x, x * 0.7f + 1);
        EXPECT_TRUE(std::isfinite(f.u) && std::isfinite(f.v)) << layout << " " << c.count;
        // Comparisons with NaN are false, so this also fails if the relief or the prepared depth
        // is NaN.
        EXPECT_TRUE(f.relief >= 0 && f.relief <= fEngine.GetDepth()) << layout << " " << c.count;
        EXPECT_TRUE(std::isfinite(fEngine.GetTileCenter().x)) << layout;
      }
    }
  }
}

// Wavy joints keep every local coordinate inside a brick and the relief in [0, D].
TEST_F(Engine3Test, WavyBondsKeepLocalCoordinatesInTheBrickAndReliefInRange) {
  for (const char* wave : {"Opt2", "Opt3"})
    for (const char* layout : {"Opt1", "Opt2", "Opt3"}) {
      Prepare(reinterpret_cast<const char(&)[5]>(*layout), reinterpret_cast<const char(&)[5]>(*wave));
      for (float x = -20; x < 40; x += 0.37f)
        for (float y = -20; y < 40; y += 0.41f) {
          const Found f = At(x, y);
          // The bounds are the brick's 1 by 0.5 extent plus a margin of 0.1 on each side for the
          // waves. ASSERT ends the test at the first bad point instead of reporting thousands.
          ASSERT_TRUE(f.u >= -0.1f && f.u <= 1.1f && f.v >= -0.1f && f.v <= 0.6f)
              << layout << " " << wave << " at " << x << ", " << y << ": " << f.u << ", " << f.v;
          ASSERT_TRUE(f.relief >= 0 && f.relief <= fEngine.GetDepth());
        }
    }
}

}  // namespace
