/*
 * Checks how a tile record and a mortar record are mixed by a mortar weight, first on
 * BlendShadingOut() alone, then through GlobalTilingShader1. The blend works in place: the first
 * record enters as the tile and leaves as the result. The shader test shades a point inside a
 * tile, one in a joint and one on the flank between them. The colour tells which side was shaded,
 * and a mark in the call flags tells whether the tile's flags came back.
 */
#include "shaders/components/ShadingOutBlend.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ShaderTestSupport.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/components/GlobalTilingShader1.h"

namespace {

// Gives the fields distinct values, so a blend that swaps two of them shows up. The base also goes
// into bytes: 100 makes the last one 124, and a base above 231 would no longer fit.
ShadingOut Filled(float base) {
  ShadingOut out;
  out.fColor = {base, base + 1, base + 2, base + 3};
  out.fVector16 = TVector3(base + 4, base + 5, base + 6);
  out.fScalar28 = base + 7;
  std::memset(out.fHost32, static_cast<int>(base), sizeof(out.fHost32));
  out.fScalar40 = base + 8;
  out.fVector44 = TVector3(base + 9, base + 10, base + 11);
  out.fHostVector56 = TVector3(base + 12, base + 13, base + 14);
  out.fScalar68 = base + 15;
  out.fVector72 = TVector3(base + 16, base + 17, base + 18);
  out.fCode132 = static_cast<uint32>(base) + 19;
  out.fVector136 = TVector3(base + 20, base + 21, base + 22);
  out.fByte208 = static_cast<uint8>(base + 23);
  out.fFullArea = static_cast<uint8>(base + 24);
  out.fNormal = TVector3(base + 25, base + 26, base + 27);
  return out;
}

// Tile fields start at 0 (+ their index), mortar fields at 100: each group shows its
// rule at the mortar weights 0, 1/4 and 1.
TEST(ShadingOutBlendTest, EachGroupFollowsItsRule) {
  const ShadingOut tile = Filled(0), mortar = Filled(100);
  const TVector3 relief(1000, 2000, 3000);
  struct Case {
    float w;
    float lerped;  // colour red, vector 16 x, 44 x, 72 x, 136 x offsets from the tile
    float summed;  // scalar offsets
  };
  for (float w : {0.0f, 0.25f, 1.0f}) {
    ShadingOut out = tile;
    BlendShadingOut(out, mortar, w, relief);
    // Mortar minus tile is 100 in the blended fields, so the expected change is w * 100: at 1/4,
    // red is 25 and alpha 3 + 25 = 28.
    EXPECT_FLOAT_EQ(out.fColor.red, w * 100) << w;
    EXPECT_FLOAT_EQ(out.fColor.alpha, 3 + w * 100) << w;
    EXPECT_FLOAT_EQ(out.fVector16.z, 6 + w * 100) << w;
    EXPECT_FLOAT_EQ(out.fVector44.x, 9 + w * 100) << w;
    EXPECT_FLOAT_EQ(out.fVector72.y, 17 + w * 100) << w;
    EXPECT_FLOAT_EQ(out.fVector136.z, 22 + w * 100) << w;
    EXPECT_FLOAT_EQ(out.fScalar28, 7 + w * 100) << w;
    EXPECT_FLOAT_EQ(out.fScalar40, 8 + w * 100) << w;
    EXPECT_FLOAT_EQ(out.fScalar68, 15 + w * 100) << w;
    // The relief is added whole, not scaled by the weight: x is 1025 at w = 0, 1050 at 1/4 and
    // 1125 at 1.
    EXPECT_FLOAT_EQ(out.fNormal.x, 1000 + 25 + w * 100) << w;
    // Kept from the tile.
    EXPECT_EQ(out.fHost32[3], 0) << w;
    EXPECT_EQ(out.fHostVector56, tile.fHostVector56) << w;
    EXPECT_EQ(out.fCode132, tile.fCode132) << w;
    EXPECT_EQ(out.fByte208, tile.fByte208) << w;
    EXPECT_EQ(out.fFullArea, tile.fFullArea) << w;
  }
  // Exact ends: w == 1 takes the mortar's value even where T + w (M - T) would round.
  ShadingOut out = tile;
  // Floats near 1e8 lie 8 apart, so 3 - 1e8 rounds to -1e8 and the plain formula would give 0
  // instead of 3.
  out.fColor.red = 1e8f;
  ShadingOut m = mortar;
  m.fColor.red = 3;
  BlendShadingOut(out, m, 1, relief);
  EXPECT_EQ(out.fColor.red, 3);
}

TEST(ShadingOutBlendTest, MortarAndTileColoursMixByTheMortarWeight) {
  ShadingOut tile, mortar;
  tile.fColor = {0, 0, 1, 1};
  mortar.fColor = {1, 0, 0, 1};
  BlendShadingOut(tile, mortar, 0.75f, TVector3());
  EXPECT_EQ(tile.fColor, (TMCColorRGBA{0.75f, 0, 0.25f, 1}));
}

// A tile sub-shader that marks the call flags it was handed.
class MarkingTile final : public HostShaderComponent {
 public:
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override {
    in.fCallFlags[0] = 0x5A;
    out.fColor = {0, 0, 1, 1};
    return MC_S_OK;
  }
  float GetValue(float&, uint8&, ShadingIn&) override { return 1; }
  float GetColor(TMCColorRGBA&, uint8&, ShadingIn&) override { return 1; }
  float GetVector(TVector3&, ShadingIn&) override { return 1; }
};

using GlobalTilingShader1Test = BoundHostTest;

TEST_F(GlobalTilingShader1Test, FullReliefHandsBackTheTilesCallFlagsAndJointsTakeTheMortar) {
  GlobalTilingShader1* shader = new GlobalTilingShader1();
  EXPECT_EQ(shader->GetImplementedOutput(), 16u);
  // Adopt() takes over the reference that new made, so the record owns the tile. The shader itself
  // is a raw pointer, released by hand at the end, before TearDown() drops the host services.
  shader->GetRecord().fTile.Adopt((new MarkingTile())->AsParameterComponent());
  shader->GetRecord().fMortar = MakeColorShader(1, 0, 0, 1);
  shader->ExtensionDataChanged();
  ShadingIn inside = MakeShadingIn(0.25f, 0.35f);
  ShadingOut out;
  EXPECT_EQ(shader->DoShade(out, inside), MC_S_OK);
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0, 0, 1, 1}));
  EXPECT_EQ(inside.fCallFlags[0], 0x5A);
  ShadingIn joint = MakeShadingIn(0.3f, 0.35f);
  shader->DoShade(out, joint);
  EXPECT_EQ(out.fColor, (TMCColorRGBA{1, 0, 0, 1}));
  EXPECT_EQ(joint.fCallFlags[0], 0);
  // The tile is shaded here too, as the blue shows, but its mark does not reach the caller: a
  // partial mix leaves the flags as they came in.
  ShadingIn flank = MakeShadingIn(0.298125f, 0.35f);
  shader->DoShade(out, flank);
  EXPECT_GT(out.fColor.red, 0);
  EXPECT_GT(out.fColor.blue, 0);
  EXPECT_EQ(flank.fCallFlags[0], 0);
  shader->Release();
}

}  // namespace
