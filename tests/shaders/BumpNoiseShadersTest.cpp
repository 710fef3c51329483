// The bump-noise shaders: records, the forty pattern codes against the noise and
// cellular bases they read, the octave limit, seeding, the guard and comparisons.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "ShaderTestSupport.h"
#include "runtime/ButtonResponder.h"
#include "runtime/SwatchRenderer.h"
#include "shaders/components/BumpNoise2DShader.h"
#include "shaders/components/BumpNoise3DShader.h"

namespace {

// Value runs a shader through its public entry, which also prepares it; Make2D uses that to return
// a shader whose ComputeOneSample can be called directly.
class BumpNoiseShadersTest : public BoundHostTest {
 protected:
  // The record is taken by value on purpose: GetValue leaves its one-sample guard set in the
  // record it is given, and here that happens to the copy. A test can therefore pass the same
  // record again and get a full evaluation each time.
  static float Value(I3DExShader& shader, ShadingIn in) {
    float value = -1;
    uint8 fullArea = 0;
    EXPECT_EQ(shader.GetValue(value, fullArea, in), 1);
    EXPECT_EQ(fullArea, 1);
    return value;
  }
  // The array reference admits just four characters and their terminator. Type and detail are
  // written before the first evaluation, so that the preparation sees them; a field changed later
  // has to be followed by ExtensionDataChanged.
  static BumpNoise2DShader* Make2D(const char (&type)[5], float detail = 0) {
    BumpNoise2DShader* shader = new BumpNoise2DShader();
    shader->GetRecord().fType = MakeFourCC(type);
    shader->GetRecord().fDetail = detail;
    ShadingIn in = MakeShadingIn(0, 0);
    Value(*shader, in);  // prepared
    return shader;
  }
};

// The 3D record is 20 bytes longer, and its tail follows by the same distance: seed 44 to 64, type
// 48 to 68, roughness 52 to 72, supersampling byte 60 to 80.
TEST_F(BumpNoiseShadersTest, RecordsHoldTheirDefaultsAtTheirOffsets) {
  BumpNoise2DShader* flat = new BumpNoise2DShader();
  BumpNoise3DShader* solid = new BumpNoise3DShader();
  EXPECT_EQ(flat->GetParamsBufferSize(), 64);
  EXPECT_EQ(solid->GetParamsBufferSize(), 84);
  const auto* a = static_cast<const uint8*>(flat->GetExtensionDataBuffer());
  const auto* b = static_cast<const uint8*>(solid->GetExtensionDataBuffer());
  const auto word = [](const uint8* at) { return *reinterpret_cast<const uint32*>(at); };
  const auto real = [](const uint8* at) { return *reinterpret_cast<const float*>(at); };
  EXPECT_FLOAT_EQ(real(a + 0), 0.5f);
  EXPECT_FLOAT_EQ(real(a + 12), 1);
  EXPECT_FLOAT_EQ(real(a + 20), 100);
  EXPECT_EQ(word(a + 44), 379485u);
  EXPECT_EQ(word(a + 48), MakeFourCC("Noi1"));
  EXPECT_FLOAT_EQ(real(a + 52), 0.5f);
  EXPECT_FLOAT_EQ(real(a + 56), 0);
  EXPECT_EQ(a[60], 0);
  EXPECT_EQ(word(b + 60), MakeFourCC("Loca"));
  EXPECT_EQ(word(b + 64), 379485u);
  EXPECT_EQ(word(b + 68), MakeFourCC("Noi1"));
  EXPECT_FLOAT_EQ(real(b + 72), 0.5f);
  EXPECT_EQ(b[80], 0);
  // 10 is 2 + 8, so bits 1 and 3 are set.
  EXPECT_EQ(flat->GetImplementedOutput(), 10u);
  EXPECT_EQ(solid->GetImplementedOutput(), 10u);
  ShadingFlags flags, solidFlags;
  flat->GetShadingFlags(flags);
  solid->GetShadingFlags(solidFlags);
  EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 1);
  // Both points are asked for although the default space "Loca" reads just the local one.
  EXPECT_EQ(solidFlags.fNeeds[ShadingFlags::kGlobalPoint], 1);
  EXPECT_EQ(solidFlags.fNeeds[ShadingFlags::kLocalPoint], 1);
  EXPECT_EQ(solidFlags.fConstantChannels, 0);
  flat->Release();
  solid->Release();
}

// Gradient noise is zero at its lattice points, and "Noi1" maps a noise value n to n * 0.5 + 0.5,
// which gives 0.5 there. The UV points are whole multiples of 0.01, such as (0.07, 0.03) for k =
// 1, and k also runs through negative values and zero.
TEST_F(BumpNoiseShadersTest, DefaultNoiseIsOneHalfAtEveryLatticePoint) {
  BumpNoise2DShader* flat = new BumpNoise2DShader();
  BumpNoise3DShader* solid = new BumpNoise3DShader();
  for (int k = -3; k <= 3; ++k) {
    EXPECT_NEAR(Value(*flat, MakeShadingIn(k * 0.07f, k * 0.03f)), 0.5f, 1e-6) << k;
    ShadingIn in = MakeShadingIn(0, 0);
    // The local point is the one to set, since the default space is "Loca".
    in.fPointLoc = TVector3(static_cast<float>(k), static_cast<float>(2 * k), -1);
    EXPECT_NEAR(Value(*solid, in), 0.5f, 1e-6) << k;
  }
  // A point between the lattice points rules out a shader that answers 0.5 everywhere.
  EXPECT_NE(Value(*flat, MakeShadingIn(0.0037f, 0.0051f)), 0.5f);
  flat->Release();
  solid->Release();
}

// Each cellular code reads F1 and F2 of its metric and combines them by its function.
TEST_F(BumpNoiseShadersTest, EachCellularCodeCombinesTheDistancesOfItsMetric) {
  const double pi = 3.141592653589793;
  using Combine = std::function<double(double, double)>;
  const Combine f1 = [](double a, double) { return a * 0.5; };
  const Combine f2 = [](double, double b) { return b * 0.5; };
  const Combine product = [](double a, double b) { return a * b * 0.25; };
  const Combine average = [](double a, double b) { return (a + b) * 0.25; };
  const Combine puzzle = [](double a, double b) { return std::fabs(b - a); };
  // Falls from 1 at distance 0 through 0.5 at distance 1 to 0 at distance 2.
  const Combine pure = [pi](double a, double) { return (std::cos(a * pi / 2) + 1) / 2; };
  // Rises from 0 at distance 0 to 1 at distance 1 and sinks again beyond it.
  const Combine hole = [pi](double a, double) { return std::sin(a * pi / 2); };
  // Mixes the falling curve of F1 with the rising one of F2: a = 0 and b = 1 give (1 + 1 + 1) / 4
  // = 0.75.
  const Combine soft = [pi](double a, double b) { return (std::cos(a * pi / 2) + 1 + std::sin(b * pi / 2)) / 4; };
  // Repeats every 0.2 of distance, which makes rings: 1 at a = 0, 0 at a = 0.1, 1 again at a =
  // 0.2.
  const Combine regular = [pi](double a, double) { return std::cos(a * pi * 10) / 2 + 0.5; };
  struct Case {
    const char* code;
    // Passed unchanged to GetF1AndF2 of the reference cells.
    int32 metric;
    // Refers to one of the local functions above, which live as long as the table.
    const Combine& combine;
  };
  const Case cases[] = {
      {"Cel1", 0, f1},       {"Cel2", 5, f1},       {"Cel3", 0, product},  {"Cel4", 5, average},
      {"Cel5", 12, average}, {"Cel6", 0, f2},       {"Cel7", 5, f2},       {"Cel8", 12, f2},
      {"Ama1", 0, pure},     {"Ama2", 5, pure},     {"Ama3", 0, soft},     {"Ama4", 5, soft},
      {"Ama5", 0, hole},     {"Ama6", 5, hole},     {"Puz1", 0, puzzle},   {"Puz2", 5, puzzle},
      {"Puz3", 12, puzzle},  {"Puz4", 10, puzzle},  {"Puz5", 8, puzzle},   {"Reg1", 0, regular},
      {"Reg2", 5, regular},  {"Reg3", 8, regular},  {"Reg4", 7, regular},  {"Reg5", 9, regular},
      {"Syn1", 8, f2},       {"Syn2", 10, product}, {"Syn3", 7, hole},     {"Syn4", 7, pure},
      {"Syn5", 7, puzzle},   {"Syn6", 10, pure},    {"Syn7", 10, hole},    {"Syn8", 11, hole},
      {"Syn9", 9, average},
  };
  TVoronoiBase cells;
  // The same seed as the default record's, without which the reference would have other cell
  // points than the shader.
  cells.SetSeed(379485);
  for (const Case& c : cases) {
    // The code has decayed to a pointer, while Make2D wants an array of five. The cast holds
    // because each code in the table is a literal of four characters plus its terminator.
    BumpNoise2DShader* shader = Make2D(reinterpret_cast<const char(&)[5]>(*c.code));
    for (const TVector2 p : {TVector2(0.3f, 0.7f), TVector2(12.61f, -4.2f), TVector2(-70.05f, 33.3f)}) {
      float F1 = 0, F2 = 0;
      cells.GetF1AndF2(p.x, p.y, c.metric, F1, F2);
      // ComputeOneSample takes pattern coordinates, the same ones given to the reference cells, so
      // neither placement nor levels enter the comparison.
      EXPECT_NEAR(shader->ComputeOneSample(p.x, p.y, 0), c.combine(F1, F2), 1e-5) << c.code << " at " << p.x;
    }
    shader->Release();
  }
}

TEST_F(BumpNoiseShadersTest, NoiseCodesReadTheirNoiseAndOctaveSums) {
  TNoiseBase noise;
  noise.fSeed = 379485;
  // The table is built from the seed, so the seed has to be set first.
  noise.InitGradientTab();
  const TVector2 p(3.37f, -8.61f);
  struct Case {
    const char* code;
    float detail;
    float expected;
  };
  // The limit that detail 0 stands for. It must be set before the table below, whose expected
  // values are computed while the table is initialised.
  noise.fOctaveLimit = 2;
  const float smooth = noise.GetValueVerySmooth2D(p);
  // With a single octave "Noi2" and "Noi3" agree, both being the magnitude of the smooth noise.
  // The last two rows are codes that name no pattern: they give 0.1, whatever the detail, and
  // "noi1" shows that case counts.
  const Case atDetail0[] = {
      {"Noi1", 0, smooth * 0.5f + 0.5f},
      {"Noi2", 0, std::fabs(smooth)},
      {"Noi3", 0, std::fabs(smooth)},
      {"Noi4", 0, noise.GetValueLinear2D(p) * 0.5f + 0.5f},
      {"Box1", 0, noise.GetBoxNoise2D(p, 1, 0.01f) * 0.5f + 0.5f},
      {"Sph1", 0, noise.GetSmoothBoxNoise2D(p, 1, 0.01f) * 0.5f + 0.5f},
      {"Sin1", 0, noise.GetSinWaveNoise2D(p, 0.707f, 0.01f) * 0.5f + 0.5f},
      {"Opt1", 0, 0.1f},
      {"noi1", 2, 0.1f},
  };
  for (const Case& c : atDetail0) {
    BumpNoise2DShader* shader = Make2D(reinterpret_cast<const char(&)[5]>(*c.code), c.detail);
    EXPECT_NEAR(shader->ComputeOneSample(p.x, p.y, 0.01f), c.expected, 1e-6) << c.code;
    shader->Release();
  }
  // The reference has to follow the detail of the rows below: 2 * 2^2 = 8.
  noise.fOctaveLimit = 8;  // detail 2
  // With more octaves the two magnitude codes part: "Noi2" reads the turbulence sum, while "Noi3"
  // takes the magnitude of the finished sum.
  const Case withOctaves[] = {
      {"Noi1", 2, noise.GetSum2D(p, 1, 0.01f) * 0.5f + 0.5f},
      {"Noi2", 2, noise.GetTurbulence2D(p, 1, 0.01f)},
      {"Noi3", 2, std::fabs(noise.GetSum2D(p, 1, 0.01f))},
      {"Noi4", 2, noise.GetLinearSum2D(p, 1, 0.01f) * 0.5f + 0.5f},
  };
  for (const Case& c : withOctaves) {
    BumpNoise2DShader* shader = Make2D(reinterpret_cast<const char(&)[5]>(*c.code), c.detail);
    EXPECT_NEAR(shader->ComputeOneSample(p.x, p.y, 0.01f), c.expected, 1e-6) << c.code;
    shader->Release();
  }
  // Makes sure that the chosen point really tells the two codes apart; if they agreed here, the
  // table above could not notice a mix-up.
  BumpNoise2DShader* turbulence = Make2D("Noi2", 2);
  BumpNoise2DShader* magnitude = Make2D("Noi3", 2);
  EXPECT_NE(turbulence->ComputeOneSample(p.x, p.y, 0.01f), magnitude->ComputeOneSample(p.x, p.y, 0.01f));
  turbulence->Release();
  magnitude->Release();
}

TEST_F(BumpNoiseShadersTest, OctaveLimitIsTwiceTwoToTheDetailKeptInRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The result is cut to a whole number: 3.5 gives 2 * 11.31 = 22.6 and so 22, and 0.5 gives 2.83
  // and so 2. Negative details and NaN end at the lower bound 2, and from detail 19 on the upper
  // bound 2^20 holds.
  const std::pair<float, int32> cases[] = {{0, 2},        {1, 4},        {3.5f, 22},     {-5, 2},
                                           {nan, 2},      {19, 1 << 20}, {200, 1 << 20}, {inf, 1 << 20},
                                           {-inf, 2},     {0.5f, 2}};
  for (const auto& [detail, limit] : cases) EXPECT_EQ(BumpNoiseOctaveLimit(detail), limit) << detail;
  // Two to this power is far beyond any float, so the noise and the cells must both receive the
  // bounded limit, and the value must stay finite.
  BumpNoise2DShader* shader = Make2D("Noi1", 1e30f);
  EXPECT_EQ(shader->GetNoise().fOctaveLimit, 1 << 20);
  EXPECT_EQ(shader->GetCells().fOctaveLimit, 1 << 20);
  EXPECT_TRUE(std::isfinite(Value(*shader, MakeShadingIn(0.123f, 0.456f))));
  shader->Release();
}

// "SEED" rebuilds the gradient noise at once; the cell points follow at the next
// preparation.
TEST_F(BumpNoiseShadersTest, SeedChangesNoiseAtOnceAndCellsAtTheNextPreparation) {
  ButtonResponder* seed = new ButtonResponder(MakeFourCC("SEED"));
  const TVector2 p(3.37f, -8.61f);
  BumpNoise2DShader* noise = Make2D("Noi1");
  const float noiseBefore = noise->ComputeOneSample(p.x, p.y, 0);
  EXPECT_EQ(noise->HandleEvent(0, seed, nullptr), MC_S_OK);
  EXPECT_NE(noise->GetRecord().fSeed, 379485);
  // The record keeps the seed signed and the noise keeps it unsigned, hence the cast.
  EXPECT_EQ(noise->GetNoise().fSeed, static_cast<uint32>(noise->GetRecord().fSeed));
  EXPECT_NE(noise->ComputeOneSample(p.x, p.y, 0), noiseBefore);

  BumpNoise2DShader* cells = Make2D("Cel1");
  const float cellsBefore = cells->ComputeOneSample(p.x, p.y, 0);
  cells->HandleEvent(0, seed, nullptr);
  EXPECT_EQ(cells->ComputeOneSample(p.x, p.y, 0), cellsBefore);
  // Announces the changed record; the evaluation on the next line then prepares the shader with
  // the new seed.
  cells->ExtensionDataChanged();
  Value(*cells, MakeShadingIn(0, 0));
  EXPECT_NE(cells->ComputeOneSample(p.x, p.y, 0), cellsBefore);
  noise->Release();
  cells->Release();
  seed->Release();
}

TEST_F(BumpNoiseShadersTest, SameSeedGivesTheSameSwatch) {
  for (const char* type : {"Noi1", "Cel3", "Syn8"}) {
    BumpNoise2DShader* a = Make2D(reinterpret_cast<const char(&)[5]>(*type));
    BumpNoise2DShader* b = Make2D(reinterpret_cast<const char(&)[5]>(*type));
    // Make2D has already prepared the shader with the default scale, so the new one needs the
    // ExtensionDataChanged calls below to take effect.
    a->GetRecord().fPlacement.fScale = 1000;
    b->GetRecord().fPlacement.fScale = 1000;
    a->ExtensionDataChanged();
    b->ExtensionDataChanged();
    // Whole swatches are compared exactly, without a tolerance: two shaders with equal records
    // must agree in every pixel.
    EXPECT_EQ(RenderSwatch(*a, 24, SwatchChannel::kValue), RenderSwatch(*b, 24, SwatchChannel::kValue)) << type;
    a->Release();
    b->Release();
  }
}

TEST_F(BumpNoiseShadersTest, WithoutSupersamplingTheGuardStaysSetInTheCallersRecord) {
  BumpNoise2DShader* flat = new BumpNoise2DShader();
  BumpNoise3DShader* solid = new BumpNoise3DShader();
  for (I3DExShader* shader : std::initializer_list<I3DExShader*>{flat, solid}) {
    ShadingIn in = MakeShadingIn(0.25f, 0.6f);
    // Prepares the shader on a copy of the record, so the guard is not yet set in this one. The
    // direct GetValue call below works on the record itself and leaves its mark there.
    Value(*shader, in);
    float value = 0;
    uint8 fullArea = 0;
    shader->GetValue(value, fullArea, in);
    EXPECT_TRUE(TSuperSamplingBase::IsOneSampleGuardSet(in));
  }
  flat->Release();
  solid->Release();
}

// Every field that changes the image takes part, the levels, the supersampling byte and
// the 3D space code included.
TEST_F(BumpNoiseShadersTest, ComparisonsTakeEveryFieldThatChangesTheImage) {
  // Gives true only if two default shaders compare equal and stop doing so after the one change.
  // The results are stored so that both shaders can be released before returning; the lambdas
  // passed in capture nothing, as a plain function pointer requires.
  const auto differ2D = [](void (*change)(PMapBumpNoise2DShader&)) {
    BumpNoise2DShader* a = new BumpNoise2DShader();
    BumpNoise2DShader* b = new BumpNoise2DShader();
    const bool sameBefore = a->IsEqualTo(b);
    change(b->GetRecord());
    const bool sameAfter = a->IsEqualTo(b);
    a->Release();
    b->Release();
    return sameBefore && !sameAfter;
  };
  // Each change has to differ from the default, or the comparison would rightly stay equal: the
  // seed starts at 379485, the type at "Noi1", detail and supersampling at 0.
  EXPECT_TRUE(differ2D([](PMapBumpNoise2DShader& r) { r.fSeed = 1; }));
  EXPECT_TRUE(differ2D([](PMapBumpNoise2DShader& r) { r.fType = MakeFourCC("Cel1"); }));
  EXPECT_TRUE(differ2D([](PMapBumpNoise2DShader& r) { r.fRoughness = 0.25f; }));
  EXPECT_TRUE(differ2D([](PMapBumpNoise2DShader& r) { r.fDetail = 1; }));
  EXPECT_TRUE(differ2D([](PMapBumpNoise2DShader& r) { r.fSupersampling = 1; }));
  EXPECT_TRUE(differ2D([](PMapBumpNoise2DShader& r) { r.fLevels.fBias = 0.3f; }));
  EXPECT_TRUE(differ2D([](PMapBumpNoise2DShader& r) { r.fPlacement.fRotation = 10; }));
  const auto differ3D = [](void (*change)(PMapBumpNoise3DShader&)) {
    BumpNoise3DShader* a = new BumpNoise3DShader();
    BumpNoise3DShader* b = new BumpNoise3DShader();
    const bool sameBefore = a->IsEqualTo(b);
    change(b->GetRecord());
    const bool sameAfter = a->IsEqualTo(b);
    a->Release();
    b->Release();
    return sameBefore && !sameAfter;
  };
  // "Loca" is the default, so "Glob" is a real change.
  EXPECT_TRUE(differ3D([](PMapBumpNoise3DShader& r) { r.fPlacement.fSpace = MakeFourCC("Glob"); }));
  EXPECT_TRUE(differ3D([](PMapBumpNoise3DShader& r) { r.fSeed = 7; }));
  EXPECT_TRUE(differ3D([](PMapBumpNoise3DShader& r) { r.fLevels.fMin = 0.1f; }));
  EXPECT_TRUE(differ3D([](PMapBumpNoise3DShader& r) { r.fPlacement.fXScale = 10; }));
}

TEST_F(BumpNoiseShadersTest, SolidPatternFollowsTheChosenPointAndBothSpacesShareIt) {
  BumpNoise3DShader* shader = new BumpNoise3DShader();
  shader->GetRecord().fType = MakeFourCC("Cel6");
  ShadingIn in = MakeShadingIn(0, 0);
  in.fPointLoc = TVector3(0.3f, 0.4f, 0.5f);
  // The two points differ, so that the value shows which of them the shader has read.
  in.fPoint = TVector3(7.1f, -2.2f, 3.3f);
  const float local = Value(*shader, in);
  // Given the same coordinates, the two sampling methods must agree: the space decides which point
  // is read, not what the pattern is.
  EXPECT_FLOAT_EQ(shader->ComputeOneLocalSample(0.3f, 0.4f, 0.5f, 0), shader->ComputeOneGlobalSample(0.3f, 0.4f, 0.5f, 0));
  shader->GetRecord().fPlacement.fSpace = MakeFourCC("Glob");
  shader->ExtensionDataChanged();
  const float global = Value(*shader, in);
  EXPECT_NE(local, global);
  // With both points equal, the global space must give back the value found in the local one.
  in.fPoint = in.fPointLoc;
  EXPECT_FLOAT_EQ(Value(*shader, in), local);
  shader->GetRecord().fPlacement.fScale = 0;  // an unmappable point takes the origin's value
  shader->ExtensionDataChanged();
  EXPECT_TRUE(std::isfinite(Value(*shader, in)));
  shader->Release();
}

}  // namespace
