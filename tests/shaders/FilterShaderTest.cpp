// The filter shader over constant and stub inputs: levelled values and lightness,
// bump vectors, the flags and outputs it answers before any shading call, the
// dependency test and how often it runs, and what a removed input leaves behind.

#include <gtest/gtest.h>

#include <cmath>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/components/FilterShader.h"

namespace {

// An input that asks for the points it is told, answers the outputs it is told, and
// whose value is the u of its UV point (or a constant), counting its value calls.
class StubInput final : public HostShaderComponent {
 public:
  // The default 30 is 2 + 4 + 8 + 16, more outputs than the filter itself ever answers in these
  // tests.
  StubInput(bool uv, bool local, bool global, uint32 outputs = 30) : fOutputs(outputs) {
    fFlags.fNeeds[ShadingFlags::kUV] = uv;
    fFlags.fNeeds[ShadingFlags::kLocalPoint] = local;
    fFlags.fNeeds[ShadingFlags::kGlobalPoint] = global;
  }
  MCResult GetShadingFlags(ShadingFlags& flags) override {
    // Overwrites the caller's flags as a whole, so whatever they held before is lost.
    flags = fFlags;
    return MC_S_OK;
  }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float& value, uint8&, ShadingIn& in) override {
    ++fValueCalls;
    // Only the UV point enters the value, even when the stub claims to need the local or global
    // point. That mismatch is what the dependency test has to discover.
    value = fConstant ? 0.25f : in.fUV.x;
    return 1;
  }
  float GetColor(TMCColorRGBA&, uint8&, ShadingIn&) override { return 1; }
  float GetVector(TVector3&, ShadingIn&) override { return 1; }
  uint32 GetImplementedOutput() override { return fOutputs; }

  ShadingFlags fFlags;
  uint32 fOutputs;
  bool fConstant = false;
  int fValueCalls = 0;
};

// The fixture owns one filter, made by Over and released in TearDown; tests that need several
// create and release their own. The stubs are also held in fStubs, so a test can still read
// fValueCalls after the filter has let go of its input.
class FilterShaderTest : public BoundHostTest {
 protected:
  void TearDown() override {
    // The filter goes before the base class tears down what it set up. The check covers tests that
    // never call Over.
    if (fFilter) fFilter->Release();
    BoundHostTest::TearDown();
  }
  // A filter over `input`, which the record holds from now on.
  FilterShader* Over(IShParameterComponent* input) {
    // Call this once per test: a second call would overwrite the only pointer through which
    // TearDown releases the first filter.
    fFilter = new FilterShader();
    fFilter->GetRecord().fInput = input;
    return fFilter;
  }
  StubInput* Stub(bool uv, bool local, bool global, uint32 outputs = 30) {
    TMCCountedPtr<StubInput> stub;
    stub.Adopt(new StubInput(uv, local, global, outputs));
    fStubs.push_back(stub);
    return stub.get();
  }
  // Gives the pixel a size of 1/256 along u and v, in UV and local space alike, so that bump
  // sampling has a non-zero footprint to work with.
  static ShadingIn Pixel(float u, float v) {
    ShadingIn in = MakeShadingIn(u, v);
    in.fUVDerivative1 = TVector2(1.0f / 256, 0);
    in.fUVDerivative2 = TVector2(0, 1.0f / 256);
    in.fPointLocDerivative1 = TVector3(1.0f / 256, 0, 0);
    in.fPointLocDerivative2 = TVector3(0, 1.0f / 256, 0);
    return in;
  }

  std::vector<TMCCountedPtr<StubInput>> fStubs;
  FilterShader* fFilter = nullptr;
};

TEST_F(FilterShaderTest, WithoutInputEveryOutputIsLeftAsTheCallerPassedIt) {
  FilterShader* filter = Over(nullptr);
  EXPECT_EQ(filter->GetImplementedOutput(), 14u);
  ShadingFlags flags;
  EXPECT_EQ(filter->GetShadingFlags(flags), MC_S_OK);
  // With no input to ask, the filter falls back to requesting UV.
  EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 1);
  EXPECT_EQ(flags.fConstantChannels, 0);
  ShadingIn in = Pixel(0.3f, 0.4f);
  // Values that the filter would not produce itself, so that any write shows; with an input, for
  // example, fullArea comes back as 1, not 3.
  float value = 7;
  uint8 fullArea = 3;
  TMCColorRGBA color{0.1f, 0.2f, 0.3f, 0.4f};
  TVector3 vector(1, 2, 3);
  EXPECT_EQ(filter->GetValue(value, fullArea, in), 1);
  EXPECT_EQ(filter->GetColor(color, fullArea, in), 1);
  EXPECT_EQ(filter->GetVector(vector, in), 1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(fullArea, 3);
  EXPECT_EQ(color, (TMCColorRGBA{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(vector, TVector3(1, 2, 3));
}

TEST_F(FilterShaderTest, ValuesGoThroughTheLevels) {
  struct Case {
    float input;
    float min, max;
    uint8 invert;
    float expected;
  };
  // Input outside [0, 1] is clamped, and min and max are the ends of the output range: 0.5 with
  // 0.2 and 0.4 gives 0.2 + 0.5 * (0.4 - 0.2) = 0.3. Inversion turns 0.3 into 0.7.
  const Case cases[] = {
      {0.3f, 0, 1, 0, 0.3f}, {1.7f, 0, 1, 0, 1},     {-0.2f, 0, 1, 0, 0},
      {0.3f, 0, 1, 1, 0.7f}, {0.5f, 0.2f, 0.4f, 0, 0.3f},
  };
  for (const Case& c : cases) {
    // A new filter for each case, so nothing prepared for one set of levels reaches the next.
    FilterShader* filter = new FilterShader();
    filter->GetRecord().fInput = MakeValueShader(c.input);
    filter->GetRecord().fLevels.fMin = c.min;
    filter->GetRecord().fLevels.fMax = c.max;
    filter->GetRecord().fLevels.fInvert = c.invert;
    float value = -1;
    uint8 fullArea = 0;
    ShadingIn in = Pixel(0.5f, 0.5f);
    filter->GetValue(value, fullArea, in);
    EXPECT_NEAR(value, c.expected, 1e-6) << c.input;
    EXPECT_EQ(fullArea, 1);
    filter->Release();
  }
}

TEST_F(FilterShaderTest, ColoursKeepHueSaturationAndAlphaWhileTheLightnessIsLevelled) {
  FilterShader* filter = Over(MakeColorShader(0.8f, 0.4f, 0.2f, 0.6f));
  ShadingIn in = Pixel(0.5f, 0.5f);
  TMCColorRGBA color;
  uint8 fullArea = 0;
  filter->GetColor(color, fullArea, in);
  EXPECT_NEAR(color.red, 0.8f, 1e-6);
  EXPECT_NEAR(color.green, 0.4f, 1e-6);
  EXPECT_NEAR(color.blue, 0.2f, 1e-6);
  EXPECT_EQ(color.alpha, 0.6f);
  // Lightness 0.5 inverted is 0.5 again; 0.8, 0.4, 0.2 has lightness 0.5.
  filter->GetRecord().fLevels.fInvert = 1;
  filter->GetRecord().fInput = MakeColorShader(0.6f, 0.3f, 0.15f, 1);  // lightness 0.375
  // The record was changed behind the filter's back; this call makes it prepare again from the new
  // input and levels.
  filter->ExtensionDataChanged();
  filter->GetColor(color, fullArea, in);
  TMCColorRGB rgb{color.red, color.green, color.blue};
  float hue = 0, lightness = 0, saturation = 0;
  rgb.GetHLS(hue, lightness, saturation);
  // Lightness is (0.6 + 0.15) / 2 = 0.375, inverted 0.625. Hue (0.3 - 0.15) / 0.45 / 6 = 0.0556
  // and saturation 0.45 / 0.75 = 0.6 are those of the input colour.
  EXPECT_NEAR(lightness, 0.625f, 1e-5);
  EXPECT_NEAR(hue, 0.0555556f, 1e-5);
  EXPECT_NEAR(saturation, 0.6f, 1e-5);
}

TEST_F(FilterShaderTest, FlagsAndOutputsAreTheInputsBeforeAnyShadingCall) {
  const struct {
    uint32 inputOutputs;
    uint32 expected;
  } cases[] = {{30, 14}, {2, 10}, {4, 12}, {16, 8}, {0, 8}};
  // Of the input's outputs only bits 2 and 4 pass through, and 8 is always added: 30 gives 6 + 8 =
  // 14, 16 gives just 8.
  for (const auto& c : cases) {
    FilterShader* filter = new FilterShader();
    filter->GetRecord().fInput = Stub(false, false, true, c.inputOutputs);
    EXPECT_EQ(filter->GetImplementedOutput(), c.expected) << c.inputOutputs;
    ShadingFlags flags;
    filter->GetShadingFlags(flags);
    EXPECT_EQ(flags.fNeeds[ShadingFlags::kGlobalPoint], 1);
    // The fallback to UV applies only without an input; here the stub's own needs are passed on
    // unchanged.
    EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 0);
    EXPECT_EQ(flags.fConstantChannels, 0);
    filter->Release();
  }
}

TEST_F(FilterShaderTest, DependencyTestKeepsTheSpaceTheValueReallyDependsOn) {
  StubInput* uvOnly = Stub(true, false, true);
  FilterShader* filter = Over(uvOnly);
  filter->ExtensionDataChanged();
  ShadingFlags flags;
  // Asking for the flags is what runs the dependency test, so it must precede the Uses queries.
  // The stub claims UV and global point, but its value follows UV alone, so only UV remains.
  filter->GetShadingFlags(flags);
  EXPECT_TRUE(filter->UsesUV());
  EXPECT_FALSE(filter->UsesLocalPoint());
  EXPECT_FALSE(filter->UsesGlobalPoint());
  // It stops as soon as UV leads by 11 differing pairs.
  EXPECT_LT(uvOnly->fValueCalls, 100);
}

TEST_F(FilterShaderTest, ConstantInputLeavesTheReportedSpacesAfterAllRounds) {
  StubInput* constant = Stub(true, true, false);
  constant->fConstant = true;
  FilterShader* filter = Over(constant);
  ShadingFlags flags;
  filter->GetShadingFlags(flags);
  EXPECT_TRUE(filter->UsesUV());
  EXPECT_TRUE(filter->UsesLocalPoint());
  // No pair ever differs, so neither space takes the lead, all 16000 rounds run, and both claimed
  // spaces are kept.
  EXPECT_EQ(constant->fValueCalls, 16000 * 4);
}

TEST_F(FilterShaderTest, InputOfOneSpaceIsNeverTested) {
  StubInput* uv = Stub(true, false, false);
  FilterShader* filter = Over(uv);
  ShadingFlags flags;
  filter->GetShadingFlags(flags);
  // With a single claimed space there is nothing to decide, so the input is not evaluated at all.
  EXPECT_EQ(uv->fValueCalls, 0);
  EXPECT_TRUE(filter->UsesUV());
}

TEST_F(FilterShaderTest, DependencyTestRunsOncePerChangeAndNotAfterTheRangeSearch) {
  StubInput* constant = Stub(true, false, true);
  constant->fConstant = true;
  FilterShader* filter = Over(constant);
  ShadingIn in = Pixel(0.5f, 0.5f);
  float value = 0;
  uint8 fullArea = 0;
  filter->GetValue(value, fullArea, in);
  const int afterPreparation = constant->fValueCalls;
  // The first value call prepares the filter, 64000 calls, and then shades once: 64001.
  EXPECT_EQ(afterPreparation, 16000 * 4 + 1);
  for (int k = 0; k < 5; ++k) filter->GetValue(value, fullArea, in);
  EXPECT_EQ(constant->fValueCalls, afterPreparation + 5);
  TMCCountedPtr<IMFResponder> search;
  search.Adopt(new ButtonResponder(MakeFourCC("Sear")));
  // The search evaluates the input 16000 times, bringing the count from 64006 to 80006. The next
  // value call adds only 1, so the search must not discard the result of the dependency test.
  EXPECT_EQ(filter->HandleEvent(1, search, nullptr), MC_S_OK);
  EXPECT_EQ(constant->fValueCalls, afterPreparation + 5 + 16000);
  filter->GetValue(value, fullArea, in);
  EXPECT_EQ(constant->fValueCalls, afterPreparation + 5 + 16000 + 1);
  filter->ExtensionDataChanged();
  filter->GetValue(value, fullArea, in);
  // Only a reported change brings the full preparation back: 80007 + 64001 = 144008.
  EXPECT_EQ(constant->fValueCalls, 2 * afterPreparation + 5 + 16000 + 1);
}

TEST_F(FilterShaderTest, BumpFollowsTheInputsValueInItsSpace) {
  FilterShader* filter = Over(Stub(true, false, false));
  ShadingIn in = Pixel(0.3f, 0.6f);
  TVector3 vector;
  filter->GetVector(vector, in);
  // The value rises with u: the bump leans along the first tangent only.
  EXPECT_GT(std::fabs(vector.x), 1e-4f);
  EXPECT_NEAR(vector.y, 0, 1e-6);
  EXPECT_NEAR(vector.z, 0, 1e-6);
  // The input sees the caller's guard as it was; the caller's guard is left clear.
  EXPECT_FALSE(TSuperSamplingBase::IsOneSampleGuardSet(in));
}

TEST_F(FilterShaderTest, RemovedInputTakesItsSpacesAlong) {
  FilterShader* filter = Over(Stub(true, false, false));
  ShadingIn in = Pixel(0.3f, 0.6f);
  TVector3 vector;
  filter->GetVector(vector, in);
  // Makes sure there is a prepared space to lose; otherwise the check after the removal would
  // prove nothing.
  ASSERT_TRUE(filter->UsesUV());
  filter->GetRecord().fInput = nullptr;
  // Without this call the filter would not learn that its input is gone. The next GetVector must
  // then leave the vector alone and forget the UV space.
  filter->ExtensionDataChanged();
  vector = TVector3(1, 2, 3);
  filter->GetVector(vector, in);
  EXPECT_EQ(vector, TVector3(1, 2, 3));
  EXPECT_FALSE(filter->UsesUV());
  EXPECT_EQ(filter->GetImplementedOutput(), 14u);
}

TEST_F(FilterShaderTest, FiltersCompareEqualWithTheSameInputAndLevels) {
  TMCCountedPtr<IShParameterComponent> input = MakeValueShader(0.5f);
  FilterShader *a = new FilterShader(), *b = new FilterShader();
  a->GetRecord().fInput = input;
  b->GetRecord().fInput = input;
  EXPECT_TRUE(a->IsEqualTo(b));
  b->GetRecord().fLevels.fGain = 0.7f;
  EXPECT_FALSE(a->IsEqualTo(b));
  // Puts the gain back so that the input is the only difference left. The new input has the same
  // value, 0.5, but is another object, and that alone makes the filters unequal.
  b->GetRecord().fLevels.fGain = 0.5f;
  b->GetRecord().fInput = MakeValueShader(0.5f);
  EXPECT_FALSE(a->IsEqualTo(b));
  a->Release();
  b->Release();
}

}  // namespace
