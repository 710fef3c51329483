// The perturbation shader: the point its input sees for constant and sloped perturbing
// values in both modes, the coordinates it leaves alone, degenerate footprints and
// amounts, the caller's word after DoShade, and comparisons.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "runtime/HostShaderComponent.h"
#include "shaders/components/PerturbationShader.h"

namespace {

// An input that asks for the points it is told and keeps the record it was last
// handed; its DoShade sets the one-sample guard as a supersampling shader would.
class PointProbe final : public HostShaderComponent {
 public:
  // The three switches fix which coordinates the input claims to need. The perturbation shader
  // moves just those, so each test picks here the points it wants to see move and the ones it
  // wants to see left alone.
  PointProbe(bool uv, bool local, bool global) {
    fFlags.fNeeds[ShadingFlags::kUV] = uv;
    fFlags.fNeeds[ShadingFlags::kLocalPoint] = local;
    fFlags.fNeeds[ShadingFlags::kGlobalPoint] = global;
  }
  MCResult GetShadingFlags(ShadingFlags& flags) override {
    flags = fFlags;
    return MC_S_OK;
  }
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override {
    // Copied before the guard bit goes in below, so fSeen shows the call word as it was received.
    fSeen = in;
    // Red and green carry the UV point, which lets a test read the moved point from the shader's
    // output.
    out.fColor = TMCColorRGBA{in.fUV.x, in.fUV.y, 0, 1};
    in.fCallFlags[1] |= 1;
    return MC_S_OK;
  }
  float GetValue(float& value, uint8&, ShadingIn& in) override {
    fSeen = in;
    value = in.fUV.x;
    return 1;
  }
  float GetColor(TMCColorRGBA& color, uint8&, ShadingIn& in) override {
    fSeen = in;
    color = TMCColorRGBA{1, 1, 1, 1};
    return 1;
  }
  float GetVector(TVector3& vector, ShadingIn& in) override {
    fSeen = in;
    vector = TVector3(0, 0, 1);
    return 1;
  }

  ShadingFlags fFlags;
  // Holds the last record received, overwritten by each of the four shading calls; it says nothing
  // about a call that never reached the probe.
  ShadingIn fSeen;
};

// A perturbing shader whose value is a + bu u + bv v + bx x of the record's points.
class RampShader final : public HostShaderComponent {
 public:
  // The value is linear in the points, so its slope is the same wherever the samples fall: bu
  // along u, bv along v, bx along local x. That is why the expected shifts can be worked out by
  // hand.
  RampShader(float a, float bu, float bv, float bx) : fA(a), fBU(bu), fBV(bv), fBX(bx) {}
  MCResult GetShadingFlags(ShadingFlags&) override { return MC_S_OK; }
  MCResult DoShade(ShadingOut&, ShadingIn&) override { return MC_S_OK; }
  float GetValue(float& value, uint8&, ShadingIn& in) override {
    value = fA + fBU * in.fUV.x + fBV * in.fUV.y + fBX * in.fPointLoc.x;
    return 1;
  }
  float GetColor(TMCColorRGBA&, uint8&, ShadingIn&) override { return 1; }
  float GetVector(TVector3&, ShadingIn&) override { return 1; }

 private:
  float fA, fBU, fBV, fBX;
};

// Builds a T and puts it into a counted pointer through Adopt. The fixture below has a member of
// the same name that hides this one, so tests have to call it as ::Made.
template <class T, class... Args>
TMCCountedPtr<T> Made(Args... args) {
  TMCCountedPtr<T> made;
  made.Adopt(new T(args...));
  return made;
}

// Keeps the shader under test in fShader, which the member Made fills and TearDown releases. A
// loop that builds several shaders has to release each one and null the field before the next
// round.
class PerturbationShaderTest : public BoundHostTest {
 protected:
  void TearDown() override {
    // Loops null fShader after their own Release, and this check then skips it; otherwise their
    // last shader would be released twice.
    if (fShader) fShader->Release();
    BoundHostTest::TearDown();
  }
  // Overwrites fShader without releasing what it held. Amount and scales keep their record
  // defaults unless the test sets them before its first shading call.
  PerturbationShader* Made(PointProbe* input, IShParameterComponent* perturbing, const char* mode = "Scal") {
    fShader = new PerturbationShader();
    fShader->GetRecord().fInput = input;
    fShader->GetRecord().fPerturbing = perturbing;
    // MakeFourCC takes an array of five chars, so the pointer is viewed as one: mode must point at
    // four characters and a terminator.
    fShader->GetRecord().fPerturbMode = MakeFourCC(reinterpret_cast<const char(&)[5]>(*mode));
    return fShader;
  }
  // One pixel with a footprint of 1/256 along each axis, over which vector mode can measure a
  // slope. The local and global points differ in every component, so mixing up the two shows.
  static ShadingIn Pixel(float u, float v) {
    ShadingIn in = MakeShadingIn(u, v);
    in.fUVDerivative1 = TVector2(1.0f / 256, 0);
    in.fUVDerivative2 = TVector2(0, 1.0f / 256);
    in.fPointLoc = TVector3(2, 3, 4);
    in.fPoint = TVector3(5, 6, 7);
    in.fPointLocDerivative1 = TVector3(1.0f / 256, 0, 0);
    in.fPointLocDerivative2 = TVector3(0, 1.0f / 256, 0);
    return in;
  }
  // The record the input was handed for a value at (u, v).
  static ShadingIn SeenAt(PerturbationShader* shader, PointProbe* probe, ShadingIn in) {
    // The value is thrown away; what counts is the record the probe stored during the call. The
    // caller's record came in by value, so it is not touched.
    float value = 0;
    uint8 fullArea = 0;
    shader->GetValue(value, fullArea, in);
    return probe->fSeen;
  }

  PerturbationShader* fShader = nullptr;
};

// The expected shift is (value - 0.5) / 100 on both coordinates: 0.75 gives 0.0025, 0 gives
// -0.005, and 0.5 is the neutral value that moves nothing.
TEST_F(PerturbationShaderTest, ScalarModeMovesTheUVPointByTheValueAroundOneHalf) {
  const struct {
    float perturbing;
    float du;
  } cases[] = {{1.0f, 0.005f}, {0.0f, -0.005f}, {0.5f, 0}, {0.75f, 0.0025f}};
  for (const auto& c : cases) {
    TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(true, false, false);
    PerturbationShader* shader = Made(probe, MakeValueShader(c.perturbing));
    const ShadingIn seen = SeenAt(shader, probe, Pixel(0.3f, 0.6f));
    EXPECT_NEAR(seen.fUV.x, 0.3f + c.du, 1e-6) << c.perturbing;
    EXPECT_NEAR(seen.fUV.y, 0.6f + c.du, 1e-6) << c.perturbing;
    // The input asks for UV only: its points stay where they were.
    EXPECT_EQ(seen.fPointLoc, TVector3(2, 3, 4));
    EXPECT_EQ(seen.fPoint, TVector3(5, 6, 7));
    fShader->Release();
    fShader = nullptr;
  }
}

// A perturbing value of 1 shifts by 0.005 before scaling. Scale 2 makes that 0.01 (x from 2 to
// 2.01), scale 0 leaves y exactly as it was, and scale -1 turns it round (z from 4 to 3.995). UV
// must match exactly, as this input does not ask for it.
TEST_F(PerturbationShaderTest, ScalesWeighEachCoordinateTheInputAsksFor) {
  TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(false, true, true);
  PerturbationShader* shader = Made(probe, MakeValueShader(1));
  shader->GetRecord().fScaleU = 2;
  shader->GetRecord().fScaleV = 0;
  shader->GetRecord().fScaleW = -1;
  const ShadingIn seen = SeenAt(shader, probe, Pixel(0.3f, 0.6f));
  EXPECT_EQ(seen.fUV, TVector2(0.3f, 0.6f));
  EXPECT_NEAR(seen.fPointLoc.x, 2.01f, 1e-6);
  EXPECT_EQ(seen.fPointLoc.y, 3);
  EXPECT_NEAR(seen.fPointLoc.z, 3.995f, 1e-6);
  EXPECT_NEAR(seen.fPoint.x, 5.01f, 1e-6);
  EXPECT_NEAR(seen.fPoint.z, 6.995f, 1e-6);
}

TEST_F(PerturbationShaderTest, VectorModeMovesAlongTheSlopeOfThePerturbingValue) {
  struct Case {
    float a, bu, bv;
    float du, dv;
  };
  // A value rising with u by 1 per UV unit slopes -0.01 per pattern unit of the samples
  // (scales 0.01): the point moves by amount x slope.
  const Case cases[] = {
      {0.7f, 0, 0, 0, 0}, {0, 1, 0, -0.0001f, 0}, {0, 0, 1, 0, -0.0001f}, {0, 2, -1, -0.0002f, 0.0001f}};
  for (const Case& c : cases) {
    TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(true, false, false);
    TMCCountedPtr<RampShader> ramp = ::Made<RampShader>(c.a, c.bu, c.bv, 0.0f);
    PerturbationShader* shader = Made(probe, ramp, "Vect");
    const ShadingIn seen = SeenAt(shader, probe, Pixel(0.3f, 0.6f));
    // The tolerance is a few float steps at 0.6, far below the smallest non-zero shift of 0.0001.
    EXPECT_NEAR(seen.fUV.x, 0.3f + c.du, 2e-7) << c.bu << " " << c.bv;
    EXPECT_NEAR(seen.fUV.y, 0.6f + c.dv, 2e-7) << c.bu << " " << c.bv;
    fShader->Release();
    fShader = nullptr;
  }
}

// The ramp's value is the local x itself, so x must fall below 2 while y, along which the value is
// flat, stays. Just the direction in x is checked, not the distance.
TEST_F(PerturbationShaderTest, VectorModeMovesTheLocalPointByTheSolidSlope) {
  TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(false, true, false);
  PerturbationShader* shader = Made(probe, ::Made<RampShader>(0.0f, 0.0f, 0.0f, 1.0f), "Vect");
  const ShadingIn seen = SeenAt(shader, probe, Pixel(0.3f, 0.6f));
  EXPECT_LT(seen.fPointLoc.x, 2);
  EXPECT_NEAR(seen.fPointLoc.y, 3, 1e-6);
  EXPECT_EQ(seen.fUV, TVector2(0.3f, 0.6f));
}

// The ramp rises along v too, but with a zero second derivative there is no length to measure that
// rise over. The axis must add exactly nothing, while u still moves by its usual -0.0001.
TEST_F(PerturbationShaderTest, ZeroLengthFootprintAxisGivesNoSlope) {
  TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(true, false, false);
  PerturbationShader* shader = Made(probe, ::Made<RampShader>(0.0f, 1.0f, 1.0f, 0.0f), "Vect");
  ShadingIn in = Pixel(0.3f, 0.6f);
  in.fUVDerivative2 = TVector2(0, 0);
  const ShadingIn seen = SeenAt(shader, probe, in);
  EXPECT_NEAR(seen.fUV.x, 0.3f - 0.0001f, 2e-7);
  EXPECT_EQ(seen.fUV.y, 0.6f);
}

TEST_F(PerturbationShaderTest, NoCoordinateTheInputSeesIsNaN) {
  // Both modes run because each works out its shift in its own way. The NaN value and the infinite
  // amount would make any shift NaN, and the coordinates must then come through unchanged, not
  // merely finite.
  for (const char* mode : {"Scal", "Vect"}) {
    TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(true, true, true);
    PerturbationShader* shader = Made(probe, MakeValueShader(std::numeric_limits<float>::quiet_NaN()), mode);
    shader->GetRecord().fAmount = std::numeric_limits<float>::infinity();
    const ShadingIn seen = SeenAt(shader, probe, Pixel(0.3f, 0.6f));
    EXPECT_EQ(seen.fUV, TVector2(0.3f, 0.6f)) << mode;
    EXPECT_EQ(seen.fPointLoc, TVector3(2, 3, 4)) << mode;
    EXPECT_EQ(seen.fPoint, TVector3(5, 6, 7)) << mode;
    fShader->Release();
    fShader = nullptr;
  }
}

// A missing perturbing shader is not read as the value 0, which would move the point by -0.005.
TEST_F(PerturbationShaderTest, WithoutPerturbingShaderThePointStays) {
  TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(true, true, true);
  PerturbationShader* shader = Made(probe, nullptr);
  const ShadingIn seen = SeenAt(shader, probe, Pixel(0.3f, 0.6f));
  EXPECT_EQ(seen.fUV, TVector2(0.3f, 0.6f));
}

TEST_F(PerturbationShaderTest, WithoutInputNothingIsWritten) {
  // The outputs start with recognisable values, so a write of any kind shows. The calls still
  // report 1 and MC_S_OK, and with no input to ask, the flags request UV.
  PerturbationShader* shader = Made(nullptr, MakeValueShader(1));
  ShadingIn in = Pixel(0.3f, 0.6f);
  float value = 7;
  uint8 fullArea = 3;
  TMCColorRGBA color{0.1f, 0.2f, 0.3f, 0.4f};
  TVector3 vector(1, 2, 3);
  ShadingOut out;
  EXPECT_EQ(shader->GetValue(value, fullArea, in), 1);
  EXPECT_EQ(shader->GetColor(color, fullArea, in), 1);
  EXPECT_EQ(shader->GetVector(vector, in), 1);
  EXPECT_EQ(shader->DoShade(out, in), MC_S_OK);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(fullArea, 3);
  EXPECT_EQ(color, (TMCColorRGBA{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(vector, TVector3(1, 2, 3));
  EXPECT_EQ(out.fColor, TMCColorRGBA());
  ShadingFlags flags;
  shader->GetShadingFlags(flags);
  EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 1);
  EXPECT_EQ(shader->GetImplementedOutput(), 30u);
}

// Nothing has been shaded when the flags are asked for, so the answer cannot rest on work done by
// an earlier call. UV is 0 here, unlike the case without an input.
TEST_F(PerturbationShaderTest, FlagsAreTheInputsBeforeAnyShadingCall) {
  TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(false, false, true);
  PerturbationShader* shader = Made(probe, MakeValueShader(1));
  ShadingFlags flags;
  EXPECT_EQ(shader->GetShadingFlags(flags), MC_S_OK);
  EXPECT_EQ(flags.fNeeds[ShadingFlags::kGlobalPoint], 1);
  EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 0);
  EXPECT_EQ(flags.fConstantChannels, 0);
}

TEST_F(PerturbationShaderTest, DoShadeHandsTheInputsCallWordBack) {
  TMCCountedPtr<PointProbe> probe = ::Made<PointProbe>(true, false, false);
  PerturbationShader* shader = Made(probe, MakeValueShader(1));
  ShadingIn in = Pixel(0.3f, 0.6f);
  // A bit already set by the caller, which must survive beside the guard bit the probe sets in
  // word 1.
  in.fCallFlags[0] = 0x40;
  ShadingOut out;
  EXPECT_EQ(shader->DoShade(out, in), MC_S_OK);
  EXPECT_NEAR(out.fColor.red, 0.305f, 1e-6);
  EXPECT_EQ(in.fCallFlags[0], 0x40);
  // The input works on a moved point, yet the guard it sets has to reach the caller's record. The
  // call word travels back; the shifted coordinates must not.
  EXPECT_TRUE(TSuperSamplingBase::IsOneSampleGuardSet(in));
  // The caller's point is its own.
  EXPECT_EQ(in.fUV, TVector2(0.3f, 0.6f));
}

TEST_F(PerturbationShaderTest, ShadersCompareEqualOnlyWithTheSameImage) {
  TMCCountedPtr<IShParameterComponent> input = MakeValueShader(0.2f), perturbing = MakeValueShader(0.8f);
  using Change = void (*)(PMapPerturbationShader&);
  // Each entry alters one field. The NaN amount catches a comparison written as "difference
  // greater than a tolerance", which is false for NaN and would call the two equal.
  const Change changes[] = {
      [](PMapPerturbationShader& r) { r.fAmount = 0.02f; },
      [](PMapPerturbationShader& r) { r.fAmount = std::numeric_limits<float>::quiet_NaN(); },
      [](PMapPerturbationShader& r) { r.fScaleU = 2; },
      [](PMapPerturbationShader& r) { r.fScaleV = 2; },
      [](PMapPerturbationShader& r) { r.fScaleW = 2; },
      [](PMapPerturbationShader& r) { r.fPerturbMode = MakeFourCC("Vect"); },
      [](PMapPerturbationShader& r) { r.fInput = nullptr; },
      [](PMapPerturbationShader& r) { r.fPerturbing = nullptr; },
  };
  for (const Change change : changes) {
    PerturbationShader *a = new PerturbationShader(), *b = new PerturbationShader();
    for (PerturbationShader* s : {a, b}) {
      s->GetRecord().fInput = input;
      s->GetRecord().fPerturbing = perturbing;
    }
    // Checked on each fresh pair first, so the inequality afterwards can come from the one change
    // alone.
    EXPECT_TRUE(a->IsEqualTo(b));
    change(b->GetRecord());
    EXPECT_FALSE(a->IsEqualTo(b));
    a->Release();
    b->Release();
  }
}

}  // namespace
