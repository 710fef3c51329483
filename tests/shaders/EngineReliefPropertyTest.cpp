// Every layout of every engine keeps its relief in [0, depth / count] for random points
// and random (also degenerate) parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ShaderTestSupport.h"
#include "shaders/components/PMapTilingShader1.h"
#include "shaders/components/PMapTilingShader2.h"
#include "shaders/components/PMapTilingShader4.h"
#include "shaders/engines/Engine1.h"
#include "shaders/engines/Engine2.h"
#include "shaders/engines/Engine4.h"
#include "shaders/engines/FloorToInt.h"

namespace {

// Googletest builds a new fixture for each test, so every test starts the generator from the same
// seed whatever ran before it. Within a test, an added or removed draw shifts all later parameters
// and points.
class EngineReliefPropertyTest : public BoundHostTest {
 protected:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(fRandom); }
  // Adds 0 to 3 to the code, which changes its last character: "Opt1" + 2 is "Opt3". This relies
  // on MakeFourCC keeping the last character in the lowest byte.
  uint32 Slope() { return MakeFourCC("Opt1") + static_cast<uint32>(std::uniform_int_distribution<int>(0, 3)(fRandom)); }
  // C++ leaves open which argument is evaluated first, so which draw becomes x may differ between
  // compilers.
  TVector2 Point() { return TVector2(Uniform(-3, 3), Uniform(-3, 3)); }
  std::mt19937 fRandom{20261219};
};

TEST_F(EngineReliefPropertyTest, RowLayoutsStayWithinTheDepth) {
  for (const char* layout : {"Opt7", "Opt8", "Opt9", "Op10", "Op11", "Op12"})
    for (int round = 0; round < 40; ++round) {
      PMapTilingShader2 record;
      record.fLayout = MakeFourCC(reinterpret_cast<const char(&)[5]>(*layout));
      // Yields 0 to 29, so a count of zero is among the inputs and PreProcess has to cope with it.
      record.fCount1 = FloorToInt(Uniform(0, 30));
      record.fCount2 = FloorToInt(Uniform(0, 30));
      record.fLengthRatio = Uniform(-1, 3);
      record.fStagger = Uniform(-1, 1);
      record.fSlant = Uniform(-1, 1);
      record.fWaist = Uniform(-1, 1);
      record.fFlatLength = Uniform(0, 2);
      record.fUnitLength = Uniform(0, 1);
      // Joint widths may be negative or take up most of a tile, and the ratio below may leave [0,
      // 1]; the relief must keep its bounds all the same.
      record.fJointWidthA = Uniform(-0.1f, 0.8f);
      record.fJointWidthB = Uniform(-0.1f, 0.8f);
      record.fJointRatio = Uniform(-0.5f, 1.5f);
      record.fSlope1 = Slope();
      record.fSlope2 = Slope();
      // Alternates, so each layout gets 20 rounds with the flag off and 20 with it on.
      record.fProduct = round % 2;
      // A new engine per round, so a failure depends on this round's record alone and not on an
      // earlier one.
      Engine2 engine;
      record.fPlacement.Get2DTransform(engine.Placement());
      engine.PreProcess(record);
      for (int k = 0; k < 50; ++k) {
        float u = 0, v = 0;
        int32 i = 0, j = 0;
        uint8 piece = 0;
        engine.GetLocalUVCoordinates(Point(), u, v, i, j, piece);
        const float relief = engine.ComputeOneSample(u, v, 0);
        // Both comparisons are false for NaN, so a NaN relief fails here too. Testing for relief <
        // 0 or relief > depth instead would let it through. The assertion ends the test at the
        // first bad point, with layout and round to find it again.
        ASSERT_TRUE(relief >= 0 && relief <= engine.GetDepth()) << layout << " round " << round << ": " << relief;
      }
    }
}

TEST_F(EngineReliefPropertyTest, CellLayoutsStayWithinTheDepth) {
  for (const char* layout : {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5"})
    for (int round = 0; round < 20; ++round) {
      PMapTilingShader4 record;
      record.fLayout = MakeFourCC(reinterpret_cast<const char(&)[5]>(*layout));
      // Twenty different cell patterns per layout, seed 0 included.
      record.fSeed = round;
      record.fCount = FloorToInt(Uniform(0, 20));
      // Covers both signs, since the sign decides which axis is stretched.
      record.fStretch = Uniform(-1, 1);
      record.fJointWidth = Uniform(-0.1f, 0.5f);
      record.fJointRatio = Uniform(-0.5f, 1.5f);
      record.fSlope1 = Slope();
      record.fSlope2 = Slope();
      Engine4 engine;
      record.fPlacement.Get2DTransform(engine.Placement());
      engine.PreProcess(record);
      for (int k = 0; k < 30; ++k) {
        float u = 0, v = 0;
        int32 i = 0, j = 0;
        engine.GetLocalUVCoordinates(Point(), u, v, i, j);
        // Takes the sample at the cell coordinates the lookup just gave, not at the UV point
        // itself.
        const float relief = engine.ComputeOneSample(u, v, 0);
        ASSERT_TRUE(relief >= 0 && relief <= engine.GetDepth()) << layout << " round " << round << ": " << relief;
      }
    }
}

TEST_F(EngineReliefPropertyTest, LatticeLayoutsStayWithinTheDepth) {
  for (int layout = 1; layout <= 20; ++layout)
    for (int round = 0; round < 40; ++round) {
      PMapTilingShader1 record;
      record.fLayout = layout < 10 ? MakeFourCC("Opt0") + static_cast<uint32>(layout)
                                   : MakeFourCC("Op10") + static_cast<uint32>(layout - 10);
      // Unlike the two tests above, this one keeps to ordinary ranges: the count is 1 to 19 and
      // never 0, the joint is never negative and the ratio stays within [0, 1].
      record.fCount = FloorToInt(Uniform(1, 20));
      record.fShape = Uniform(0, 1);
      record.fJointWidth = Uniform(0, 0.2f);
      record.fJointRatio = Uniform(0, 1);
      record.fSlope1 = Slope();
      record.fSlope2 = Slope();
      record.fProduct = round % 2;
      Engine1 engine;
      record.fPlacement.Get2DTransform(engine.Placement());
      engine.PreProcess(record);
      for (int k = 0; k < 50; ++k) {
        float u = 0, v = 0;
        int32 i = 0, j = 0;
        engine.GetLocalUVCoordinates(Point(), u, v, i, j);
        const float relief = engine.ComputeOneSample(u, v, 0);
        // The bound is the engine's own depth after PreProcess, so it follows the count drawn for
        // this round.
        ASSERT_TRUE(relief >= 0 && relief <= engine.GetDepth()) << "layout " << layout << " round " << round;
      }
    }
}

}  // namespace
