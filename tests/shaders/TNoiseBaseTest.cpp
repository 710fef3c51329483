/*
 * Checks the gradient noise of TNoiseBase and the patterns built on it: octave sums, sine waves
 * and boxes. The first test runs without host services, where the gradients are known and the
 * result has a closed form. The others bind a host, build a table from a seed and compare the
 * noise with rules that hold for any table, or rebuild sums from single noise values. A new seed
 * takes effect through a fixed order: set fSeed, zero fBuilt, then call InitGradientTab().
 */
#include "shaders/engines/TNoiseBase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ShaderTestSupport.h"

namespace {

// The quintic blend's weight, and the noise it gives when every gradient is (0, 0, 1):
// the blend of the offsets f and f - 1 along the last axis.
float Quintic(float t) { return ((6 * t - 15) * t + 10) * t * t * t; }
// With weight q the blend is (1 - q) * f + q * (f - 1) = f - q. At f = 0.25, q is about 0.1035 and
// the noise about 0.1465.
float UpGradientNoise(float f) { return f - Quintic(f); }

// Without the host's random source every draw is 0 and every gradient points up.
TEST(TNoiseBaseWithoutRandomSourceTest, EveryGradientIsUp) {
  TNoiseBase noise;
  EXPECT_EQ(noise.fOctaveLimit, 100);
  EXPECT_EQ(noise.fSeed, 0u);
  // Negative and large coordinates check that cells are found by floor: -3.1 lies in cell -4 with
  // offset 0.9.
  const float points[][3] = {{0.3f, 0.7f, 0.25f}, {-4.2f, 13.9f, 0.25f}, {1000.5f, -3.1f, 7.6f}, {0, 0, 0.9f}};
  for (const auto& p : points) {
    const float f = p[2] - std::floor(p[2]);
    EXPECT_FLOAT_EQ(noise.GetValueVerySmooth(TVector3(p[0], p[1], p[2])), UpGradientNoise(f)) << p[0];
    // Linear blending has weight f itself, and f - f is 0 everywhere.
    EXPECT_FLOAT_EQ(noise.GetValueLinear(TVector3(p[0], p[1], p[2])), 0) << p[0];
    const float fy = p[1] - std::floor(p[1]);
    EXPECT_FLOAT_EQ(noise.GetValueVerySmooth2D(TVector2(p[0], p[1])), UpGradientNoise(fy)) << p[0];
    EXPECT_FLOAT_EQ(noise.GetValueLinear2D(TVector2(p[0], p[1])), 0) << p[0];
  }
}

class TNoiseBaseTest : public BoundHostTest {
 protected:
  TNoiseBase Seeded(uint32 seed) {
    TNoiseBase noise;
    noise.fSeed = seed;
    noise.fBuilt = 0;
    noise.InitGradientTab();
    return noise;
  }
};

// At a lattice point the offset to its own corner is zero and the other corners have weight 0, so
// the result is exactly 0 whatever the gradients are. The range takes in negative and far cells.
TEST_F(TNoiseBaseTest, LatticePointsGiveZero) {
  TNoiseBase noise = Seeded(77);
  for (int x = -3; x <= 3; ++x)
    for (int y = -300; y <= 300; y += 150) {
      const TVector3 p(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x - y));
      EXPECT_EQ(noise.GetValueLinear(p), 0);
      EXPECT_EQ(noise.GetValueVerySmooth(p), 0);
      EXPECT_EQ(noise.GetValueLinear2D(TVector2(p.x, p.y)), 0);
      EXPECT_EQ(noise.GetValueVerySmooth2D(TVector2(p.x, p.y)), 0);
    }
}

TEST_F(TNoiseBaseTest, OneSeedGivesOneNoiseAcrossRebuilds) {
  TNoiseBase a = Seeded(1234), b = Seeded(1234), other = Seeded(1235);
  // Goes through another seed and back, so a table that kept anything from the build before would
  // differ from a.
  b.fSeed = 99;
  b.fBuilt = 0;
  b.InitGradientTab();
  b.fSeed = 1234;
  b.fBuilt = 0;
  b.InitGradientTab();
  int differing = 0;
  for (int k = 0; k < 50; ++k) {
    const TVector3 p(0.37f * k - 5, 1.3f - 0.11f * k, 0.05f * k);
    EXPECT_EQ(a.GetValueVerySmooth(p), b.GetValueVerySmooth(p));
    EXPECT_EQ(a.GetValueLinear2D(TVector2(p.x, p.y)), b.GetValueLinear2D(TVector2(p.x, p.y)));
    EXPECT_LE(std::fabs(a.GetValueVerySmooth(p)), 1.5f);
    // Neighbouring seeds must give different noise, but a few equal values are tolerated: more
    // than 40 of the 50 points have to differ.
    if (a.GetValueVerySmooth(p) != other.GetValueVerySmooth(p)) ++differing;
  }
  EXPECT_GT(differing, 40);
}

// The octave count follows the width: L = 2 at width 1 (the single noise), L = 5 at 0.1
// (octaves at 1 and 2.13, the last at 4.5369 faded), L = 50 at 0.01 (five octaves, the
// last at 43.84 with fade 0.246).
TEST_F(TNoiseBaseTest, OctaveSumsFollowTheWidth) {
  TNoiseBase noise = Seeded(4321);
  const TVector3 p(1.37f, -2.21f, 0.61f);
  const float gain = 0.6f;
  struct Case {
    float width;
    int octaves;  // summed before the last one
    float fade;
  };
  // The fade is 2 * (L - f) / L for the last frequency f. At width 1, f = 1 and L = 2 give 1, so
  // the single noise keeps its full strength.
  const Case cases[] = {{1, 0, 1}, {0.1f, 2, 2 * (5 - 4.5369f) / 5}, {0.01f, 5, 2 * (50 - 43.842556f) / 50}};
  for (const Case& c : cases) {
    float expected = 0, expected2D = 0, amp = 1, f = 1;
    // Leaves amp and f at the values of the last octave, which is added after the loop with its
    // fade.
    for (int k = 0; k < c.octaves; ++k, amp *= gain, f *= 2.13f) {
      expected += noise.GetValueVerySmooth(p * f) * amp / f;
      expected2D += noise.GetValueLinear2D(TVector2(p.x, p.y) * f) * amp / f;
    }
    expected += noise.GetValueVerySmooth(p * f) * c.fade * amp / f;
    expected2D += noise.GetValueLinear2D(TVector2(p.x, p.y) * f) * c.fade * amp / f;
    EXPECT_NEAR(noise.GetSum(p, gain, c.width), expected, 1e-5) << c.width;
    EXPECT_NEAR(noise.GetLinearSum2D(TVector2(p.x, p.y), gain, c.width), expected2D, 1e-5) << c.width;
    EXPECT_GE(noise.GetTurbulence(p, gain, c.width), 0) << c.width;
  }
  EXPECT_NEAR(cases[2].fade, 0.246f, 0.001f);
  EXPECT_EQ(noise.OctaveBound(0), 100);
  // The limit caps the bound of 50 that this width would give, so the sum falls back to one
  // unfaded noise value.
  noise.fOctaveLimit = 2;
  EXPECT_EQ(noise.OctaveBound(0.01f), 2);
  EXPECT_EQ(noise.GetSum(p, gain, 0.01f), noise.GetValueVerySmooth(p));
}

// At width 1 only the first octave counts, so the gain 0.5 has no effect. The 2D form is the
// product of the x and y waves alone.
TEST_F(TNoiseBaseTest, SineWaveOfOneOctaveIsTheProductOfThreeWaves) {
  TNoiseBase noise = Seeded(1);
  const float fx = 0.14451326f, fy = 0.13194689f, fz = 0.13823007f;
  const auto wave = [](float phase, float x, float f) { return static_cast<float>(std::sin((phase + 10 * x) * f) * 0.75); };
  const float points[][3] = {{0, 0, 0}, {0.3f, -0.2f, 1.1f}, {-5, 4, 2}};
  for (const auto& p : points) {
    const float expected = wave(0.9f, p[0], fx) * wave(0.7f, p[1], fy) * wave(0.8f, p[2], fz);
    EXPECT_NEAR(noise.GetSinWaveNoise(TVector3(p[0], p[1], p[2]), 0.5f, 1), expected, 1e-6);
    EXPECT_NEAR(noise.GetSinWaveNoise2D(TVector2(p[0], p[1]), 0.5f, 1), wave(0.9f, p[0], fx) * wave(0.7f, p[1], fy),
                1e-6);
    EXPECT_TRUE(std::isfinite(noise.GetSinWaveNoise(TVector3(p[0], p[1], p[2]), 0.5f, 0.01f)));
  }
}

TEST_F(TNoiseBaseTest, BoxPatternsAreBlocksThatTheSmoothOneFadesAtTheBorders) {
  TNoiseBase noise = Seeded(9);
  // Both points lie in cell (2, 3, 0) and must match exactly. In the 2D check below, -1.9 and -1.1
  // both belong to cell -2.
  const float inCell = noise.GetBoxNoise(TVector3(2.1f, 3.1f, 0.1f), 1, 0.01f);
  EXPECT_EQ(noise.GetBoxNoise(TVector3(2.9f, 3.8f, 0.7f), 1, 0.01f), inCell);
  EXPECT_EQ(noise.GetBoxNoise2D(TVector2(-1.9f, 0.2f), 1, 0.01f), noise.GetBoxNoise2D(TVector2(-1.1f, 0.9f), 1, 0.01f));
  // One coordinate on a cell border is enough to fade the block to 0, here x = 2 and below y = 5;
  // at y = 5.5, mid-cell, the value is back.
  EXPECT_NEAR(noise.GetSmoothBoxNoise(TVector3(2, 3.4f, 0.6f), 1, 1), 0, 1e-6);
  EXPECT_NEAR(noise.GetSmoothBoxNoise2D(TVector2(-1.3f, 5), 1, 1), 0, 1e-6);
  EXPECT_NE(noise.GetSmoothBoxNoise2D(TVector2(-1.3f, 5.5f), 1, 1), 0);
}

}  // namespace
