/*
 * Checks TThreeShaders, which holds the tile, mortar and tint sub-shaders and evaluates them for a
 * tiling pattern. Fill() sets the three slots and must come before the evaluations; the Get and Do
 * calls then ask the matching slot or give a default if it is empty. A tile's colour passes
 * through the tint, which is evaluated at the tile's centre and remembered until the next Fill().
 * Two probe shaders stand in the tint slot, one recording the inputs it sees and one counting how
 * often it is asked.
 */
#include "shaders/components/TThreeShaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/engines/TSuperSamplingBase.h"

namespace {

// A tint that reads only the local point and answers it as its colour.
class LocalPointProbe final : public HostShaderComponent {
 public:
  MCResult GetShadingFlags(ShadingFlags& flags) override {
    flags.fNeeds[ShadingFlags::kLocalPoint] = 1;
    return MC_S_OK;
  }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float&, uint8&, ShadingIn&) override { return 1; }
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn& in) override {
    fSeenUV = in.fUV;
    fSeenLocal = in.fPointLoc;
    color = {0.5f, 0.5f, 0.5f, 1};
    return 1;
  }
  float GetVector(TVector3&, ShadingIn&) override { return 1; }
  TVector2 fSeenUV;
  TVector3 fSeenLocal;
};

// A tint that counts its evaluations and answers a colour from the centre it sees.
class CountingTint final : public HostShaderComponent {
 public:
  MCResult GetShadingFlags(ShadingFlags& flags) override {
    ++fFlagQueries;
    flags.fNeeds[ShadingFlags::kUV] = 1;
    return MC_S_OK;
  }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float&, uint8&, ShadingIn&) override { return 1; }
  // The colour repeats the UV it was given, so a test can tell from the tinted result which centre
  // was used.
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn& in) override {
    ++fColorCalls;
    color = {in.fUV.x, in.fUV.y, 0.5f, 1};
    return 1;
  }
  float GetVector(TVector3&, ShadingIn&) override { return 1; }
  int fFlagQueries = 0;
  int fColorCalls = 0;
};

using TThreeShadersTest = BoundHostTest;

TEST_F(TThreeShadersTest, EmptySlotsGiveTheDefaults) {
  TThreeShaders shaders;
  shaders.Fill(nullptr, nullptr, nullptr);
  ShadingIn in = MakeShadingIn(0.1f, 0.2f);
  // The starting values differ from the defaults, so a call that wrote nothing would be noticed.
  TMCColorRGBA color{0.3f, 0.3f, 0.3f, 0.3f};
  uint8 fullArea = 0;
  shaders.GetTileColor(color, fullArea, in, TVector2());
  EXPECT_EQ(color, (TMCColorRGBA{1, 1, 1, 0}));
  shaders.GetMortarColor(color, fullArea, in);
  EXPECT_EQ(color, (TMCColorRGBA{0, 0, 0, 0}));
  float value = -1;
  shaders.GetTileValue(value, fullArea, in, 1.0f);
  EXPECT_EQ(value, 1);
  shaders.GetMortarValue(value, fullArea, in);
  EXPECT_EQ(value, 0);
  TVector3 vector(1, 1, 1);
  shaders.GetTileVector(vector, in);
  EXPECT_EQ(vector, TVector3());
  vector = TVector3(1, 1, 1);
  shaders.GetMortarVector(vector, in);
  EXPECT_EQ(vector, TVector3());
  ShadingOut out;
  out.fColor = {1, 1, 1, 1};
  // An empty slot clears the colour only; this scalar must come through DoTileShade() unchanged.
  out.fScalar68 = 1;
  shaders.DoTileShade(out, in, TVector2());
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0, 0, 0, 0}));
  EXPECT_EQ(out.fScalar68, 1);
  out.fColor = {1, 1, 1, 1};
  shaders.DoMortarShade(out, in);
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0, 0, 0, 0}));
}

TEST_F(TThreeShadersTest, TintCompressesThenRaisesEachChannel) {
  struct Case {
    float tint;
    TMCColorRGBA tile, expected;
  };
  const Case cases[] = {
      {0.5f, {1, 0, 0.5f, 0.7f}, {0.975f, 0.025f, 0.5f, 0.7f}},
      {1.0f, {1, 0, 0.5f, 0.7f}, {1, 1, 1, 0.7f}},
      {0.25f, {1, 0, 0.5f, 0.7f}, {0.975f * 0.975f, 0.025f * 0.025f, 0.25f, 0.7f}},
      // Channels above 1 follow the rule as it stands.
      {0.5f, {1.5f, 2, 0.5f, 0.7f}, {1.45f, 1.925f, 0.5f, 0.7f}},
      {2.0f, {1, 0, 1.5f, 0.7f}, {1 / 0.975f, 1 / 0.025f, 1 / 1.45f, 0.7f}},
  };
  for (const Case& c : cases) {
    TMCCountedPtr<IShParameterComponent> tile = MakeColorShader(c.tile.red, c.tile.green, c.tile.blue, c.tile.alpha);
    TMCCountedPtr<IShParameterComponent> tint = MakeColorShader(c.tint, c.tint, c.tint, 1);
    TThreeShaders shaders;
    shaders.Fill(tile, nullptr, tint);
    ShadingIn in = MakeShadingIn(0, 0);
    TMCColorRGBA color;
    uint8 fullArea = 0;
    shaders.GetTileColor(color, fullArea, in, TVector2());
    EXPECT_NEAR(color.red, c.expected.red, 1e-6) << c.tint;
    EXPECT_NEAR(color.green, c.expected.green, 1e-6) << c.tint;
    EXPECT_NEAR(color.blue, c.expected.blue, 1e-6) << c.tint;
    EXPECT_EQ(color.alpha, c.expected.alpha) << c.tint;
  }
}

// Extreme pairs overflow the plain power. A tile channel of 0 with tint 1e30 would be 0.025 raised
// to about -100, far beyond the float range.
TEST_F(TThreeShadersTest, TintValuesOutOfRangeNeverGiveNaNOrInfinity) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (float tint : {0.0f, -1.0f, 2.0f, 1e-30f, 1e30f, nan, inf, -inf}) {
    for (float tile : {0.0f, 1.0f, 1.5f, -0.5f, 1e30f, nan, inf}) {
      const float c = TintChannel(tile, tint);
      EXPECT_TRUE(std::isfinite(c)) << tile << " " << tint;
      EXPECT_GE(c, 0) << tile << " " << tint;
    }
  }
}

TEST_F(TThreeShadersTest, TintClampsOnlyWhereTheRuleHasNoFiniteValue) {
  struct Case {
    float tile, tint, expected;
  };
  // The last two rows need no clamp: 0.025 + 0.95 * 1.5 = 1.45 may exceed 1, and exponent 0 gives
  // 1.
  const Case cases[] = {
      {0.5f, 0.0f, 0},      // ln 0: the rule's limit, darkest
      {1.5f, -0.5f, 0},     // no logarithm of a negative tint
      {-0.5f, 0.5f, 0.025f},  // a negative tile channel counts as 0
      {1.5f, 0.5f, 1.45f},
      {0.6f, 1.0f, 1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(TintChannel(c.tile, c.tint), c.expected) << c.tile << " " << c.tint;
}

TEST_F(TThreeShadersTest, TintIsTakenAtTheCentreInTheInputsItAsksFor) {
  LocalPointProbe* probe = new LocalPointProbe();
  TMCCountedPtr<IShParameterComponent> tint;
  // Adopt() takes over the reference from new. The raw pointer stays usable for the checks below
  // as long as the counted pointer holds the probe.
  tint.Adopt(probe->AsParameterComponent());
  TThreeShaders shaders;
  shaders.Fill(nullptr, nullptr, tint);
  ShadingIn copy = MakeShadingIn(3, 4);
  TMCColorRGBA color;
  uint8 fullArea = 0;
  shaders.GetTileColor(color, fullArea, copy, TVector2(0.25f, 0.75f));
  // The centre goes only into the input the tint asked for: the local point becomes (0.25, 0.75,
  // 0), while the UV keeps its (3, 4). The caller's record is put back afterwards, so a later
  // evaluation does not see the centre.
  EXPECT_EQ(probe->fSeenLocal, TVector3(0.25f, 0.75f, 0));
  EXPECT_EQ(probe->fSeenUV, TVector2(3, 4));
  EXPECT_EQ(copy.fPointLoc, TVector3());

  // Filling with nulls drops the former tint, and the colour returns to the default white with
  // alpha 0.
  shaders.Fill(nullptr, nullptr, nullptr);
  shaders.GetTileColor(color, fullArea, copy, TVector2());
  EXPECT_EQ(color, (TMCColorRGBA{1, 1, 1, 0}));
}

TEST_F(TThreeShadersTest, TintIsTakenOncePerTileCentreUntilTheNextPreparation) {
  CountingTint* probe = new CountingTint();
  TMCCountedPtr<IShParameterComponent> tint;
  tint.Adopt(probe->AsParameterComponent());
  TMCCountedPtr<IShParameterComponent> tile = MakeColorShader(0.8f, 0.4f, 0.3f, 1);
  TThreeShaders shaders;
  shaders.Fill(tile, nullptr, tint);
  // The flags are asked for once, while filling. The same count after the loop shows that
  // evaluations rely on that answer.
  EXPECT_EQ(probe->fFlagQueries, 1);
  // Five requests with three distinct centres, alternating between the first two. A memory of just
  // the latest centre would evaluate the tint five times instead of three.
  const TVector2 centres[] = {{0.25f, 0.75f}, {0.3f, 0.6f}, {0.25f, 0.75f}, {0.3f, 0.6f}, {0.9f, 0.1f}};
  for (const TVector2& centre : centres) {
    ShadingIn copy = MakeShadingIn(0.1f, 0.2f);
    TMCColorRGBA color;
    uint8 fullArea = 0;
    shaders.GetTileColor(color, fullArea, copy, centre);
    EXPECT_EQ(color.red, TintChannel(0.8f, centre.x));
    EXPECT_EQ(color.green, TintChannel(0.4f, centre.y));
    EXPECT_EQ(color.blue, TintChannel(0.3f, 0.5f));
  }
  EXPECT_EQ(probe->fColorCalls, 3);
  EXPECT_EQ(probe->fFlagQueries, 1);

  // Another footprint, another guard or a new preparation asks again.
  ShadingIn copy = MakeShadingIn(0.1f, 0.2f);
  TMCColorRGBA color;
  uint8 fullArea = 0;
  // From here each step changes one thing and keeps the centre, so each adds exactly one
  // evaluation. The remembered colour is thus tied to the UV derivatives and the guard as well as
  // the centre, because a tint may answer differently for either.
  copy.fUVDerivative1 = TVector2(0.01f, 0);
  shaders.GetTileColor(color, fullArea, copy, centres[0]);
  EXPECT_EQ(probe->fColorCalls, 4);
  TSuperSamplingBase::SetOneSampleGuard(copy, true);
  shaders.GetTileColor(color, fullArea, copy, centres[0]);
  EXPECT_EQ(probe->fColorCalls, 5);
  shaders.Fill(tile, nullptr, tint);
  shaders.GetTileColor(color, fullArea, copy, centres[0]);
  EXPECT_EQ(probe->fColorCalls, 6);
}

TEST_F(TThreeShadersTest, AComponentThatIsNoShaderLeavesItsSlotEmpty) {
  TMCCountedPtr<IShParameterComponent> tile = MakeColorShader(0, 1, 0, 1);
  TThreeShaders shaders;
  shaders.Fill(tile, nullptr, nullptr);
  EXPECT_NE(shaders.GetShader(TThreeShaders::kTile), nullptr);
  // Fill() replaces the slots by position: the null in first place must clear the tile left by the
  // call before, while the same component now serves as mortar.
  shaders.Fill(nullptr, tile, nullptr);
  EXPECT_EQ(shaders.GetShader(TThreeShaders::kTile), nullptr);
  EXPECT_NE(shaders.GetShader(TThreeShaders::kMortar), nullptr);
}

}  // namespace
