// The brick tiling shader and the row, brick and cell grid shaders with their
// companions: records, events, comparisons and the turned pieces.

#include <gtest/gtest.h>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/components/GlobalGridShader2.h"
#include "shaders/components/GlobalGridShader3.h"
#include "shaders/components/GlobalGridShader4.h"
#include "shaders/components/GlobalTilingShader3.h"
#include "shaders/components/GridShader2.h"
#include "shaders/components/GridShader3.h"
#include "shaders/components/GridShader4.h"
#include "shaders/components/TilingShader3.h"

namespace {

// Records the first UV derivative its vector is asked with.
class DerivativeProbe final : public HostShaderComponent {
 public:
  // MC_S_OK is returned with the flags left as they came, so the probe asks for no inputs of its
  // own.
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  // Records the derivative just as GetVector does, so the probe catches what a parent passes down
  // whichever of the two methods that parent calls.
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override {
    fSeenDerivative = in.fUVDerivative1;
    out.fNormal = TVector3();
    return MC_S_OK;
  }
  float GetValue(float& value, uint8&, ShadingIn&) override {
    value = 1;
    return 1;
  }
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn&) override {
    color = {1, 1, 1, 1};
    return 1;
  }
  float GetVector(TVector3& vector, ShadingIn& in) override {
    fSeenDerivative = in.fUVDerivative1;
    vector = TVector3();
    return 1;
  }
  // Overwritten by each DoShade or GetVector call, so it holds what the latest one was given. A
  // test has to read it right after the call it is about.
  TVector2 fSeenDerivative;
};

using BrickAndGridShadersTest = BoundHostTest;

// Reads the raw record bytes at fixed offsets instead of through the named fields, so a field that
// is moved, resized or given another default fails here even though code using its name would
// still compile.
TEST_F(BrickAndGridShadersTest, RecordsAnswerTheirSizesAndDefaults) {
  TilingShader3* bricks = new TilingShader3();
  GridShader2* rows = new GridShader2();
  GridShader3* brickGrid = new GridShader3();
  GridShader4* cells = new GridShader4();
  EXPECT_EQ(bricks->GetParamsBufferSize(), 96);
  EXPECT_EQ(rows->GetParamsBufferSize(), 120);
  EXPECT_EQ(brickGrid->GetParamsBufferSize(), 88);
  EXPECT_EQ(cells->GetParamsBufferSize(), 88);
  const auto* b = static_cast<const uint8*>(bricks->GetExtensionDataBuffer());
  // The offsets passed to word and real are multiples of four. The one-byte fields are compared as
  // single bytes, since a word read there would take in the bytes behind them.
  const auto word = [](const uint8* at) { return *reinterpret_cast<const uint32*>(at); };
  const auto real = [](const uint8* at) { return *reinterpret_cast<const float*>(at); };
  EXPECT_EQ(word(b + 24), MakeFourCC("Opt1"));
  EXPECT_EQ(word(b + 28), 10u);
  EXPECT_EQ(word(b + 32), MakeFourCC("Opt2"));
  EXPECT_FLOAT_EQ(real(b + 36), 0.05f);
  // Two one-byte fields lie side by side at 40 and 41; the next float starts at 44, the next
  // multiple of four.
  EXPECT_EQ(b[40], 1);
  EXPECT_EQ(b[41], 1);
  EXPECT_FLOAT_EQ(real(b + 44), 0.05f);
  EXPECT_FLOAT_EQ(real(b + 48), 0.5f);
  EXPECT_EQ(b[64], 1);
  const auto* g = static_cast<const uint8*>(brickGrid->GetExtensionDataBuffer());
  EXPECT_FLOAT_EQ(real(g + 40), 0.15f);
  EXPECT_FLOAT_EQ(real(g + 44), 0);
  EXPECT_EQ(word(g + 56), MakeFourCC("Opt3"));
  EXPECT_EQ(g[60], 1);
  const auto* r = static_cast<const uint8*>(rows->GetExtensionDataBuffer());
  EXPECT_EQ(word(r + 24), 23459023u);
  EXPECT_FLOAT_EQ(real(r + 64), 0.15f);
  EXPECT_FLOAT_EQ(real(r + 72), 0);
  EXPECT_EQ(r[88], 1);
  const auto* c = static_cast<const uint8*>(cells->GetExtensionDataBuffer());
  EXPECT_EQ(word(c + 28), 12345u);
  EXPECT_FLOAT_EQ(real(c + 40), 0.15f);
  // The list type is spelled out because the four pointers have different types, from which no
  // common element type can be deduced.
  for (ShaderBase* shader : std::initializer_list<ShaderBase*>{bricks, rows, brickGrid, cells}) {
    // 14 is 2 + 4 + 8, so bits 1, 2 and 3 are set and bit 0 is not.
    EXPECT_EQ(shader->GetImplementedOutput(), 14u);
    EXPECT_FALSE(shader->WantsTransform());
    shader->Release();
  }
}

TEST_F(BrickAndGridShadersTest, OnlyTheRowAndCellGridsTakeSeedsAndRowsAskForMoreInputs) {
  // One responder with the code "SEED" is sent to all four shaders, so it is released only after
  // the last of them has handled it.
  ButtonResponder* seed = new ButtonResponder(MakeFourCC("SEED"));
  GridShader2* rows = new GridShader2();
  GridShader3* bricks = new GridShader3();
  GridShader4* cells = new GridShader4();
  TilingShader3* tiles = new TilingShader3();
  // The seeds are copied out before the events, because GetRecord gives access to the live record
  // that HandleEvent changes.
  const int32 rowSeed = rows->GetRecord().fSeed, cellSeed = cells->GetRecord().fSeed;
  EXPECT_EQ(rows->HandleEvent(0, seed, nullptr), MC_S_OK);
  EXPECT_EQ(cells->HandleEvent(0, seed, nullptr), MC_S_OK);
  EXPECT_NE(rows->GetRecord().fSeed, rowSeed);
  EXPECT_NE(cells->GetRecord().fSeed, cellSeed);
  // A copy by value: a reference would follow the live record and compare it with itself below.
  const PMapGridShader3 brickBefore = bricks->GetRecord();
  EXPECT_EQ(bricks->HandleEvent(0, seed, nullptr), MC_S_FALSE);
  EXPECT_EQ(tiles->HandleEvent(0, seed, nullptr), MC_S_FALSE);
  EXPECT_EQ(bricks->GetRecord().fCount, brickBefore.fCount);

  ShadingFlags flags;
  // Setting the low sixteen bits first makes the zero expected below prove that GetShadingFlags
  // clears them, not that they were never set.
  flags.fConstantChannels = 0xffff;
  EXPECT_EQ(rows->GetShadingFlags(flags), MC_S_OK);
  for (int k : {2, 3, 4, 5, 7, 8, 10}) EXPECT_EQ(flags.fNeeds[k], 1) << k;
  EXPECT_EQ(flags.fConstantChannels, 0);
  for (ShaderBase* shader : std::initializer_list<ShaderBase*>{bricks, cells, tiles}) {
    // A fresh object for each shader keeps the needs of one from showing up in the check of the
    // next. The loop covers twelve indices, so a need beyond kUV fails as well as a missing one.
    ShadingFlags only;
    shader->GetShadingFlags(only);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(only.fNeeds[k], k == ShadingFlags::kUV ? 1 : 0) << k;
  }
  for (ShaderBase* shader : std::initializer_list<ShaderBase*>{rows, bricks, cells, tiles}) shader->Release();
  seed->Release();
}

// Fields of the row grid are changed one at a time and put back before the next change, so each
// failed comparison can be due to one field only.
TEST_F(BrickAndGridShadersTest, ComparisonsFollowTheFieldsThatChangeTheImage) {
  GridShader2* rows = new GridShader2();
  GridShader2* rows2 = new GridShader2();
  EXPECT_TRUE(rows->IsEqualTo(rows2));
  rows->GetRecord().fSeed = 1;
  EXPECT_FALSE(rows->IsEqualTo(rows2));
  // rows2 is never changed in this test, so its record serves as the source of the original
  // values.
  rows->GetRecord().fSeed = rows2->GetRecord().fSeed;
  rows->GetRecord().fUnitLength = 3;
  EXPECT_FALSE(rows->IsEqualTo(rows2));
  rows->GetRecord().fUnitLength = rows2->GetRecord().fUnitLength;
  rows->GetRecord().fWaist = 0.25f;
  EXPECT_FALSE(rows->IsEqualTo(rows2));
  GridShader4* cells = new GridShader4();
  GridShader4* cells2 = new GridShader4();
  EXPECT_TRUE(cells->IsEqualTo(cells2));
  cells->GetRecord().fSeed = 1;
  EXPECT_FALSE(cells->IsEqualTo(cells2));
  GridShader3* bricks = new GridShader3();
  GridShader3* bricks2 = new GridShader3();
  TilingShader3* tiles = new TilingShader3();
  TilingShader3* tiles2 = new TilingShader3();
  EXPECT_TRUE(bricks->IsEqualTo(bricks2));
  EXPECT_TRUE(tiles->IsEqualTo(tiles2));
  bricks->GetRecord().fAmplitude = 0.1f;
  tiles->GetRecord().fWave = MakeFourCC("Opt3");
  EXPECT_FALSE(bricks->IsEqualTo(bricks2));
  EXPECT_FALSE(tiles->IsEqualTo(tiles2));
  // Both shaders still hold their default records, and those records have the same size of 88
  // bytes, so the comparison has to tell the classes apart and not just the data.
  EXPECT_FALSE(bricks2->IsEqualTo(cells2));
  for (ShaderBase* shader :
       std::initializer_list<ShaderBase*>{rows, rows2, cells, cells2, bricks, bricks2, tiles, tiles2})
    shader->Release();
}

// Straight joints; (0.12, 0.01) lies in a standing, mirrored brick of "Opt1", (0.03,
// 0.01) in a lying one.
TEST_F(BrickAndGridShadersTest, MirroredBricksTurnTheDerivativesForTheTileOnly) {
  DerivativeProbe* probe = new DerivativeProbe();
  TilingShader3* shader = new TilingShader3();
  shader->GetRecord().fWave = MakeFourCC("Opt1");
  // The slot adopts the reference made by new, which is why the test never releases the probe
  // itself. The probe may be read only while the shader is alive.
  shader->GetRecord().fTile.Adopt(probe->AsParameterComponent());
  const TVector2 d1(0.004f, 0), d2(0, 0.002f);
  struct Case {
    float u, v;
    TVector2 seen;
  };
  // The lying brick hands d1 on unchanged. In the standing one the pattern is turned by a quarter,
  // so the tile sees -d2, here (0, -0.002), as its first derivative.
  for (const Case& c : {Case{0.03f, 0.01f, d1}, Case{0.12f, 0.01f, -d2}}) {
    ShadingIn in = MakeShadingIn(c.u, c.v);
    in.fUVDerivative1 = d1;
    in.fUVDerivative2 = d2;
    TVector3 vector;
    shader->GetVector(vector, in);
    // The tile must see the turned vector while the caller's two vectors, compared next, come back
    // as they were set.
    EXPECT_EQ(probe->fSeenDerivative, c.seen) << c.u;
    EXPECT_EQ(in.fUVDerivative1, d1);
    EXPECT_EQ(in.fUVDerivative2, d2);
  }
  shader->Release();

  DerivativeProbe* companionProbe = new DerivativeProbe();
  GlobalTilingShader3* companion = new GlobalTilingShader3();
  companion->GetRecord().fWave = MakeFourCC("Opt1");
  companion->GetRecord().fTile.Adopt(companionProbe->AsParameterComponent());
  ShadingIn in = MakeShadingIn(0.12f, 0.01f);
  in.fUVDerivative1 = d1;
  in.fUVDerivative2 = d2;
  ShadingOut out;
  // The companion is entered through DoShade instead of GetVector, at the same point of the
  // standing brick, and must hand down the same -d2.
  EXPECT_EQ(companion->DoShade(out, in), MC_S_OK);
  EXPECT_EQ(companionProbe->fSeenDerivative, -d2);
  EXPECT_EQ(in.fUVDerivative1, d1);
  EXPECT_EQ(in.fUVDerivative2, d2);
  companion->Release();
}

// The footprint is turned only while the relief is sampled: the caller's record holds
// its own vectors again after a turned piece.
TEST_F(BrickAndGridShadersTest, TurnedGridPiecesGiveTheCallerItsDerivativesBack) {
  GridShader3* bricks = new GridShader3();
  bricks->GetRecord().fWave = MakeFourCC("Opt1");
  GridShader2* rows = new GridShader2();
  rows->GetRecord().fLayout = MakeFourCC("Op11");
  rows->GetRecord().fUnitLength = 0.5f;
  // The two vectors differ in both direction and length, so a pair left swapped, negated or turned
  // would not pass the comparisons below.
  const TVector2 d1(0.002f, 0), d2(0, 0.0005f);
  struct Case {
    ShaderBase* shader;
    float u, v;  // a mirrored brick, a crosswise piece
  };
  for (const Case& c : {Case{bricks, 0.1205f, 0.0101f}, Case{rows, 1.41f, 0.012f}}) {
    ShadingIn in = MakeShadingIn(c.u, c.v);
    in.fUVDerivative1 = d1;
    in.fUVDerivative2 = d2;
    TVector3 vector;
    // The resulting vector is not checked; the call is made for its effect on the derivatives in
    // the record.
    c.shader->GetVector(vector, in);
    EXPECT_EQ(in.fUVDerivative1, d1);
    EXPECT_EQ(in.fUVDerivative2, d2);
  }
  bricks->Release();
  rows->Release();
}

TEST_F(BrickAndGridShadersTest, CompanionsAreBornWithABlackMortarAndShadeCompletely) {
  GlobalGridShader2* rows = new GlobalGridShader2();
  GlobalGridShader3* bricks = new GlobalGridShader3();
  GlobalGridShader4* cells = new GlobalGridShader4();
  // Nothing has been connected yet, so a mortar found here can only come from the constructor.
  EXPECT_NE(rows->GetRecord().fMortar.get(), nullptr);
  EXPECT_NE(bricks->GetRecord().fMortar.get(), nullptr);
  EXPECT_NE(cells->GetRecord().fMortar.get(), nullptr);
  for (ShaderBase* shader : std::initializer_list<ShaderBase*>{rows, bricks, cells}) {
    // 16 is bit 4 alone, which shares no bit with the 14 that the grid shaders without "Global" in
    // their names answer.
    EXPECT_EQ(shader->GetImplementedOutput(), 16u);
    ShadingIn in = MakeShadingIn(0.37f, 0.41f);
    ShadingOut out;
    EXPECT_EQ(shader->DoShade(out, in), MC_S_OK);
    shader->Release();
  }
}

}  // namespace
