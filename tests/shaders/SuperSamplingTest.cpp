/*
 * Checks how TSuperSamplingBase turns the derivatives of a shading record into a footprint,
 * samples a pattern at its four corners and derives a bump vector from the results. A recorder
 * overrides the three one-sample hooks, notes each position and width, and answers from a table.
 * The tests run one chain: set the placement, fill in derivatives, sample, then ask for the bump
 * vector, which relies on the footprint kept by the sampling call before it. UV patterns come
 * first, then patterns in global and local space, with the call guard checked in both.
 */
#include "shaders/engines/TSuperSamplingBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// For samples in space, u and v hold x and y. The defaults of z and space let a UV sample be
// pushed with three values only.
struct Sample {
  float u, v, width;
  float z = 0;
  char space = 'u';
};

// Records where it is sampled and answers from a small table of values.
class Recorder final : public TSuperSamplingBase {
 public:
  // Reads the record through fIn, so a test must set that pointer before it samples in UV. The two
  // hooks for space do not read it, and their tests leave it null.
  float ComputeOneSample(float u, float v, float width) override {
    fSamples.push_back({u, v, width});
    fGuardDuringSample = IsOneSampleGuardSet(*fIn);
    // The sample just pushed picks the value, so fValues[k] answers corner k, and a second round
    // of four starts again at fValues[0]. Clearing fSamples restarts the cycle as well.
    return fValues[(fSamples.size() - 1) % 4];
  }
  float ComputeOneGlobalSample(float x, float y, float z, float width) override {
    fSamples.push_back({x, y, width, z, 'g'});
    return fValues[(fSamples.size() - 1) % 4];
  }
  float ComputeOneLocalSample(float x, float y, float z, float width) override {
    fSamples.push_back({x, y, width, z, 'l'});
    return fValues[(fSamples.size() - 1) % 4];
  }
  std::vector<Sample> fSamples;
  float fValues[4] = {0, 0, 0, 0};
  const ShadingIn* fIn = nullptr;
  bool fGuardDuringSample = false;
};

struct FootprintCase {
  const char* name;
  TVector2 d1, d2;
  TVector2 p1, p2;  // the footprint in pattern units with the default placement and quality 100
  float width;
};

// The cases cover both fallbacks. Without a usable first derivative the second is ignored, even
// (5, 5), and a fixed 0.001 along each axis is taken. A first derivative that is merely small
// keeps its direction but is divided by the sum of its absolute components, 0.0003 + 0.0004 =
// 0.0007, and scaled to the small length. If the second is then missing, it becomes the first
// turned by a quarter: (0, small) gives (-small, 0).
TEST(TSuperSamplingBaseTest, FootprintFollowsTheDerivativesWithFixedFallbacks) {
  const float small = 0.0006103515625f;
  const FootprintCase cases[] = {
      {"zero first derivative", {0, 0}, {5, 5}, {0.001f, 0}, {0, 0.001f}, 0.002f},
      {"small first derivative",
       {0.0003f, 0.0004f},
       {0, 0.002f},
       {0.0003f / 0.0007f * small, 0.0004f / 0.0007f * small},
       {0, small},
       0.001220703125f},
      {"real derivatives", {0.002f, 0}, {0, 0.002f}, {0.002f, 0}, {0, 0.002f}, 0.004f},
      {"small first, no second", {0, 0.0001f}, {0, 0}, {0, small}, {-small, 0}, 0.001220703125f},
      {"non-finite derivatives count as none",
       {std::numeric_limits<float>::quiet_NaN(), 1},
       {0, 0},
       {0.001f, 0},
       {0, 0.001f},
       0.002f},
  };
  for (const FootprintCase& c : cases) {
    Recorder r;
    // Scale 0.01 times quality 100 is 1, so pattern units equal UV units here. The offsets 0.3 and
    // 0.7 must not show in the footprint, which is a difference and not a position.
    r.SetSuperSamplingQuality(TTransform2D{1, 0, 0.3f, 0, 1, 0.7f, 0.01f, 0.01f}, 100, 100);
    ShadingIn in;
    r.fIn = &in;
    in.fUVDerivative1 = c.d1;
    in.fUVDerivative2 = c.d2;
    float s[4];
    r.SuperSampling(0.25f, -0.25f, in, s[0], s[1], s[2], s[3]);
    EXPECT_NEAR(r.GetFootprint1().x, c.p1.x, 1e-9) << c.name;
    EXPECT_NEAR(r.GetFootprint1().y, c.p1.y, 1e-9) << c.name;
    EXPECT_NEAR(r.GetFootprint2().x, c.p2.x, 1e-9) << c.name;
    EXPECT_NEAR(r.GetFootprint2().y, c.p2.y, 1e-9) << c.name;
    // Stops the test here if no sample was taken, as the next line indexes the first one.
    ASSERT_EQ(r.fSamples.size(), 4u) << c.name;
    EXPECT_FLOAT_EQ(r.fSamples[0].width, c.width) << c.name;
  }
}

// Corner order is -1-2, -1+2, +1-2, +1+2 in terms of the two footprint vectors, and the bump
// formulas depend on it. The second derivative of 10 would throw the samples far off, so its
// offset is held at 0.05.
TEST(TSuperSamplingBaseTest, SamplesTheFourCornersInOrderAndClampsFarOnes) {
  Recorder r;
  r.SetSuperSamplingQuality(TTransform2D{1, 0, 0, 0, 1, 0, 0.01f, 0.01f}, 100, 100);
  ShadingIn in;
  r.fIn = &in;
  in.fUVDerivative1 = TVector2(0.002f, 0);
  in.fUVDerivative2 = TVector2(0, 10);
  float s[4];
  r.SuperSampling(1, 2, in, s[0], s[1], s[2], s[3]);
  const float expected[4][2] = {{1 - 0.002f, 2 - 0.05f}, {1 - 0.002f, 2 + 0.05f}, {1 + 0.002f, 2 - 0.05f},
                                {1 + 0.002f, 2 + 0.05f}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(r.fSamples[k].u, expected[k][0]) << k;
    EXPECT_FLOAT_EQ(r.fSamples[k].v, expected[k][1]) << k;
  }
}

TEST(TSuperSamplingBaseTest, WidthSwitchZeroesOnlyTheWidthOfRealDerivatives) {
  Recorder r;
  r.SetWidthSwitch(0);
  ShadingIn in;
  r.fIn = &in;
  float s[4];
  in.fUVDerivative1 = TVector2(0.002f, 0);
  r.SuperSampling(0, 0, in, s[0], s[1], s[2], s[3]);
  EXPECT_EQ(r.fSamples[0].width, 0);
  // Without derivatives the fixed width 0.002 stays in force although the switch is 0. Samples
  // pile up over calls, so index 4 is the first of this second call.
  in.fUVDerivative1 = TVector2(0, 0);
  r.SuperSampling(0, 0, in, s[0], s[1], s[2], s[3]);
  EXPECT_FLOAT_EQ(r.fSamples[4].width, 0.002f);
}

TEST(TSuperSamplingBaseTest, GuardIsSetWhileSamplingAndClearAfterward) {
  Recorder r;
  ShadingIn in;
  r.fIn = &in;
  // The guard is set before the call and clear after it: four-corner sampling clears it rather
  // than restoring the earlier state. The 0xff in the first byte shows that the other call flags
  // survive.
  TSuperSamplingBase::SetOneSampleGuard(in, true);
  in.fCallFlags[0] = 0xff;
  float s[4];
  r.SuperSampling(0, 0, in, s[0], s[1], s[2], s[3]);
  EXPECT_TRUE(r.fGuardDuringSample);
  EXPECT_FALSE(TSuperSamplingBase::IsOneSampleGuardSet(in));
  EXPECT_EQ(in.fCallFlags[0], 0xff);
  EXPECT_EQ(in.fCallFlags[1], 0);
}

TEST(TSuperSamplingBaseTest, BumpVectorIsTheSlopeAlongEachFootprintVector) {
  Recorder r;
  r.SetSuperSamplingQuality(TTransform2D{1, 0, 0, 0, 1, 0, 0.005f, 0.01f}, 100, 100);
  ShadingIn in;
  r.fIn = &in;
  in.fUVDerivative1 = TVector2(0.25f, 0);  // 0.5 pattern units with su 0.005
  in.fUVDerivative2 = TVector2(0, 0.5f);
  in.fPointLocDerivative1 = TVector3(2, 0, 0);
  in.fPointLocDerivative2 = TVector3(0, 0, 3);
  // Corners 0 and 1 lie on the minus side of the first vector. The means of the two sides differ
  // by 1 over a distance of 2 * 0.5, which gives slope 1. The length 2 of the point derivative
  // drops out; only its direction counts.
  r.fValues[0] = 1;
  r.fValues[1] = 1;
  float s[4];
  r.SuperSampling(0, 0, in, s[0], s[1], s[2], s[3]);
  TVector3 bump;
  r.GetPerturbationVector(bump, in, s[0], s[1], s[2], s[3]);
  EXPECT_FLOAT_EQ(bump.x, 1.0f);
  EXPECT_FLOAT_EQ(bump.y, 0);
  EXPECT_FLOAT_EQ(bump.z, 0);
}

TEST(TSuperSamplingBaseTest, BumpVectorUsesTheNormalsBaseWithoutDerivatives) {
  Recorder r;
  ShadingIn in;
  r.fIn = &in;
  in.fNormalLoc = TVector3(0, 0, 1);
  // Corners 0 and 2 share the minus side of the second vector. Along the first vector the two
  // sides cancel, so only the second direction contributes.
  r.fValues[0] = 1;
  r.fValues[2] = 1;
  float s[4];
  r.SuperSampling(0, 0, in, s[0], s[1], s[2], s[3]);
  TVector3 bump;
  r.GetPerturbationVector(bump, in, s[0], s[1], s[2], s[3]);
  // The unprepared footprint maps 0.001 through scale 0.01 to 0.1; dv = 0.5 / 0.1. With n
  // = z, t1 = (0, n.z, -n.y) = y and t2 = n x t1 = -x.
  EXPECT_NEAR(bump.x, -5, 1e-5);
  EXPECT_NEAR(bump.y, 0, 1e-6);
}

TEST(TSuperSamplingBaseTest, DegenerateFootprintGivesAFiniteBump) {
  Recorder r;
  ShadingIn in;
  r.fIn = &in;
  in.fUVDerivative1 = TVector2(0.01f, 0);
  in.fPointLocDerivative1 = TVector3(1, 0, 0);
  r.fValues[0] = 1;
  float s[4];
  r.SuperSampling(0, 0, in, s[0], s[1], s[2], s[3]);
  TVector3 bump;
  r.GetPerturbationVector(bump, in, s[0], s[1], s[2], s[3]);
  EXPECT_TRUE(std::isfinite(bump.x) && std::isfinite(bump.y) && std::isfinite(bump.z));

  TSuperSamplingBase::SetOneSampleGuard(in, false);
  // Placement scales of 0 would put a division by zero into the mapping; the sample positions of
  // both calls must still be finite.
  r.SetSuperSamplingQuality(TTransform2D{1, 0, 0, 0, 1, 0, 0, 0}, 100, 100);
  r.SuperSampling(0, 0, in, s[0], s[1], s[2], s[3]);
  for (const Sample& sample : r.fSamples) EXPECT_TRUE(std::isfinite(sample.u) && std::isfinite(sample.v));
}

TEST(TSuperSamplingBaseTest, OneSampleWidthFromTheRawDerivatives) {
  ShadingIn in;
  EXPECT_FLOAT_EQ(TSuperSamplingBase::OneSampleWidth(in), 0.002f);
  in.fUVDerivative1 = TVector2(0, 0.0001f);
  EXPECT_FLOAT_EQ(TSuperSamplingBase::OneSampleWidth(in), 0.0012207031f);
  // The lengths are added, 0.005 + 0.01 = 0.015, with no placement involved.
  in.fUVDerivative1 = TVector2(0.003f, 0.004f);
  in.fUVDerivative2 = TVector2(0, 0.01f);
  EXPECT_FLOAT_EQ(TSuperSamplingBase::OneSampleWidth(in), 0.015f);
}

TEST(TSuperSamplingBaseTest, SpaceFootprintIsMappedByThePlacementMatrix) {
  Recorder r;
  TTransform3D placement;
  // The matrix stretches the x derivative from 0.01 to 0.02, while the translation leaves both the
  // footprint and the sample point alone. The width stays 0.01 + 0.01 = 0.02, so it comes from the
  // derivatives before the mapping.
  placement.fRotationAndScale.m[0][0] = 2;
  placement.fTranslation = TVector3(100, 100, 100);
  r.SetSuperSamplingQuality(placement, 100, 100, 100);
  ShadingIn in;
  in.fPointDerivative1 = TVector3(0.01f, 0, 0);
  in.fPointDerivative2 = TVector3(0, 0.01f, 0);
  in.fPointLocDerivative1 = TVector3(0, 0, 0.01f);
  float s[4];
  r.GlobalSuperSampling(1, 2, 3, in, s[0], s[1], s[2], s[3]);
  EXPECT_EQ(r.GetSpaceFootprint1(), TVector3(0.02f, 0, 0));
  ASSERT_EQ(r.fSamples.size(), 4u);
  EXPECT_EQ(r.fSamples[0].space, 'g');
  EXPECT_FLOAT_EQ(r.fSamples[0].u, 1 - 0.02f);
  EXPECT_FLOAT_EQ(r.fSamples[0].v, 2 - 0.01f);
  EXPECT_FLOAT_EQ(r.fSamples[3].width, 0.02f);
  EXPECT_FALSE(TSuperSamplingBase::IsOneSampleGuardSet(in));

  r.LocalSuperSampling(1, 2, 3, in, s[0], s[1], s[2], s[3]);
  EXPECT_EQ(r.fSamples[4].space, 'l');
  EXPECT_EQ(r.GetSpaceFootprint1(), TVector3(0, 0, 0.01f));
}

TEST(TSuperSamplingBaseTest, SpaceFootprintWithoutDerivativesLiesInTheTangentPlane) {
  Recorder r;
  ShadingIn in;
  // Global sampling builds its tangents from fNormal, whereas the UV bump above used fNormalLoc.
  // With z as the normal they are y and -x.
  in.fNormal = TVector3(0, 0, 1);
  float s[4];
  r.GlobalSuperSampling(0, 0, 0, in, s[0], s[1], s[2], s[3]);
  EXPECT_NEAR(r.GetSpaceFootprint1().y, 0.001f, 1e-9);
  EXPECT_NEAR(r.GetSpaceFootprint2().x, -0.001f, 1e-9);
  EXPECT_EQ(r.GetSpaceFootprint1().z, 0);
  EXPECT_FLOAT_EQ(r.fSamples[0].width, 0.002f);

  in.fPointDerivative1 = TVector3(0, 0.0001f, 0);
  r.GlobalSuperSampling(0, 0, 0, in, s[0], s[1], s[2], s[3]);
  EXPECT_NEAR(r.GetSpaceFootprint1().y, 0.0006103515625f, 1e-9);
  EXPECT_NEAR(r.GetSpaceFootprint2().GetLength(), 0.0006103515625f, 1e-9);
  EXPECT_FLOAT_EQ(r.fSamples[4].width, 0.001220703125f);
}

TEST(TSuperSamplingBaseTest, SpaceSampleUnderTheGuardIsOneCall) {
  Recorder r;
  ShadingIn in;
  in.fPointDerivative1 = TVector3(0.001f, 0, 0);
  in.fPointDerivative2 = TVector3(0, 0.002f, 0);
  TSuperSamplingBase::SetOneSampleGuard(in, true);
  r.fValues[0] = 0.75f;
  EXPECT_EQ(r.GetGlobalSample(1, 2, 3, in), 0.75f);
  ASSERT_EQ(r.fSamples.size(), 1u);
  EXPECT_FLOAT_EQ(r.fSamples[0].width, 0.003f);
  EXPECT_TRUE(TSuperSamplingBase::IsOneSampleGuardSet(in));

  // With the guard clear the answer is the mean of four corners: (0.75 + 0.25 + 0 + 0) / 4 = 0.25.
  TSuperSamplingBase::SetOneSampleGuard(in, false);
  r.fSamples.clear();
  r.fValues[1] = 0.25f;
  EXPECT_FLOAT_EQ(r.GetLocalSample(1, 2, 3, in), 0.25f);
  EXPECT_EQ(r.fSamples.size(), 4u);
}

TEST(TSuperSamplingBaseTest, SpaceBumpVectorIsTheSlopeAlongEachFootprintVector) {
  Recorder r;
  ShadingIn in;
  in.fPointDerivative1 = TVector3(0, 0, 0.5f);
  in.fPointDerivative2 = TVector3(0.5f, 0, 0);
  r.fValues[0] = 1;
  r.fValues[2] = 1;
  float s[4];
  r.GlobalSuperSampling(0, 0, 0, in, s[0], s[1], s[2], s[3]);
  TVector3 bump;
  r.GetGlobalPerturbationVector(bump, in, s[0], s[1], s[2], s[3]);
  EXPECT_FLOAT_EQ(bump.x, 1.0f);  // dv = 0.5 / 0.5 along the second derivative's direction
  EXPECT_FLOAT_EQ(bump.z, 0);
}

}  // namespace
