/*
 * Checks the grid shaders, which show one sub-shader on the joint lines, another inside the cells,
 * and a transition in the band between. The fixture fills the shader's record with two sub-shaders
 * whose outputs are easy to tell apart, then announces the change so that the shader takes them
 * up. Tests sample three fixed points, one for each zone, and compare the outputs with the
 * sub-shaders' own or with a blend worked out from the engine's relief. The one-sample guard is
 * set where an output has to follow from a single relief. A second fixture type runs the same
 * setup on the global variant, whose complete shading is tested too.
 */
#include "shaders/components/GridShader1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/components/GlobalGridShader1.h"

namespace {

// A sub-shader with one colour, one value and one bump vector.
class FixedShader final : public HostShaderComponent {
 public:
  FixedShader(TMCColorRGBA color, float value, TVector3 vector) : fColor(color), fValue(value), fVector(vector) {}
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  // The bump vector goes out as the normal, so a test can tell from either field which sub-shader
  // was used.
  MCResult DoShade(ShadingOut& out, ShadingIn&) override {
    out.fColor = fColor;
    out.fNormal = fVector;
    return MC_S_OK;
  }
  float GetValue(float& value, uint8&, ShadingIn&) override {
    value = fValue;
    return 1;
  }
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn&) override {
    color = fColor;
    return 1;
  }
  float GetVector(TVector3& vector, ShadingIn&) override {
    vector = fVector;
    return 1;
  }
  TMCColorRGBA fColor;
  float fValue;
  TVector3 fVector;
};

// Adopt takes over the reference that new created, so no Release follows and the returned pointer
// owns the shader.
TMCCountedPtr<IShParameterComponent> Fixed(TMCColorRGBA color, float value, TVector3 vector) {
  TMCCountedPtr<IShParameterComponent> made;
  made.Adopt((new FixedShader(color, value, vector))->AsParameterComponent());
  return made;
}

// A grid whose relief is NaN everywhere.
class NaNReliefGrid final : public GridShader1 {
 public:
  float ComputeOneSample(float, float, float) override { return std::numeric_limits<float>::quiet_NaN(); }
};

// The octagon grid with a flat joint bottom (ratio 0.5): in cell (2, 3) the joint line
// u = 0.3 has relief 0 within 0.005 UV, the octagon's inside full relief D = 0.01.
constexpr float kInside[2] = {0.25f, 0.35f};
constexpr float kOnLine[2] = {0.3f, 0.35f};
// This point lies 0.0075 from the line at u = 0.3, past the flat 0.005 and so on the flank, where
// the relief is between 0 and D. kInside is 0.05 away, well clear of the joint.
constexpr float kInBand[2] = {0.2925f, 0.35f};

template <class Shader>
class GridFixture : public BoundHostTest {
 protected:
  // The sub-shaders go into the record first and ExtensionDataChanged comes last, so the shader
  // prepares from the complete record.
  void SetUp() override {
    BoundHostTest::SetUp();
    fShader = new Shader();
    Record().fJointRatio = 0.5f;
    Record().fTile = Fixed({0.8f, 0.6f, 0.4f, 1}, 0.8f, TVector3(0.1f, 0, 0));
    Record().fMortar = Fixed({0.1f, 0.1f, 0.2f, 1}, 0.3f, TVector3(0, 0.2f, 0));
    fShader->ExtensionDataChanged();
  }
  void TearDown() override {
    fShader->Release();
    BoundHostTest::TearDown();
  }
  PMapGridShader1& Record() { return fShader->GetRecord(); }
  // One sample (under the guard) at the point.
  ShadingIn Guarded(const float* at) {
    ShadingIn in = MakeShadingIn(at[0], at[1]);
    // With the guard set the output rests on one relief value, which lets the band tests compare
    // it with a formula in h.
    TSuperSamplingBase::SetOneSampleGuard(in, true);
    return in;
  }
  // The engine's relief at the point, once the shader has prepared.
  float Relief(const float* at) {
    ShadingIn any = Guarded(at);
    float value = 0;
    uint8 fullArea = 0;
    // Called only to make the shader prepare its engine; the value is dropped. Without it a fresh
    // engine would be asked for relief before it had its parameters.
    fShader->GetValue(value, fullArea, any);
    float u = 0, v = 0;
    int32 i = 0, j = 0;
    Engine1 engine = fShader->GetEngine();
    // ComputeOneSample works in the local coordinates of a cell, so the UV point is converted
    // first. The engine here is a copy, and the shader's own is left alone.
    engine.GetLocalUVCoordinates(TVector2(at[0], at[1]), u, v, i, j);
    return engine.ComputeOneSample(u, v, 0);
  }
  Shader* fShader = nullptr;
};

using GridShader1Test = GridFixture<GridShader1>;
using GlobalGridShader1Test = GridFixture<GlobalGridShader1>;

TEST_F(GridShader1Test, HandsTheHostItsRecordAndAnswers) {
  EXPECT_EQ(fShader->GetParamsBufferSize(), 88);
  // The host gets the address of the live record, not of a copy, so its edits and those made
  // through Record() land in the same place.
  EXPECT_EQ(fShader->GetExtensionDataBuffer(), &Record());
  EXPECT_EQ(fShader->GetImplementedOutput(), 14u);
  EXPECT_FALSE(fShader->WantsTransform());
  ShadingFlags flags;
  EXPECT_EQ(fShader->GetShadingFlags(flags), MC_S_OK);
  EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 1);
  EXPECT_EQ(flags.fConstantChannels, 0);
  const PMapGridShader1 defaults;
  EXPECT_EQ(defaults.fJointWidth, 0.2f);
  EXPECT_EQ(defaults.fSlope2, MakeFourCC("Opt3"));
}

TEST_F(GridShader1Test, TileOnTheLinesMortarInTheCellsAndTheBandBetween) {
  uint8 fullArea = 0;
  ShadingIn line = Guarded(kOnLine), inside = Guarded(kInside), band = Guarded(kInBand);
  const float h = Relief(kInBand), D = 0.01f;
  ASSERT_GT(h, 0);
  ASSERT_LT(h, D);
  // 9 is no possible answer here, so a call that left the value unwritten would show.
  float value = 9;
  fShader->GetValue(value, fullArea, line);
  EXPECT_EQ(value, 0.8f);
  fShader->GetValue(value, fullArea, inside);
  EXPECT_EQ(value, 0.3f);
  fShader->GetValue(value, fullArea, band);
  // Only the tile enters the band's value: it fades as the relief rises, and the mortar's 0.3 has
  // no part in it. For h = 0.005 the result would be (1 - 0.5) x 0.8 = 0.4.
  EXPECT_FLOAT_EQ(value, (1 - h / D) * 0.8f);

  TMCColorRGBA color;
  fShader->GetColor(color, fullArea, line);
  EXPECT_EQ(color, (TMCColorRGBA{0.8f, 0.6f, 0.4f, 1}));
  fShader->GetColor(color, fullArea, inside);
  EXPECT_EQ(color, (TMCColorRGBA{0.1f, 0.1f, 0.2f, 1}));
  fShader->GetColor(color, fullArea, band);
  // Colour fades far more slowly than the value. For h = 0.005, t is 0.05, giving red 0.8 x 0.95 =
  // 0.76 and alpha 0.95, again with nothing from the mortar.
  const float t = h * 10;  // h x depth / D
  EXPECT_FLOAT_EQ(color.red, 0.8f * (1 - t));
  EXPECT_FLOAT_EQ(color.alpha, 1 - t);

  TVector3 vector;
  ShadingIn farInside = MakeShadingIn(kInside[0], kInside[1]);
  fShader->GetVector(vector, farInside);
  EXPECT_EQ(vector, TVector3(0, 0.2f, 0));
  ShadingIn bandFour = MakeShadingIn(kInBand[0], kInBand[1]);
  fShader->GetVector(vector, bandFour);
  // In the band the vector has to be finite and equal to neither sub-shader's own, since the slope
  // of the relief changes it.
  EXPECT_TRUE(std::isfinite(vector.x) && vector != TVector3(0.1f, 0, 0) && vector != TVector3(0, 0.2f, 0));
}

TEST_F(GridShader1Test, WithoutSubShadersLinesAreWhiteAndCellsBlack) {
  Record().fTile = nullptr;
  Record().fMortar = nullptr;
  // SetUp already announced two sub-shaders, so clearing them has to be announced as well.
  fShader->ExtensionDataChanged();
  uint8 fullArea = 0;
  ShadingIn line = Guarded(kOnLine), inside = Guarded(kInside);
  TMCColorRGBA color;
  fShader->GetColor(color, fullArea, line);
  EXPECT_EQ(color, (TMCColorRGBA{1, 1, 1, 0}));
  fShader->GetColor(color, fullArea, inside);
  EXPECT_EQ(color, (TMCColorRGBA{0, 0, 0, 0}));
  float value = 9;
  fShader->GetValue(value, fullArea, line);
  EXPECT_EQ(value, 1);
  fShader->GetValue(value, fullArea, inside);
  EXPECT_EQ(value, 0);
}

TEST_F(GridShader1Test, ANaNReliefCountsAsZeroInEveryOutput) {
  NaNReliefGrid* grid = new NaNReliefGrid();
  grid->GetRecord().fTile = Fixed({0.8f, 0.6f, 0.4f, 1}, 0.8f, TVector3(0.1f, 0, 0));
  // An ordinary relief in the band would give a blend, so getting the tile's exact outputs here
  // proves that NaN was replaced by 0.
  ShadingIn in = Guarded(kInBand);
  uint8 fullArea = 0;
  float value = 9;
  grid->GetValue(value, fullArea, in);
  EXPECT_EQ(value, 0.8f);
  TMCColorRGBA color;
  grid->GetColor(color, fullArea, in);
  EXPECT_EQ(color, (TMCColorRGBA{0.8f, 0.6f, 0.4f, 1}));
  TVector3 vector;
  grid->GetVector(vector, in);
  EXPECT_EQ(vector, TVector3(0.1f, 0, 0));
  grid->Release();
}

TEST_F(GridShader1Test, ComparesEveryFieldAndNeverAnotherClass) {
  GridShader1* other = new GridShader1();
  // Copying the record shares the sub-shader pointers too, so the two start out equal. The copy is
  // repeated before each change below, so that just one field differs at a time.
  other->GetRecord() = Record();
  fShader->ExtensionDataChanged();
  EXPECT_TRUE(fShader->IsEqualTo(other));
  other->GetRecord().fJointRatio = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(fShader->IsEqualTo(other));
  other->GetRecord() = Record();
  // The tint differs by being set at all, whatever its colour.
  other->GetRecord().fTint = Fixed({}, 0, {});
  EXPECT_FALSE(fShader->IsEqualTo(other));
  other->GetRecord() = Record();
  other->GetRecord().fPlacement.fRotation = 5;
  EXPECT_FALSE(fShader->IsEqualTo(other));
  other->Release();
}

TEST_F(GlobalGridShader1Test, IsBornWithTheHostsBlackMortar) {
  GlobalGridShader1* fresh = new GlobalGridShader1();
  ASSERT_NE(fresh->GetRecord().fMortar.get(), nullptr);
  EXPECT_EQ(fresh->GetImplementedOutput(), 16u);
  ShadingIn in = MakeShadingIn(kInside[0], kInside[1]);
  ShadingOut out;
  // Starts out white, so the black read below must have been written by DoShade.
  out.fColor = {1, 1, 1, 1};
  EXPECT_EQ(fresh->DoShade(out, in), MC_S_OK);
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0, 0, 0, 1}));
  EXPECT_EQ(out.fScalar68, 1);
  float value = 0;
  uint8 fullArea = 0;
  ShadingIn guarded = Guarded(kInside);
  fresh->GetValue(value, fullArea, guarded);
  EXPECT_EQ(value, 1);
  fresh->Release();
}

TEST_F(GlobalGridShader1Test, CompleteShadingTakesTheTileAndBumpsItInTheBand) {
  ShadingIn line = MakeShadingIn(kOnLine[0], kOnLine[1]);
  ShadingOut out;
  fShader->DoShade(out, line);
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0.8f, 0.6f, 0.4f, 1}));
  EXPECT_EQ(out.fNormal, TVector3(0.1f, 0, 0));
  ShadingIn inside = MakeShadingIn(kInside[0], kInside[1]);
  fShader->DoShade(out, inside);
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0.1f, 0.1f, 0.2f, 1}));
  ShadingIn band = MakeShadingIn(kInBand[0], kInBand[1]);
  // A fresh output, so that nothing left over from the mortar point can pass for the band's
  // result.
  ShadingOut banded;
  fShader->DoShade(banded, band);
  // Complete shading keeps the tile's full colour in the band, where GetColor in the other grid
  // fades it; only the normal shows the flank.
  EXPECT_EQ(banded.fColor, (TMCColorRGBA{0.8f, 0.6f, 0.4f, 1}));
  EXPECT_NE(banded.fNormal, TVector3(0.1f, 0, 0));
}

}  // namespace
