#include "shaders/components/TThreeShaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "runtime/HostShaderComponent.h"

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

using TThreeShadersTest = BoundHostTest;

TEST_F(TThreeShadersTest, EmptySlotsGiveTheDefaults) {
  TThreeShaders shaders;
  shaders.Fill(nullptr, nullptr, nullptr);
  ShadingIn in = MakeShadingIn(0.1f, 0.2f);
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

TEST_F(TThreeShadersTest, TintValuesOutOfRangeNeverGiveNaNOrInfinity) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (float tint : {0.0f, -1.0f, 2.0f, nan, inf, -inf}) {
    for (float tile : {0.0f, 1.0f, 1.5f, -0.5f, nan, inf}) {
      const float c = TintChannel(tile, tint);
      EXPECT_TRUE(std::isfinite(c)) << tile << " " << tint;
      EXPECT_GE(c, 0) << tile << " " << tint;
      EXPECT_LE(c, 1) << tile << " " << tint;
    }
  }
}

TEST_F(TThreeShadersTest, TintIsTakenAtTheCentreInTheInputsItAsksFor) {
  LocalPointProbe* probe = new LocalPointProbe();
  TMCCountedPtr<IShParameterComponent> tint;
  tint.Adopt(probe->AsParameterComponent());
  TThreeShaders shaders;
  shaders.Fill(nullptr, nullptr, tint);
  ShadingIn copy = MakeShadingIn(3, 4);
  TMCColorRGBA color;
  uint8 fullArea = 0;
  shaders.GetTileColor(color, fullArea, copy, TVector2(0.25f, 0.75f));
  EXPECT_EQ(probe->fSeenLocal, TVector3(0.25f, 0.75f, 0));
  EXPECT_EQ(probe->fSeenUV, TVector2(3, 4));
  EXPECT_EQ(copy.fPointLoc, TVector3());

  shaders.Fill(nullptr, nullptr, nullptr);
  shaders.GetTileColor(color, fullArea, copy, TVector2());
  EXPECT_EQ(color, (TMCColorRGBA{1, 1, 1, 0}));
}

TEST_F(TThreeShadersTest, AComponentThatIsNoShaderLeavesItsSlotEmpty) {
  TMCCountedPtr<IShParameterComponent> tile = MakeColorShader(0, 1, 0, 1);
  TThreeShaders shaders;
  shaders.Fill(tile, nullptr, nullptr);
  EXPECT_NE(shaders.GetShader(TThreeShaders::kTile), nullptr);
  shaders.Fill(nullptr, tile, nullptr);
  EXPECT_EQ(shaders.GetShader(TThreeShaders::kTile), nullptr);
  EXPECT_NE(shaders.GetShader(TThreeShaders::kMortar), nullptr);
}

}  // namespace
