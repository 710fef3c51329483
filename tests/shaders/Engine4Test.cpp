/*
 * Checks the cell engine against values worked out by hand and against a second, independent cell
 * search with the same seed. Prepare loads a record into the shared engine, and each test then
 * samples it and reads back the relief, nearest cell and tile centre. Those last two are state
 * inside the engine, overwritten by the next sample or tile lookup, so they must be read straight
 * after the call they belong to.
 */
#include "shaders/engines/Engine4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShaderTestSupport.h"
#include "shaders/components/PMapGridShader4.h"
#include "shaders/components/PMapTilingShader4.h"

namespace {

// The default record: cells of 10 pattern units (count 10), seed 12345, joint 0.05
// with ratio 0.5, depth 0.1 / 10; a tint connected so that tile centres are computed.
class Engine4Test : public BoundHostTest {
 protected:
  // Loads the shared engine again from fRecord, keeping any field a test has changed by hand. The
  // placement goes into the engine before PreProcess, as for every engine here.
  void Prepare(const char (&layout)[5], float stretch = 0) {
    fRecord.fLayout = MakeFourCC(layout);
    fRecord.fStretch = stretch;
    fRecord.fTint = fTint;
    fRecord.fPlacement.Get2DTransform(fEngine.Placement());
    fEngine.PreProcess(fRecord);
  }
  TMCCountedPtr<IShParameterComponent> fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
  PMapTilingShader4 fRecord;
  Engine4 fEngine;
};

TEST_F(Engine4Test, LayoutsChooseTheMetricAndTheStretch) {
  struct Case {
    const char* layout;
    float stretch;
    int32 metric;
    float sx, sy;
  };
  // A positive stretch acts on x and a negative one on y: 0.5 under "Opt1" gives (10, 1), -0.5
  // under "Opt2" gives (1, 10). "Opt4" has 0.5 on y even without stretch.
  const Case cases[] = {
      {"Opt1", 0, 0, 1, 1},     {"Opt1", 0.5f, 0, 10, 1},   {"Opt2", -0.5f, 5, 1, 10},
      {"Opt3", 0.5f, 12, 5, 1}, {"Opt4", 0, 10, 1, 0.5f},   {"Opt5", -1, 8, 1, 50},
      {"Op99", 0.5f, 0, 10, 1},  // an unknown code takes the metric and stretch of "Opt1"
  };
  for (const Case& c : cases) {
    // The engine is reused, so each case starts from "Opt4" with stretch 0.7; a metric or stretch
    // that PreProcess failed to replace would show up here.
    Prepare("Opt4", 0.7f);
    // MakeFourCC takes an array of five characters, so the pointer is viewed as one. This holds
    // only for codes of exactly four characters plus the terminator.
    Prepare(reinterpret_cast<const char(&)[5]>(*c.layout), c.stretch);
    EXPECT_EQ(fEngine.GetMetric(), c.metric) << c.layout;
    EXPECT_FLOAT_EQ(fEngine.GetStretchX(), c.sx) << c.layout;
    EXPECT_FLOAT_EQ(fEngine.GetStretchY(), c.sy) << c.layout;
  }
}

TEST_F(Engine4Test, LookupGivesThePointInCellsAndLeavesTheIndices) {
  Prepare("Opt1");
  float u = 0, v = 0;
  // Arbitrary non-zero values, so that a write of 0 to either index would be noticed.
  int32 i = 17, j = -4;
  fEngine.GetLocalUVCoordinates(TVector2(0.35f, 0.72f), u, v, i, j);
  // One UV unit is 100 pattern units and a cell is 10, so 0.35 becomes 35 / 10 = 3.5 cells.
  EXPECT_NEAR(u, 3.5f, 1e-5);
  EXPECT_NEAR(v, 7.2f, 1e-5);
  EXPECT_EQ(i, 17);
  EXPECT_EQ(j, -4);
}

TEST_F(Engine4Test, ReliefIsTheProfileOfTheGapBetweenTheNearestTwo) {
  for (const char* layout : {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5"}) {
    Prepare(reinterpret_cast<const char(&)[5]>(*layout), 0.2f);
    TVoronoiBase cells;
    cells.SetSeed(fRecord.fSeed);
    // Walks a slanted line through positive and negative cells, from (-3, 2.9) to about (2.92,
    // -0.65).
    for (float u = -3; u < 3; u += 0.37f) {
      const float v = 1.1f - u * 0.6f;
      const float relief = fEngine.ComputeOneSample(u, v, 0);
      float F1 = 0, F2 = 0;
      uint32 id1 = 0, id2 = 0;
      TVector2 nearest;
      cells.GetF1AndF2(u, v, fEngine.GetStretchX(), fEngine.GetStretchY(), fEngine.GetMetric(), F1, F2, id1, id2,
                       nearest);
      // With joint 0.05 and ratio 0.5 the floor of the joint reaches to a gap of 0.05 * 0.5 =
      // 0.025, and full height 0.1 / 10 = 0.01 starts at 0.05. On the slope between them only the
      // bounds below are checked.
      const float d = std::fabs(F2 - F1);
      if (d <= 0.025f) {
        EXPECT_EQ(relief, 0) << layout;
      }
      if (d >= 0.05f) {
        EXPECT_FLOAT_EQ(relief, 0.01f) << layout;
      }
      EXPECT_GE(relief, 0);
      EXPECT_LE(relief, 0.01f);
      EXPECT_EQ(fEngine.GetNearestId(), id1) << layout;
      // The search answers in cells; one cell is 0.1 UV units, hence the factor.
      EXPECT_NEAR(fEngine.GetTileCenter().x, nearest.x * 0.1f, 1e-5) << layout;
      EXPECT_NEAR(fEngine.GetTileCenter().y, nearest.y * 0.1f, 1e-5) << layout;
    }
  }
}

TEST_F(Engine4Test, TheTileIsThatOfTheShadingPointNotOfTheLastSample) {
  Prepare("Opt1");
  // A point near a cell border: samples on either side find different cells.
  float u = 0;
  uint32 ids[2] = {0, 0};
  // Stops at the first step whose cell differs from the one at t = 0, so u lies in the new cell
  // and u - 0.01 still in the first.
  for (float t = 0; t < 2; t += 0.01f) {
    fEngine.ComputeOneSample(t, 0.5f, 0);
    if (t == 0) ids[0] = fEngine.GetNearestId();
    if (fEngine.GetNearestId() != ids[0]) {
      u = t;
      ids[1] = fEngine.GetNearestId();
      break;
    }
  }
  ASSERT_NE(ids[0], ids[1]);
  // Leaves the neighbouring cell as the engine's nearest one, which FindTile then has to replace.
  fEngine.ComputeOneSample(u, 0.5f, 0);
  fEngine.FindTile(u - 0.01f, 0.5f);
  EXPECT_EQ(fEngine.GetNearestId(), ids[0]);
  const TVector2 centre = fEngine.GetTileCenter();
  fEngine.ComputeOneSample(u, 0.5f, 0);
  fEngine.FindTile(u - 0.01f, 0.5f);
  EXPECT_EQ(fEngine.GetTileCenter(), centre);
}

TEST_F(Engine4Test, TextureOffsetComesFromTheCellAndStretchFollowsTheFlag) {
  Prepare("Opt1", 0.5f);
  fEngine.ComputeOneSample(2.2f, 3.3f, 0);
  // The division is on integers, before the cast, so off is a whole number from 0 to 8 and shifts
  // the texture by entire tiles.
  const float off = static_cast<float>(fEngine.GetNearestId() / 516432834u);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(0.25f, 0, 0.75f, 0), off + 0.25f);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(0.25f, 0, 0.75f, 0), off + 0.75f);
  fRecord.fFirstTexture = 0;
  fRecord.fOffset = 0;
  Prepare("Opt1", 0.5f);
  // With both fields at 0 the offset is gone and the stretch (10, 1) applies instead: 0.25 * 10 =
  // 2.5 in u, 0.75 * 1 in v.
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(0.25f, 0, 0.75f, 0), 2.5f);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileV(0.25f, 0, 0.75f, 0), 0.75f);

  PMapGridShader4 grid;
  grid.fPlacement.Get2DTransform(fEngine.Placement());
  // The same engine now takes a grid record; u comes back as 0.25, so the stretch of 10 from the
  // tiling record must not survive.
  fEngine.PreProcess(grid);
  EXPECT_FLOAT_EQ(fEngine.GetLocalTileU(0.25f, 0, 0.75f, 0), 0.25f);
}

TEST_F(Engine4Test, SameSeedSameCells) {
  Prepare("Opt2");
  Engine4 other;
  fRecord.fPlacement.Get2DTransform(other.Placement());
  other.PreProcess(fRecord);
  // The second run on the same record must leave the cells as they were, which the exact
  // comparisons below would reveal.
  other.PreProcess(fRecord);
  for (float u = -5; u < 5; u += 0.77f) {
    EXPECT_EQ(fEngine.ComputeOneSample(u, u * 0.3f, 0), other.ComputeOneSample(u, u * 0.3f, 0));
    EXPECT_EQ(fEngine.GetNearestId(), other.GetNearestId());
  }
}

}  // namespace
