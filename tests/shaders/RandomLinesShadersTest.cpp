// The random-lines shaders: line and ray values at chosen points (without the host's
// random source every noise table is flat, so the lines are exact sine waves), the 3D
// space codes, evenly spaced lines without irregularity, seeds and comparisons.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "shaders/components/RandomLines2DShader.h"
#include "shaders/components/RandomLines3DShader.h"

namespace {

// The text must have four characters and a terminator, since the pointer is viewed as an array of
// five chars.
uint32 Code(const char* text) { return MakeFourCC(reinterpret_cast<const char(&)[5]>(*text)); }

// Shades one point and checks on the way that the shader reports 1 and a full area. The start
// value of -1 lies outside the expected results, so a value that was never written stands out. The
// record is taken by value because GetValue wants one it may change.
float Value(I3DExShader& shader, ShadingIn in) {
  float value = -1;
  uint8 fullArea = 0;
  EXPECT_EQ(shader.GetValue(value, fullArea, in), 1);
  EXPECT_EQ(fullArea, 1);
  return value;
}

// UV stays at (0, 0), so differences between solid cases come from the two points alone.
ShadingIn AtPoints(TVector3 local, TVector3 global) {
  ShadingIn in = MakeShadingIn(0, 0);
  in.fPointLoc = local;
  in.fPoint = global;
  return in;
}

struct LineCase {
  const char* direction;
  float density;
  float u, v;
  float expected;
};

// Density 10 puts ten lines on a UV unit (t = 10 u), density 1 one ray a turn.
TEST(RandomLinesWithoutHostTest, Lines2DAreSineWavesOfThePhase) {
  // The value is 0.5 + 0.5 sin(2 pi t). At u = 0.125 and density 10, t is 1.25 and the value 1; at
  // 0.375, t is 3.75 and the value 0. Opt2 does the same along v. For Opt3, t is the turn about
  // (0.5, 0.5) times the density: straight up is a quarter turn, giving 1 at density 1 but 0.5 at
  // density 4. Opt4 and Opt7 give 0 at a point where Opt1 gives 1, so these codes draw no lines
  // here.
  const LineCase cases[] = {
      {"Opt1", 10, 0.125f, 0.3f, 1},  {"Opt1", 10, 0.125f, 0.9f, 1}, {"Opt1", 10, 0.25f, 0.3f, 0.5f},
      {"Opt1", 10, 0.375f, 0.7f, 0},  {"Opt1", 20, 0.0625f, 0, 1},   {"Opt2", 10, 0.3f, 0.125f, 1},
      {"Opt2", 10, 0.9f, 0.375f, 0},  {"Opt3", 1, 0.5f, 0.75f, 1},   {"Opt3", 1, 0.25f, 0.5f, 0.5f},
      {"Opt3", 1, 0.5f, 0.25f, 0},    {"Opt3", 1, 0.75f, 0.5f, 0.5f}, {"Opt3", 1, 0.5f, 0.5f, 0.5f},
      {"Opt3", 4, 0.5f, 0.75f, 0.5f}, {"Opt7", 10, 0.125f, 0.3f, 0},  {"Opt4", 10, 0.125f, 0.3f, 0},
  };
  for (const LineCase& c : cases) {
    // A new shader for each case, so nothing prepared for one direction or density can leak into
    // the next.
    RandomLines2DShader* shader = new RandomLines2DShader();
    shader->GetRecord().fDirection = Code(c.direction);
    shader->GetRecord().fDensity = c.density;
    EXPECT_NEAR(Value(*shader, MakeShadingIn(c.u, c.v)), c.expected, 2e-5)
        << c.direction << " density " << c.density << " at " << c.u << ", " << c.v;
    shader->Release();
  }
}

struct SolidCase {
  const char* direction;
  const char* space;
  float density;
  TVector3 local, global;
  float expected;
};

TEST(RandomLinesWithoutHostTest, Lines3DFollowTheirAxisAndSpace) {
  const TVector3 o(0, 0, 0);
  // The ray cases put 3, -2 or 9 on the axis they turn about, which must not matter. The angle
  // runs x to y, y to z and z to x for Opt4, Opt5 and Opt6, so 0.7 on the second of each pair is a
  // quarter turn and gives 1. At density 5, t is half the coordinate: 1.5 gives 0.75 and the value
  // 0, while 0.5 gives 0.25 and the value 1. The Xyz1 row gives 0, so that space code reads the
  // local point.
  const SolidCase cases[] = {
      // Lines: density 10 is one line per unit.
      {"Opt1", "Loca", 10, {0.25f, 0.6f, 0.1f}, o, 1},
      {"Opt1", "Loca", 10, {0.75f, 0.6f, 0.1f}, o, 0},
      {"Opt2", "Loca", 10, {0.6f, 0.25f, 0.1f}, o, 1},
      {"Opt3", "Loca", 10, {0.6f, 0.1f, 0.75f}, o, 0},
      // Rays about z, x and y through the centre line of the unit cube.
      {"Opt4", "Loca", 1, {0.5f, 0.7f, 3}, o, 1},
      {"Opt4", "Loca", 1, {0.5f, 0.3f, -2}, o, 0},
      {"Opt5", "Loca", 1, {9, 0.5f, 0.7f}, o, 1},
      {"Opt6", "Loca", 1, {0.7f, 9, 0.5f}, o, 1},
      {"Opt4", "Loca", 1, {0.5f, 0.5f, 0.5f}, o, 0.5f},
      // Half a line per unit: the local point runs on, the global one wraps into [0, 1).
      {"Opt1", "Loca", 5, {1.5f, 0, 0}, {0.5f, 0, 0}, 0},
      {"Opt1", "Glob", 5, {1.5f, 0, 0}, {1.5f, 0, 0}, 1},
      {"Opt1", "Glob", 5, {0.5f, 0, 0}, {-1.5f, 0, 0}, 1},
      {"Opt1", "Xyz1", 5, {1.5f, 0, 0}, {0.5f, 0, 0}, 0},
      {"Opt7", "Loca", 10, {0.25f, 0, 0}, o, 0},
  };
  for (const SolidCase& c : cases) {
    RandomLines3DShader* shader = new RandomLines3DShader();
    shader->GetRecord().fDirection = Code(c.direction);
    shader->GetRecord().fPlacement.fSpace = Code(c.space);
    shader->GetRecord().fDensity = c.density;
    EXPECT_NEAR(Value(*shader, AtPoints(c.local, c.global)), c.expected, 2e-5) << c.direction << " " << c.space;
    shader->Release();
  }
}

TEST(RandomLinesWithoutHostTest, BothSolidSampleSlotsAgree) {
  RandomLines3DShader* shader = new RandomLines3DShader();
  for (const char* direction : {"Opt1", "Opt3", "Opt5"}) {
    shader->GetRecord().fDirection = Code(direction);
    // The record was written directly on a shader that may already have shaded, so it has to be
    // told that its data changed.
    shader->ExtensionDataChanged();
    // The result is not used: this runs a normal shading call with the new direction before the
    // two sample functions are called directly.
    Value(*shader, MakeShadingIn(0, 0));
    EXPECT_EQ(shader->ComputeOneGlobalSample(0.3f, 0.6f, 0.8f, 0), shader->ComputeOneLocalSample(0.3f, 0.6f, 0.8f, 0));
  }
  shader->Release();
}

using RandomLinesShadersTest = BoundHostTest;

// With the host bound the lines are irregular, yet v must not enter the result even through
// rounding, hence the exact comparison.
TEST_F(RandomLinesShadersTest, LinesAlongUDoNotChangeAlongV) {
  RandomLines2DShader* shader = new RandomLines2DShader();
  for (const float u : {0.03f, 0.31f, 0.77f}) {
    const float first = Value(*shader, MakeShadingIn(u, 0.1f));
    for (const float v : {0.4f, 0.9f}) EXPECT_EQ(Value(*shader, MakeShadingIn(u, v)), first) << u << ", " << v;
  }
  shader->Release();
}

TEST_F(RandomLinesShadersTest, WithoutIrregularityLinesAreEvenlySpaced) {
  RandomLines2DShader* shader = new RandomLines2DShader();
  // Set before the first shading call, so no ExtensionDataChanged is needed here; the later change
  // to 0.5 follows shading calls and does need it.
  shader->GetRecord().fIrregularity = 0;
  // One line every tenth of a UV unit: the same value a line further on.
  for (const float u : {0.03f, 0.42f})
    EXPECT_NEAR(Value(*shader, MakeShadingIn(u, 0)), Value(*shader, MakeShadingIn(u + 0.1f, 0)), 1e-4) << u;
  shader->GetRecord().fIrregularity = 0.5f;
  shader->ExtensionDataChanged();
  int differing = 0;
  // The step of 0.037 is no multiple of the line spacing of 0.1, so the 20 points fall at
  // different places across a line. Noise may agree by chance at some of them, so more than half,
  // not all, must differ.
  for (int k = 0; k < 20; ++k) {
    const float u = 0.013f + 0.037f * static_cast<float>(k);
    // The comparison counts as 0 or 1.
    differing += std::fabs(Value(*shader, MakeShadingIn(u, 0)) - Value(*shader, MakeShadingIn(u + 0.1f, 0))) > 1e-3;
  }
  EXPECT_GT(differing, 10);
  shader->Release();
}

TEST_F(RandomLinesShadersTest, SeedButtonRebuildsTheNoiseAndKeepsThePreparation) {
  RandomLines2DShader* shader = new RandomLines2DShader();
  // Shading once before the button press makes sure the noise in use is replaced, not just built
  // late.
  const float before = Value(*shader, MakeShadingIn(0.33f, 0));
  TMCCountedPtr<IMFResponder> seed;
  seed.Adopt(new ButtonResponder(MakeFourCC("SEED")));
  EXPECT_EQ(shader->HandleEvent(1, seed, nullptr), MC_S_OK);
  EXPECT_NE(shader->GetRecord().fSeed, 3462234);
  // No ExtensionDataChanged comes between the press and this call, so handling the event must
  // itself bring the new seed into effect.
  EXPECT_NE(Value(*shader, MakeShadingIn(0.33f, 0)), before);
  shader->Release();
}

// Every field that changes the image takes part, seed, irregularity, density and the
// levels among them.
TEST_F(RandomLinesShadersTest, ShadersCompareEqualOnlyWithTheSameImage) {
  using Change2D = void (*)(PMapRandomLines2DShader&);
  // A NaN density must make the pair unequal too, which a test for "difference greater than a
  // tolerance" would miss.
  const Change2D changes2D[] = {
      [](PMapRandomLines2DShader& r) { r.fDirection = MakeFourCC("Opt2"); },
      [](PMapRandomLines2DShader& r) { r.fSeed += 1; },
      [](PMapRandomLines2DShader& r) { r.fIrregularity = 0.25f; },
      [](PMapRandomLines2DShader& r) { r.fDensity = std::numeric_limits<float>::quiet_NaN(); },
      [](PMapRandomLines2DShader& r) { r.fSupersampling = 1; },
      [](PMapRandomLines2DShader& r) { r.fLevels.fInvert = 1; },
      [](PMapRandomLines2DShader& r) { r.fPlacement.fRotation = 10; },
  };
  for (const Change2D change : changes2D) {
    RandomLines2DShader *a = new RandomLines2DShader(), *b = new RandomLines2DShader();
    // Two new shaders start out equal, seed included, so the inequality below comes from the
    // single change.
    EXPECT_TRUE(a->IsEqualTo(b));
    change(b->GetRecord());
    EXPECT_FALSE(a->IsEqualTo(b));
    a->Release();
    b->Release();
  }
  using Change3D = void (*)(PMapRandomLines3DShader&);
  // The space code counts here although the 3D placement block leaves it out of its own
  // comparison.
  const Change3D changes3D[] = {
      [](PMapRandomLines3DShader& r) { r.fDirection = MakeFourCC("Opt5"); },
      [](PMapRandomLines3DShader& r) { r.fSeed += 1; },
      [](PMapRandomLines3DShader& r) { r.fDensity = 3; },
      [](PMapRandomLines3DShader& r) { r.fLevels.fMax = 0.5f; },
      [](PMapRandomLines3DShader& r) { r.fPlacement.fSpace = MakeFourCC("Glob"); },
      [](PMapRandomLines3DShader& r) { r.fPlacement.fZOffset = 1; },
  };
  for (const Change3D change : changes3D) {
    RandomLines3DShader *a = new RandomLines3DShader(), *b = new RandomLines3DShader();
    EXPECT_TRUE(a->IsEqualTo(b));
    change(b->GetRecord());
    EXPECT_FALSE(a->IsEqualTo(b));
    a->Release();
    b->Release();
  }
}

TEST_F(RandomLinesShadersTest, FlagsOutputsAndBumpVectors) {
  RandomLines2DShader* lines = new RandomLines2DShader();
  RandomLines3DShader* solid = new RandomLines3DShader();
  ShadingFlags flat, deep;
  lines->GetShadingFlags(flat);
  solid->GetShadingFlags(deep);
  EXPECT_EQ(flat.fNeeds[ShadingFlags::kUV], 1);
  EXPECT_EQ(deep.fNeeds[ShadingFlags::kUV], 0);
  // The solid shader asks for both points, not just the one its current space code reads.
  EXPECT_EQ(deep.fNeeds[ShadingFlags::kGlobalPoint], 1);
  EXPECT_EQ(deep.fNeeds[ShadingFlags::kLocalPoint], 1);
  EXPECT_EQ(flat.fConstantChannels, 0);
  EXPECT_EQ(deep.fConstantChannels, 0);
  EXPECT_EQ(lines->GetImplementedOutput(), 10u);
  EXPECT_EQ(solid->GetImplementedOutput(), 10u);
  ShadingIn in = MakeShadingIn(0.41f, 0.2f);
  // A bump vector needs a footprint to measure the slope over, so the record gets one for UV and
  // one for the local point, of the same size and at the same place.
  in.fUVDerivative1 = TVector2(1.0f / 256, 0);
  in.fUVDerivative2 = TVector2(0, 1.0f / 256);
  in.fPointLocDerivative1 = TVector3(1.0f / 256, 0, 0);
  in.fPointLocDerivative2 = TVector3(0, 1.0f / 256, 0);
  in.fPointLoc = TVector3(0.41f, 0.2f, 0);
  TVector3 across, solidAcross;
  lines->GetVector(across, in);
  solid->GetVector(solidAcross, in);
  // Lines across u tilt the normal along u only.
  EXPECT_GT(std::fabs(across.x), 1e-4f);
  // Bounded relative to x because the size of the tilt depends on the host's noise; the check
  // before it makes sure that x is large enough for the ratio to mean something.
  EXPECT_LT(std::fabs(across.y), 1e-3f * std::fabs(across.x));
  EXPECT_GT(std::fabs(solidAcross.x), 1e-4f);
  EXPECT_LT(std::fabs(solidAcross.y), 1e-3f * std::fabs(solidAcross.x));
  lines->Release();
  solid->Release();
}

}  // namespace
