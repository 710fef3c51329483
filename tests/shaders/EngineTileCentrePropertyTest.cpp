// Every point that an engine files under one (tile index, piece kind) reports the same
// tile centre, for every layout of every engine. One layout gives an index two centres by
// construction: the two strips of each "Opt5" arm share index and kind, each strip with
// its own centre; there every index may have two centres, never more.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ShaderTestSupport.h"
#include "shaders/components/PMapTilingShader1.h"
#include "shaders/components/PMapTilingShader2.h"
#include "shaders/components/PMapTilingShader3.h"
#include "shaders/components/PMapTilingShader4.h"
#include "shaders/engines/Engine1.h"
#include "shaders/engines/Engine2.h"
#include "shaders/engines/Engine3.h"
#include "shaders/engines/Engine4.h"

namespace {

using Key = std::tuple<int32, int32, int32>;

// Each test throws random points at a prepared engine, files the reported centres in a map by tile
// key, and expects Disagreements to add up to 0. The map must be new for each engine set-up, since
// the same key means another tile under another layout.
class EngineTileCentrePropertyTest : public BoundHostTest {
 protected:
  TVector2 Point() {
    // The range spans three UV units around the origin, so tiles with negative indices are tested
    // as well, where rounding towards zero instead of down would merge two tiles.
    std::uniform_real_distribution<float> coordinate(-1.5f, 1.5f);
    return TVector2(coordinate(fRandom), coordinate(fRandom));
  }
  // Files the centre under its key; 1 when it is a centre the key had not reported yet
  // and the key then has more than `allowed` of them.
  int Disagreements(std::map<Key, std::vector<TVector2>>& seen, const Key& key, const TVector2& centre,
                    size_t allowed = 1) {
    // Creates an empty list the first time a key is seen, so that first centre never counts as a
    // disagreement.
    std::vector<TVector2>& centres = seen[key];
    // Centres of one tile are computed from different points and differ by rounding, hence the
    // tolerance of 1e-4 on each axis instead of equality.
    for (const TVector2& known : centres)
      if (std::abs(known.x - centre.x) <= 1e-4f && std::abs(known.y - centre.y) <= 1e-4f) return 0;
    centres.push_back(centre);
    // With allowed = 1, the second distinct centre of a key returns 1; with allowed = 2, the
    // second returns 0 and the third 1. Since a centre is stored before it is counted, repeats of
    // a bad one add nothing, and the sum counts distinct surplus centres, not points.
    return centres.size() > allowed;
  }

  static constexpr int kSamples = 20000;
  std::mt19937 fRandom{20261219};
  // Goes into every record, because a connected tint is what has the tile centres computed.
  TMCCountedPtr<IShParameterComponent> fTint = MakeColorShader(0.5f, 0.5f, 0.5f, 1);
};

// The string's terminator is the fifth character of the array, so the name must have exactly four
// characters; a shorter one would be read past its end.
uint32 Layout(const std::string& name) { return MakeFourCC(reinterpret_cast<const char(&)[5]>(*name.c_str())); }

TEST_F(EngineTileCentrePropertyTest, LatticeLayoutsGiveEachIndexAndKindOneCentre) {
  for (int n = 1; n <= 20; ++n) {
    // Drops the "t" from 10 on to keep the code at four characters: 7 gives "Opt7", 12 gives
    // "Op12".
    const std::string name = n < 10 ? "Opt" + std::to_string(n) : "Op" + std::to_string(n);
    PMapTilingShader1 record;
    record.fLayout = Layout(name);
    record.fTint = fTint;
    Engine1 engine;
    record.fPlacement.Get2DTransform(engine.Placement());
    engine.PreProcess(record);
    std::map<Key, std::vector<TVector2>> seen;
    int disagreements = 0;
    for (int k = 0; k < kSamples; ++k) {
      float u = 0, v = 0;
      int32 i = 0, j = 0;
      // Has to come before the getters on the next line: GetPieceKind and GetTileCenter take no
      // point and answer for the one looked up last.
      engine.GetLocalUVCoordinates(Point(), u, v, i, j);
      // This engine reports the piece kind through a getter, not as an output of the lookup. Only
      // layout 5 may have two centres per key.
      disagreements += Disagreements(seen, {i, j, engine.GetPieceKind()}, engine.GetTileCenter(), n == 5 ? 2 : 1);
    }
    EXPECT_EQ(disagreements, 0) << name << " over " << seen.size() << " pieces";
  }
}

TEST_F(EngineTileCentrePropertyTest, RowLayoutsGiveEachIndexAndPieceOneCentre) {
  for (const std::string name : {"Opt7", "Opt8", "Opt9", "Op10", "Op11", "Op12"}) {
    PMapTilingShader2 record;
    record.fLayout = Layout(name);
    record.fTint = fTint;
    Engine2 engine;
    record.fPlacement.Get2DTransform(engine.Placement());
    engine.PreProcess(record);
    std::map<Key, std::vector<TVector2>> seen;
    int disagreements = 0;
    for (int k = 0; k < kSamples; ++k) {
      float u = 0, v = 0;
      int32 i = 0, j = 0;
      uint8 piece = 0;
      engine.GetLocalUVCoordinates(Point(), u, v, i, j, piece);
      // The piece is part of the key because pieces of different kinds can share i and j while
      // having centres of their own.
      disagreements += Disagreements(seen, {i, j, piece}, engine.GetTileCenter());
    }
    EXPECT_EQ(disagreements, 0) << name << " over " << seen.size() << " pieces";
  }
}

TEST_F(EngineTileCentrePropertyTest, BrickBondsGiveEachIndexAndOrientationOneCentre) {
  for (const std::string name : {"Opt1", "Opt2", "Opt3"})
    for (const std::string wave : {"Opt1", "Opt2", "Opt3"}) {
      PMapTilingShader3 record;
      record.fLayout = Layout(name);
      record.fWave = Layout(wave);
      record.fTint = fTint;
      Engine3 engine;
      record.fPlacement.Get2DTransform(engine.Placement());
      engine.PreProcess(record);
      std::map<Key, std::vector<TVector2>> seen;
      int disagreements = 0;
      for (int k = 0; k < kSamples; ++k) {
        float u = 0, v = 0;
        int32 i = 0, j = 0;
        uint8 piece = 0;
        engine.GetLocalUVCoordinates(Point(), u, v, i, j, piece);
        // The third part of the key is the brick's orientation, so bricks that share an index but
        // lie differently are kept apart.
        disagreements += Disagreements(seen, {i, j, piece}, engine.GetTileCenter());
      }
      EXPECT_EQ(disagreements, 0) << name << " wave " << wave << " over " << seen.size() << " bricks";
    }
}

TEST_F(EngineTileCentrePropertyTest, CellLayoutsGiveEachIndexOneCentre) {
  for (const std::string name : {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5"}) {
    PMapTilingShader4 record;
    record.fLayout = Layout(name);
    record.fTint = fTint;
    Engine4 engine;
    record.fPlacement.Get2DTransform(engine.Placement());
    engine.PreProcess(record);
    std::map<Key, std::vector<TVector2>> seen;
    int disagreements = 0;
    for (int k = 0; k < kSamples; ++k) {
      float u = 0, v = 0;
      int32 i = 0, j = 0;
      engine.GetLocalUVCoordinates(Point(), u, v, i, j);
      disagreements += Disagreements(seen, {i, j, 0}, engine.GetTileCenter());
    }
    EXPECT_EQ(disagreements, 0) << name << " over " << seen.size() << " cells";
  }
}

}  // namespace
