// Cost of the tiling shader's per-point entries, and of one relief sample with and
// without four-sample supersampling.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/sdk/HostServices.h"
#include "runtime/ConstantColorShader.h"
#include "runtime/HostEnvironment.h"
#include "shaders/components/TilingShader1.h"

namespace {

// The headless host's services, bound while a benchmark runs.
class BoundHost {
 public:
  // The environment is declared before the root, so it exists when MakeRoot is called and is
  // destroyed only after the destructor has released the root.
  BoundHost() : fEnvironment((std::filesystem::temp_directory_path() / "velmora-bench").string()) {
    fRoot = fEnvironment.MakeRoot(nullptr);
    MCAcquireHostServices(fRoot);
  }
  ~BoundHost() {
    // Undoes the constructor in reverse: the services are let go while the root they were acquired
    // from is still held.
    MCReleaseHostServices();
    fRoot->Release();
  }

 private:
  HostEnvironment fEnvironment;
  IMCUnknown* fRoot = nullptr;
};

IShParameterComponent* Color(float r, float g, float b) {
  return (new ConstantColorShader(TMCColorRGBA{r, g, b, 1}))->AsParameterComponent();
}

// A tiling shader with constant tile, mortar and tint, and a walk of shading points
// over a 256-pixel swatch.
struct Scene {
  // The layout and sub-shaders are written straight into the shader's record, so
  // ExtensionDataChanged comes after the last of them; a later edit of the record needs the call
  // again.
  explicit Scene(uint32 layout) {
    PMapTilingShader1& record = fShader->GetRecord();
    record.fLayout = layout;
    record.fCount = 4;
    record.fTile.Adopt(Color(0.8f, 0.4f, 0.3f));
    record.fMortar.Adopt(Color(0.2f, 0.2f, 0.2f));
    record.fTint.Adopt(Color(0.5f, 0.6f, 0.4f));
    fShader->ExtensionDataChanged();
  }
  ~Scene() { fShader->Release(); }

  ShadingIn Next(bool oneSample) {
    // The step 97 shares no factor with 65536, so the walk meets each pixel once before it
    // repeats. The first call gives pixel 97 (column 97, row 0), the third gives 291 (column 35,
    // row 1).
    fPixel = (fPixel + 97) % (256 * 256);
    ShadingIn in;
    // The added half moves the point to the pixel's centre: column 97 gives u = 97.5 / 256, about
    // 0.381. The derivatives below span one pixel to match.
    in.fUV = TVector2((static_cast<float>(fPixel % 256) + 0.5f) / 256, (static_cast<float>(fPixel / 256) + 0.5f) / 256);
    in.fUVDerivative1 = TVector2(1.0f / 256, 0);
    in.fUVDerivative2 = TVector2(0, 1.0f / 256);
    in.fPointLocDerivative1 = TVector3(1.0f / 256, 0, 0);
    in.fPointLocDerivative2 = TVector3(0, 1.0f / 256, 0);
    in.fNormalLoc = TVector3(0, 0, 1);
    TSuperSamplingBase::SetOneSampleGuard(in, oneSample);
    return in;
  }

  TilingShader1* fShader = new TilingShader1();
  int fPixel = 0;
};

// The index is used as it comes, so the argument ranges registered below have to stay within 0 to
// 2.
uint32 LayoutOf(int64_t index) {
  static const uint32 kLayouts[] = {MakeFourCC("Opt1"), MakeFourCC("Opt4"), MakeFourCC("Op10")};
  return kLayouts[index];
}

void BM_GetColor(benchmark::State& state) {
  BoundHost host;
  // Declared after the host, so the shader is released while the services are still bound.
  Scene scene(LayoutOf(state.range(0)));
  const bool oneSample = state.range(1) != 0;
  for (auto _ : state) {
    ShadingIn in = scene.Next(oneSample);
    TMCColorRGBA color;
    uint8 fullArea = 1;
    scene.fShader->GetColor(color, fullArea, in);
    benchmark::DoNotOptimize(color);
  }
  state.SetLabel(oneSample ? "one sample (guard set)" : "four supersamples");
}
BENCHMARK(BM_GetColor)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"layout", "oneSample"});

void BM_GetVector(benchmark::State& state) {
  BoundHost host;
  Scene scene(LayoutOf(state.range(0)));
  for (auto _ : state) {
    ShadingIn in = scene.Next(false);
    TVector3 vector;
    scene.fShader->GetVector(vector, in);
    benchmark::DoNotOptimize(vector);
  }
}
BENCHMARK(BM_GetVector)->DenseRange(0, 2)->ArgName("layout");

// GetColor with and without the tint sub-shader (the same record otherwise), with one
// and with four samples.
void BM_GetColorTint(benchmark::State& state) {
  BoundHost host;
  Scene scene(MakeFourCC("Opt1"));
  const bool tinted = state.range(0) != 0;
  const bool oneSample = state.range(1) != 0;
  // The scene is built with a tint, so the untinted case takes it out and announces the change
  // before timing starts.
  if (!tinted) {
    scene.fShader->GetRecord().fTint = nullptr;
    scene.fShader->ExtensionDataChanged();
  }
  for (auto _ : state) {
    ShadingIn in = scene.Next(oneSample);
    TMCColorRGBA color;
    uint8 fullArea = 1;
    scene.fShader->GetColor(color, fullArea, in);
    benchmark::DoNotOptimize(color);
  }
  state.SetLabel(std::string(tinted ? "tint" : "no tint") + (oneSample ? ", one sample" : ", four samples"));
}
BENCHMARK(BM_GetColorTint)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"tint", "oneSample"});

// One relief sample alone, and the supersampled relief (four samples and the footprint).
void BM_ReliefSample(benchmark::State& state) {
  BoundHost host;
  Scene scene(LayoutOf(state.range(0)));
  const bool supersampled = state.range(1) != 0;
  // The loop calls SuperSampling and ComputeOneSample directly, so one complete GetColor runs
  // first, outside the timing.
  ShadingIn warm = scene.Next(false);
  TMCColorRGBA color;
  uint8 fullArea = 1;
  scene.fShader->GetColor(color, fullArea, warm);
  float u = -0.5f;
  for (auto _ : state) {
    // Sweeps u upwards from -0.4863 in steps of 0.0137. The value just past 0.5 (about 0.5001) is
    // still used once, then the sweep restarts at -0.5.
    u = u > 0.5f ? -0.5f : u + 0.0137f;
    if (supersampled) {
      // Making the shading point is timed too, and only in this branch; keep that in mind when
      // comparing the two figures.
      ShadingIn in = scene.Next(false);
      float s0, s1, s2, s3;
      scene.fShader->SuperSampling(u, 0.3f, in, s0, s1, s2, s3);
      // Summing the four results makes each of them count as used, so the compiler cannot drop
      // any.
      benchmark::DoNotOptimize(s0 + s1 + s2 + s3);
    } else {
      benchmark::DoNotOptimize(scene.fShader->ComputeOneSample(u, 0.3f, 0));
    }
  }
  state.SetLabel(supersampled ? "four samples" : "one sample");
}
BENCHMARK(BM_ReliefSample)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"layout", "supersampled"});

}  // namespace
