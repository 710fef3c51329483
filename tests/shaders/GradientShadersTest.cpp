// The 2D and 3D gradient shaders: every type at chosen points, repeat, clamping,
// smoothing, the guard bit, comparisons and degenerate placements.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "shaders/components/Gradient2DShader.h"
#include "shaders/components/Gradient3DShader.h"

namespace {

class GradientShadersTest : public BoundHostTest {
 protected:
  // Takes the shading record by copy, so a guard bit that the shader leaves set cannot affect the
  // next call. The start values -1 and 0 expose a shader that returns without writing.
  static float Value(I3DExShader& shader, ShadingIn in) {
    float value = -1;
    uint8 fullArea = 0;
    EXPECT_EQ(shader.GetValue(value, fullArea, in), 1);
    EXPECT_EQ(fullArea, 1);
    return value;
  }
  // Lets the two points differ, so a test can tell which of them the shader read.
  static ShadingIn AtPoint(TVector3 local, TVector3 global) {
    ShadingIn in = MakeShadingIn(0, 0);
    in.fPointLoc = local;
    in.fPoint = global;
    return in;
  }
};

// One row of the type tables. A repeat of 0 means no repetition: the gradient runs once and is
// clamped. A repeat of 1 or more multiplies it and keeps the fraction.
struct GradientCase {
  const char* type;
  float repeat;
  uint8 smooth;
  float u, v;  // UV point (2D) or the x, y of the point (3D, with z below)
  float expected;
};

// The default placement maps one UV unit onto the pattern square [0, 100]^2.
TEST_F(GradientShadersTest, EachPlanarTypeGivesItsGradient) {
  // At (0.25, 0.6), "Opt2" gives |2 * 0.25 - 1| = 0.5 and "Opt5" twice the distance from the
  // centre, 2 * sqrt(0.25^2 + 0.1^2) = 0.5385. "Opt7" is the angle around the centre as a fraction
  // of a turn, 158.2 / 360 = 0.4394. Repeat 3 turns 0.25 into 0.75. Smoothing is 3t^2 - 2t^3, so
  // 0.25 becomes 0.15625; it runs before the clamp, which is why sqrt(2) smooths to 0.3431 and not
  // to 1. An unknown code gives 0.
  const GradientCase cases[] = {
      {"Opt1", 1, 0, 0.25f, 0.6f, 0.25f},     {"Opt2", 1, 0, 0.25f, 0.6f, 0.5f},
      {"Opt3", 1, 0, 0.25f, 0.6f, 0.6f},      {"Opt4", 1, 0, 0.25f, 0.6f, 0.2f},
      {"Opt5", 1, 0, 0.25f, 0.6f, 0.538516f}, {"Opt6", 1, 0, 0.25f, 0.6f, 0.077033f},
      {"Opt7", 1, 0, 0.25f, 0.6f, 0.439440f}, {"Opt8", 1, 0, 0.25f, 0.6f, 0.878881f},
      {"Opt9", 1, 0, 0.25f, 0.6f, 0.5f},      {"Op10", 1, 0, 0.25f, 0.6f, 0},
      {"Op11", 1, 0, 0.25f, 0.6f, 0.099076f}, {"Op12", 1, 0, 0.25f, 0.6f, 0.977956f},
      {"Op13", 1, 0, 0.25f, 0.6f, 0.801848f}, {"Op14", 1, 0, 0.25f, 0.6f, 0.955912f},
      {"Opt7", 1, 0, 0.5f, 0.5f, 0},          {"Op11", 1, 0, 0.5f, 0.5f, 0},  // the centre has angle 0
      {"Opt7", 0, 0, 0.9f, 0.5f, 0}, {"Opt7", 0, 0, 0.5f, 0.9f, 0.25f},
      {"Opt1", 3, 0, 0.25f, 0.6f, 0.75f},     {"Opt2", 3, 0, 0.25f, 0.6f, 0.5f},
      {"Opt1", 1, 0, 1.25f, 0.6f, 0.25f},     {"Opt1", 0, 0, 1.5f, 0.6f, 1},   // tiled, clamped
      {"Opt1", 0, 0, -0.3f, 0.6f, 0},         {"Opt5", 0, 0, 1, 1, 1},  // sqrt(2), clamped by the levels
      {"Opt1", 1, 1, 0.25f, 0.6f, 0.15625f},  {"Opt5", 0, 1, 1, 1, 0.343146f},
      {"Xyz1", 1, 0, 0.25f, 0.6f, 0},
  };
  for (const GradientCase& c : cases) {
    Gradient2DShader* shader = new Gradient2DShader();
    shader->GetRecord().fGradientType = MakeFourCC(reinterpret_cast<const char(&)[5]>(*c.type));
    shader->GetRecord().fRepeat = c.repeat;
    shader->GetRecord().fSmooth = c.smooth;
    EXPECT_NEAR(Value(*shader, MakeShadingIn(c.u, c.v)), c.expected, 2e-5)
        << c.type << " repeat " << c.repeat << " at " << c.u << ", " << c.v;
    shader->Release();
  }
}

TEST_F(GradientShadersTest, EachSolidTypeGivesItsGradientClampedToOne) {
  const float z = 0.1f;
  // With z = 0.1 the offset from the centre is (-0.25, 0.1, -0.4). "Opt7" takes twice its length,
  // 0.9644; "Opt9", "Op11" and "Op13" leave out x, y and z in turn; "Op15" takes twice the largest
  // part, 0.8. Repetition comes before smoothing: 0.25 * 3 = 0.75, which smooths to 0.84375.
  const GradientCase cases[] = {
      {"Opt1", 1, 0, 0.25f, 0.6f, 0.25f},     {"Opt2", 1, 0, 0.25f, 0.6f, 0.5f},
      {"Opt3", 1, 0, 0.25f, 0.6f, 0.6f},      {"Opt4", 1, 0, 0.25f, 0.6f, 0.2f},
      {"Opt5", 1, 0, 0.25f, 0.6f, 0.1f},      {"Opt6", 1, 0, 0.25f, 0.6f, 0.8f},
      {"Opt7", 1, 0, 0.25f, 0.6f, 0.964365f}, {"Opt8", 1, 0, 0.25f, 0.6f, 0.928730f},
      {"Opt9", 1, 0, 0.25f, 0.6f, 0.824621f}, {"Op10", 1, 0, 0.25f, 0.6f, 0.649242f},
      {"Op11", 1, 0, 0.25f, 0.6f, 0.943398f}, {"Op12", 1, 0, 0.25f, 0.6f, 0.886796f},
      {"Op13", 1, 0, 0.25f, 0.6f, 0.538516f}, {"Op14", 1, 0, 0.25f, 0.6f, 0.077033f},
      {"Op15", 1, 0, 0.25f, 0.6f, 0.8f},      {"Op16", 1, 0, 0.25f, 0.6f, 0.6f},
      {"Op15", 0, 0, 0.25f, 0.6f, 0.8f},      {"Opt7", 0, 0, 0.5f, 0.5f, 0.8f},
      {"Opt1", 0, 0, 1.7f, 0.6f, 1},          {"Opt1", 3, 1, 0.25f, 0.6f, 0.84375f},
      {"Abcd", 1, 0, 0.25f, 0.6f, 0},
  };
  for (const GradientCase& c : cases) {
    Gradient3DShader* shader = new Gradient3DShader();
    shader->GetRecord().fGradientType = MakeFourCC(reinterpret_cast<const char(&)[5]>(*c.type));
    shader->GetRecord().fRepeat = c.repeat;
    shader->GetRecord().fSmooth = c.smooth;
    // The global point is far from the local one, so reading the wrong point would spoil nearly
    // every row.
    EXPECT_NEAR(Value(*shader, AtPoint(TVector3(c.u, c.v, z), TVector3(9, 9, 9))), c.expected, 2e-5)
        << c.type << " repeat " << c.repeat;
    shader->Release();
  }
}

TEST_F(GradientShadersTest, SphereWithoutRepeatRunsFromTheCentreToTheFacesAndStays) {
  Gradient3DShader* shader = new Gradient3DShader();
  shader->GetRecord().fGradientType = MakeFourCC("Opt7");
  shader->GetRecord().fRepeat = 0;
  EXPECT_NEAR(Value(*shader, AtPoint(TVector3(0.5f, 0.5f, 0.5f), {})), 0, 1e-6);
  // The distance is doubled, so a face centre, 0.5 away, gives exactly 1; the point at x = 4 gives
  // 7 and is held at 1.
  EXPECT_NEAR(Value(*shader, AtPoint(TVector3(1, 0.5f, 0.5f), {})), 1, 1e-6);
  EXPECT_NEAR(Value(*shader, AtPoint(TVector3(4, 0.5f, 0.5f), {})), 1, 1e-6);
  shader->Release();
}

TEST_F(GradientShadersTest, OnlyTheGlobalSpaceCodeReadsTheGlobalPoint) {
  for (const char* space : {"Glob", "Loca", "Obje"}) {
    Gradient3DShader* shader = new Gradient3DShader();
    shader->GetRecord().fPlacement.fSpace = MakeFourCC(reinterpret_cast<const char(&)[5]>(*space));
    // Any code other than "Glob", such as "Obje", falls back to the local point, whose x is 0.25.
    const float expected = std::string(space) == "Glob" ? 0.75f : 0.25f;
    EXPECT_NEAR(Value(*shader, AtPoint(TVector3(0.25f, 0, 0), TVector3(0.75f, 0, 0))), expected, 1e-6) << space;
    shader->Release();
  }
}

TEST_F(GradientShadersTest, WithoutAntialiasingTheGuardStaysSetInTheCallersRecord) {
  Gradient2DShader* flat = new Gradient2DShader();
  Gradient3DShader* solid = new Gradient3DShader();
  // The element type is spelled out because the two pointers have different types, from which no
  // common list type could be deduced.
  for (I3DExShader* shader : std::initializer_list<I3DExShader*>{flat, solid}) {
    // A new record for each shader, since the first one leaves its guard bit behind.
    ShadingIn in = MakeShadingIn(0.25f, 0.6f);
    float value = 0;
    uint8 fullArea = 0;
    shader->GetValue(value, fullArea, in);
    EXPECT_TRUE(TSuperSamplingBase::IsOneSampleGuardSet(in));
  }
  flat->GetRecord().fAntialias = 1;
  solid->GetRecord().fAntialias = 1;
  // Both shaders have already shaded once, so they must be told that the antialiasing field
  // changed.
  flat->ExtensionDataChanged();
  solid->ExtensionDataChanged();
  for (I3DExShader* shader : std::initializer_list<I3DExShader*>{flat, solid}) {
    ShadingIn in = MakeShadingIn(0.25f, 0.6f);
    // Gives the pixel an extent in UV over which the flat shader can take several samples.
    in.fUVDerivative1 = TVector2(0.01f, 0);
    in.fUVDerivative2 = TVector2(0, 0.01f);
    float value = 0;
    uint8 fullArea = 0;
    shader->GetValue(value, fullArea, in);
    EXPECT_FALSE(TSuperSamplingBase::IsOneSampleGuardSet(in));
  }
  flat->Release();
  solid->Release();
}

// Every field that changes the image takes part: antialiasing, levels and the 3D space
// code as well as type, repeat, smoothing and placement.
TEST_F(GradientShadersTest, ComparisonsTakeEveryFieldThatChangesTheImage) {
  // Returns true only if two new shaders compare equal and the change then makes them differ.
  // Checking the first half matters: shaders that never compared equal would otherwise pass every
  // line below.
  const auto differ2D = [](void (*change)(PMapGradient2DShader&)) {
    Gradient2DShader* a = new Gradient2DShader();
    Gradient2DShader* b = new Gradient2DShader();
    const bool sameBefore = a->IsEqualTo(b);
    change(b->GetRecord());
    const bool sameAfter = a->IsEqualTo(b);
    a->Release();
    b->Release();
    return sameBefore && !sameAfter;
  };
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fGradientType = MakeFourCC("Opt2"); }));
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fRepeat = 2; }));
  // NaN is neither smaller nor larger than the other repeat, so a comparison built on < and >
  // would call the two equal.
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fRepeat = std::numeric_limits<float>::quiet_NaN(); }));
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fSmooth = 1; }));
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fAntialias = 1; }));
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fLevels.fGain = 0.7f; }));
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fLevels.fInvert = 1; }));
  EXPECT_TRUE(differ2D([](PMapGradient2DShader& r) { r.fPlacement.fUScale = 50; }));
  const auto differ3D = [](void (*change)(PMapGradient3DShader&)) {
    Gradient3DShader* a = new Gradient3DShader();
    Gradient3DShader* b = new Gradient3DShader();
    const bool sameBefore = a->IsEqualTo(b);
    change(b->GetRecord());
    const bool sameAfter = a->IsEqualTo(b);
    a->Release();
    b->Release();
    return sameBefore && !sameAfter;
  };
  EXPECT_TRUE(differ3D([](PMapGradient3DShader& r) { r.fPlacement.fSpace = MakeFourCC("Glob"); }));
  EXPECT_TRUE(differ3D([](PMapGradient3DShader& r) { r.fPlacement.fZScale = 50; }));
  EXPECT_TRUE(differ3D([](PMapGradient3DShader& r) { r.fAntialias = 1; }));
  EXPECT_TRUE(differ3D([](PMapGradient3DShader& r) { r.fLevels.fMax = 0.5f; }));
  EXPECT_TRUE(differ3D([](PMapGradient3DShader& r) { r.fGradientType = MakeFourCC("Op16"); }));
  Gradient2DShader* flat = new Gradient2DShader();
  Gradient3DShader* solid = new Gradient3DShader();
  // Asked from both sides, because each class has its own comparison and must recognise a shader
  // of the other kind.
  EXPECT_FALSE(flat->IsEqualTo(solid));
  EXPECT_FALSE(solid->IsEqualTo(flat));
  flat->Release();
  solid->Release();
}

// A zero scale would put the point at infinity; it takes the pattern origin's value.
TEST_F(GradientShadersTest, AZeroPlacementScaleGivesTheOriginsValueNotNaN) {
  Gradient2DShader* flat = new Gradient2DShader();
  flat->GetRecord().fGradientType = MakeFourCC("Opt5");
  flat->GetRecord().fPlacement.fScale = 0;
  // The origin is a corner of the pattern square, sqrt(0.5) from the centre; doubled that is
  // sqrt(2), and the default repeat of 1 keeps the fraction 0.4142.
  EXPECT_NEAR(Value(*flat, MakeShadingIn(0.3f, 0.7f)), std::sqrt(2.0f) - 1, 1e-5);  // frac(d) at (0, 0)
  TVector3 vector;
  ShadingIn in = MakeShadingIn(0.3f, 0.7f);
  flat->GetVector(vector, in);
  // A bump is built from differences between samples, where an infinite point would turn into NaN;
  // only finiteness is required here.
  EXPECT_TRUE(std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z));
  Gradient3DShader* solid = new Gradient3DShader();
  solid->GetRecord().fGradientType = MakeFourCC("Opt7");
  solid->GetRecord().fPlacement.fScale = 0;
  // The corner of the cube lies sqrt(0.75) from its centre, doubled sqrt(3), of which the fraction
  // 0.7321 remains.
  EXPECT_NEAR(Value(*solid, AtPoint(TVector3(0.3f, 0.2f, 0.1f), {})), std::sqrt(3.0f) - 1, 1e-5);  // at (0, 0, 0)
  flat->Release();
  solid->Release();
}

TEST_F(GradientShadersTest, RecordsAnswerTheirSizesAndOutputs) {
  Gradient2DShader* flat = new Gradient2DShader();
  Gradient3DShader* solid = new Gradient3DShader();
  // Fixes the size of the parameter records; adding, removing or widening a field changes these
  // numbers.
  EXPECT_EQ(flat->GetParamsBufferSize(), 56);
  EXPECT_EQ(solid->GetParamsBufferSize(), 76);
  EXPECT_EQ(flat->GetImplementedOutput(), 10u);
  EXPECT_EQ(solid->GetImplementedOutput(), 10u);
  ShadingFlags flags;
  flat->GetShadingFlags(flags);
  EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 1);
  EXPECT_EQ(flags.fConstantChannels, 0);
  // A separate flags object, so that the UV request of the flat shader cannot show up in the solid
  // one's answer.
  ShadingFlags solidFlags;
  solid->GetShadingFlags(solidFlags);
  // Both points are requested although the default space reads only the local one.
  EXPECT_EQ(solidFlags.fNeeds[ShadingFlags::kGlobalPoint], 1);
  EXPECT_EQ(solidFlags.fNeeds[ShadingFlags::kLocalPoint], 1);
  EXPECT_EQ(solidFlags.fNeeds[ShadingFlags::kUV], 0);
  const auto* bytes = static_cast<const uint8*>(solid->GetExtensionDataBuffer());
  // Reads the raw buffer at fixed offsets: space code at 60, type at 64, repeat at 68. Moving a
  // field ahead of them breaks this check even if the total size stays 76.
  EXPECT_EQ(*reinterpret_cast<const uint32*>(bytes + 60), MakeFourCC("Loca"));
  EXPECT_EQ(*reinterpret_cast<const uint32*>(bytes + 64), MakeFourCC("Opt1"));
  EXPECT_FLOAT_EQ(*reinterpret_cast<const float*>(bytes + 68), 1);
  flat->Release();
  solid->Release();
}

}  // namespace
