// Cost per call of the random-lines, filter and perturbation shaders at their defaults,
// of the perturbation in vector mode over a bump-noise input, and of the filter's first
// call after a change (its dependency test over an input that reports two spaces).

#include <benchmark/benchmark.h>

#include "bench/building/BoundHost.h"
#include "runtime/SubShaderAdapter.h"
#include "shaders/components/BumpNoise2DShader.h"
#include "shaders/components/BumpNoise3DShader.h"
#include "shaders/components/FilterShader.h"
#include "shaders/components/PerturbationShader.h"
#include "shaders/components/RandomLines2DShader.h"
#include "shaders/components/RandomLines3DShader.h"

namespace {

// A walk of shading points over a 256-pixel swatch.
ShadingIn Next(int& pixel) {
  pixel = (pixel + 97) % (256 * 256);
  const float u = (static_cast<float>(pixel % 256) + 0.5f) / 256, v = (static_cast<float>(pixel / 256) + 0.5f) / 256;
  ShadingIn in;
  in.fUV = TVector2(u, v);
  in.fPoint = in.fPointLoc = TVector3(u, v, 0);
  in.fUVDerivative1 = TVector2(1.0f / 256, 0);
  in.fUVDerivative2 = TVector2(0, 1.0f / 256);
  in.fPointDerivative1 = in.fPointLocDerivative1 = TVector3(1.0f / 256, 0, 0);
  in.fPointDerivative2 = in.fPointLocDerivative2 = TVector3(0, 1.0f / 256, 0);
  in.fNormal = in.fNormalLoc = TVector3(0, 0, 1);
  return in;
}

// A plug-in shader as another's sub-shader.
template <class Shader>
IShParameterComponent* Sub() {
  TMCCountedPtr<I3DExShader> shader;
  shader.Adopt(static_cast<I3DExShader*>(new Shader()));
  return (new SubShaderAdapter(shader))->AsParameterComponent();
}

template <class Shader>
void ValueCalls(benchmark::State& state, Shader* shader) {
  int pixel = 0;
  for (auto _ : state) {
    ShadingIn in = Next(pixel);
    float value = 0;
    uint8 fullArea = 1;
    shader->GetValue(value, fullArea, in);
    benchmark::DoNotOptimize(value);
  }
  shader->Release();
}

template <class Shader>
void BM_DefaultValue(benchmark::State& state) {
  BoundHost host("velmora-filter-bench");
  ValueCalls(state, new Shader());
}

void BM_FilterOverBumpNoiseValue(benchmark::State& state) {
  BoundHost host("velmora-filter-bench");
  FilterShader* filter = new FilterShader();
  filter->GetRecord().fInput.Adopt(Sub<BumpNoise2DShader>());
  ValueCalls(state, filter);
}

void BM_PerturbationOverBumpNoise(benchmark::State& state) {
  BoundHost host("velmora-filter-bench");
  PerturbationShader* shader = new PerturbationShader();
  shader->GetRecord().fInput.Adopt(Sub<BumpNoise2DShader>());
  shader->GetRecord().fPerturbing.Adopt(Sub<BumpNoise2DShader>());
  if (state.range(0)) shader->GetRecord().fPerturbMode = MakeFourCC("Vect");
  state.SetLabel(state.range(0) ? "vector mode" : "scalar mode");
  ValueCalls(state, shader);
}

// Each iteration changes the record and shades once: preparation and the dependency
// test (the 3D noise asks for the global and the local point) with one value.
void BM_FilterFirstCallAfterChange(benchmark::State& state) {
  BoundHost host("velmora-filter-bench");
  FilterShader* filter = new FilterShader();
  filter->GetRecord().fInput.Adopt(Sub<BumpNoise3DShader>());
  int pixel = 0;
  for (auto _ : state) {
    filter->ExtensionDataChanged();
    ShadingIn in = Next(pixel);
    float value = 0;
    uint8 fullArea = 1;
    filter->GetValue(value, fullArea, in);
    benchmark::DoNotOptimize(value);
  }
  filter->Release();
}

BENCHMARK_TEMPLATE(BM_DefaultValue, RandomLines2DShader);
BENCHMARK_TEMPLATE(BM_DefaultValue, RandomLines3DShader);
BENCHMARK_TEMPLATE(BM_DefaultValue, FilterShader);
BENCHMARK_TEMPLATE(BM_DefaultValue, PerturbationShader);
BENCHMARK_TEMPLATE(BM_DefaultValue, BumpNoise2DShader);
BENCHMARK(BM_FilterOverBumpNoiseValue);
BENCHMARK(BM_PerturbationOverBumpNoise)->Arg(0)->Arg(1)->ArgName("vector");
BENCHMARK(BM_FilterFirstCallAfterChange);

}  // namespace
