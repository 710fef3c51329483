/*
 * Checks how a raw shader value is remapped by gain, bias, min, max and invert, and how a range
 * search sets min and max from the values a shader gives. A stub shader returns a ramp along u and
 * sends it through the same prepare and remap steps that the fixture also calls directly. The
 * stub's record is the shared state: tests edit its levels, the search writes min and max back
 * into it, and the shader has to prepare again before such a change counts. Counters in the stub
 * tell how often it was prepared and how often it was sampled under the guard.
 */
#include "shaders/components/GrayScaleBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "shaders/engines/TSuperSamplingBase.h"

namespace {

struct StubRecord {
  GrayScaleBasePMap fLevels;
  float fLow = 0.2f, fHigh = 0.7f;  // the raw value runs from fLow to fHigh along u
};

// A one-value shader whose raw value is a ramp in u (or a constant, or NaN).
class StubGrayShader final : public TSuperSamplingBase, public GrayScaleBase {
 public:
  // Prepares only while the flag is clear, so fPreparations counts real preparations, not calls.
  // With the default record the raw value is 0.2 at u = 0 and 0.7 at u = 1, before PostProcess
  // remaps it in place.
  float GetValue(float& value, uint8&, ShadingIn& in) override {
    if (!fPrepared) {
      PreProcess(fRecord.fLevels);
      fPrepared = 1;
      ++fPreparations;
    }
    if (TSuperSamplingBase::IsOneSampleGuardSet(in)) ++fGuardedCalls;
    value = fRecord.fLow + (fRecord.fHigh - fRecord.fLow) * in.fUV.x;
    PostProcess(value, fRecord.fLevels);
    return 1;
  }
  void* GetExtensionDataBuffer() override { return &fRecord; }
  int32 GetParamsBufferSize() override { return sizeof(StubRecord); }
  // Clearing the flag makes the next GetValue run PreProcess on the record as it then stands.
  MCResult ExtensionDataChanged() override {
    fPrepared = 0;
    return MC_S_OK;
  }
  void ResearchMinMax() override { ResearchMinMaxImp(fRecord.fLevels); }

  StubRecord fRecord;
  int fPreparations = 0;
  int fGuardedCalls = 0;
};

class GrayScaleBaseTest : public BoundHostTest {
 protected:
  void TearDown() override {
    fShader->Release();
    BoundHostTest::TearDown();
  }
  float Levels(float raw, float gain, float bias) {
    GrayScaleBasePMap block;
    block.fGain = gain;
    block.fBias = bias;
    return Levels(raw, block);
  }
  // Keeps the order GetValue uses: PreProcess with a block, then PostProcess with the same block.
  // raw is a copy, which PostProcess overwrites.
  float Levels(float raw, const GrayScaleBasePMap& block) {
    fShader->PreProcess(block);
    fShader->PostProcess(raw, block);
    return raw;
  }
  StubGrayShader* fShader = new StubGrayShader();
};

TEST_F(GrayScaleBaseTest, LevelsRemapClampGainBiasAndInvert) {
  struct Case {
    float gain, bias, min, max;
    uint8 invert;
    float raw, expected;
  };
  // The exponent is ln 0.2 / -ln 2, about 2.32, so 0.5^e is 0.2. Raw 0.25 is then expected at 0.5
  // x 0.2 = 0.1 and raw 0.75 at 1 - 0.1 = 0.9.
  const float e = std::log(1 - 0.8) / -0.6931472;  // gain 0.8
  const Case cases[] = {
      {0.5f, 0.5f, 0, 1, 0, 0.3f, 0.3f},           // defaults leave [0, 1] alone
      {0.5f, 0.5f, 0, 1, 0, 1.3f, 1},              // and clamp
      {0.5f, 0.5f, 0, 1, 0, -0.2f, 0},
      {0.5f, 0.5f, 1, 0, 0, 0.3f, 0.7f},           // min above max turns the ramp round
      {0.5f, 0.5f, 0.2f, 0.6f, 0, 0.5f, 0.4f},     // min + v (max - min)
      {0.8f, 0.5f, 0, 1, 0, 0.5f, 0.5f},           // any gain keeps 0.5
      {0.8f, 0.5f, 0, 1, 0, 0.25f, static_cast<float>(0.5 * std::pow(0.5, e))},
      {0.8f, 0.5f, 0, 1, 0, 0.75f, static_cast<float>(1 - 0.5 * std::pow(0.5, e))},
      {0.5f, 0.3f, 0, 1, 0, 0.5f, 0.3f},           // a bias b maps 0.5 to b
      {0.5f, 0.5f, 0, 1, 1, 0.3f, 0.7f},           // invert
      {0.0f, 0.5f, 0, 1, 0, 0.25f, Levels(0.25f, 0.0001f, 0.5f)},  // gain 0 acts as 0.0001
      {0.5f, 1.0f, 0, 1, 0, 0.25f, Levels(0.25f, 0.5f, 0.9999f)},  // bias 1 acts as 0.9999
  };
  for (const Case& c : cases) {
    GrayScaleBasePMap block;
    block.fGain = c.gain;
    block.fBias = c.bias;
    block.fMin = c.min;
    block.fMax = c.max;
    block.fInvert = c.invert;
    EXPECT_NEAR(Levels(c.raw, block), c.expected, 1e-6) << c.gain << " " << c.bias << " " << c.raw;
  }
  GrayScaleBasePMap block;
  // NaN turns into 0 ahead of the inversion, which is why the inverted block below answers 1 - 0 =
  // 1.
  EXPECT_EQ(Levels(std::numeric_limits<float>::quiet_NaN(), block), 0);
  block.fInvert = 1;
  EXPECT_EQ(Levels(std::numeric_limits<float>::quiet_NaN(), block), 1);
}

TEST_F(GrayScaleBaseTest, RangeSearchStretchesTheValuesToFillZeroToOne) {
  GrayScaleBasePMap& levels = fShader->fRecord.fLevels;
  levels.fGain = 0.7f;
  levels.fBias = 0.4f;
  ButtonResponder* search = new ButtonResponder(MakeFourCC("Sear"));
  EXPECT_EQ(fShader->HandleEvent(0, search, nullptr), MC_S_OK);
  search->Release();
  EXPECT_EQ(fShader->fGuardedCalls, 16000);
  // Min and max solve min + raw (max - min) for the ends of the ramp: -0.4 + 0.2 x 2 = 0 and -0.4
  // + 0.7 x 2 = 1. They follow the raw values, so the gain of 0.7 and bias of 0.4 must not bend
  // them.
  EXPECT_NEAR(levels.fMin, -0.4f, 1e-3);
  EXPECT_NEAR(levels.fMax, 1.6f, 1e-3);
  EXPECT_EQ(levels.fGain, 0.7f);
  EXPECT_EQ(levels.fBias, 0.4f);
  // The search leaves the shader to prepare again, so its result takes effect.
  const int preparations = fShader->fPreparations;
  // Neutral gain and bias, so that the two values read below show the min-max stretch alone.
  levels.fGain = levels.fBias = 0.5f;
  ShadingIn in = MakeShadingIn(0, 0);
  float value = 0;
  uint8 fullArea = 0;
  fShader->GetValue(value, fullArea, in);
  EXPECT_EQ(fShader->fPreparations, preparations + 1);
  EXPECT_NEAR(value, 0, 1e-3);
  in.fUV = TVector2(1, 0);
  fShader->GetValue(value, fullArea, in);
  EXPECT_NEAR(value, 1, 1e-3);
}

TEST_F(GrayScaleBaseTest, RangeSearchWithoutSpreadKeepsMinAndMax) {
  GrayScaleBasePMap& levels = fShader->fRecord.fLevels;
  levels.fMin = 0.1f;
  levels.fMax = 0.9f;
  for (float raw : {0.6f, std::numeric_limits<float>::quiet_NaN()}) {
    // Equal ends make the ramp constant, and NaN ends make it NaN everywhere; neither gives a
    // range that could be stretched to [0, 1].
    fShader->fRecord.fLow = fShader->fRecord.fHigh = raw;
    fShader->ResearchMinMax();
    EXPECT_EQ(levels.fMin, 0.1f) << raw;
    EXPECT_EQ(levels.fMax, 0.9f) << raw;
  }
}

TEST_F(GrayScaleBaseTest, OtherEventsAndAnswers) {
  ButtonResponder* other = new ButtonResponder(MakeFourCC("SEED"));
  EXPECT_EQ(fShader->HandleEvent(0, other, nullptr), MC_S_FALSE);
  EXPECT_EQ(fShader->HandleEvent(0, nullptr, nullptr), MC_S_FALSE);
  other->Release();
  // No guarded call means that neither the foreign button nor the null one started a search.
  EXPECT_EQ(fShader->fGuardedCalls, 0);
  EXPECT_EQ(fShader->GetImplementedOutput(), 2u);
  EXPECT_FALSE(fShader->WantsTransform());
  GrayScaleBasePMap block;
  block.fGain = 0.9f;
  block.Init();
  EXPECT_EQ(block.fGain, 0.5f);
}

TEST_F(GrayScaleBaseTest, ShadersOfOneClassWithEqualRecordsCompareEqual) {
  StubGrayShader* other = new StubGrayShader();
  // Two separate objects are equal through the contents of their records, so changing one bias is
  // enough to part them.
  EXPECT_TRUE(fShader->IsEqualTo(other));
  other->fRecord.fLevels.fBias = 0.25f;
  EXPECT_FALSE(fShader->IsEqualTo(other));
  other->Release();
}

}  // namespace
