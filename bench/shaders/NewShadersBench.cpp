// Cost per point of the grid, row and cell shaders and the companions: GetColor with
// one and with four samples, GetVector, and the companions' complete shading.

#include <benchmark/benchmark.h>

#include "bench/building/BoundHost.h"
#include "runtime/ConstantColorShader.h"
#include "shaders/components/GlobalGridShader1.h"
#include "shaders/components/GlobalTilingShader1.h"
#include "shaders/components/GridShader1.h"
#include "shaders/components/TilingShader2.h"
#include "shaders/components/TilingShader4.h"

namespace {

// Returns a raw pointer to a new component; each caller hands it straight to Adopt.
IShParameterComponent* Color(float r, float g, float b) {
  return (new ConstantColorShader(TMCColorRGBA{r, g, b, 1}))->AsParameterComponent();
}

// A walk of shading points over a 256-pixel swatch.
ShadingIn Next(int& pixel, bool oneSample) {
  // 97 is odd and the swatch has 2^16 pixels, so the walk visits each pixel once before it
  // repeats. Neighbouring calls land far apart: from 0 it goes to 97, 194, then 291, which is
  // column 35 of row 1.
  pixel = (pixel + 97) % (256 * 256);
  ShadingIn in;
  // The half moves the sample to the pixel's centre: pixel 291 gives u = 35.5/256 and v = 1.5/256.
  in.fUV = TVector2((static_cast<float>(pixel % 256) + 0.5f) / 256, (static_cast<float>(pixel / 256) + 0.5f) / 256);
  // Derivatives are one pixel wide, matching the 256-pixel swatch; change them together with the
  // size above.
  in.fUVDerivative1 = TVector2(1.0f / 256, 0);
  in.fUVDerivative2 = TVector2(0, 1.0f / 256);
  in.fPointLocDerivative1 = TVector3(1.0f / 256, 0, 0);
  in.fPointLocDerivative2 = TVector3(0, 1.0f / 256, 0);
  in.fNormalLoc = TVector3(0, 0, 1);
  TSuperSamplingBase::SetOneSampleGuard(in, oneSample);
  return in;
}

// The shader with tile, mortar and tint, at 4 tiles (cells, pieces) across.
template <class Shader>
Shader* Made() {
  // Works for shaders whose record has fTile, fMortar and fTint. The sub-shaders go in before
  // ExtensionDataChanged, which thus sees them connected.
  Shader* shader = new Shader();
  auto& record = shader->GetRecord();
  record.fTile.Adopt(Color(0.8f, 0.4f, 0.3f));
  record.fMortar.Adopt(Color(0.2f, 0.2f, 0.2f));
  record.fTint.Adopt(Color(0.5f, 0.6f, 0.4f));
  shader->ExtensionDataChanged();
  return shader;
}

// A shader without its own specialisation below falls through to this empty one and runs at its
// default counts. A specialisation must stand before the first use that would instantiate the
// template for that type.
template <class Shader>
void Configure(Shader*) {}
template <>
void Configure(GridShader1* shader) { shader->GetRecord().fCount = 4; }
template <>
void Configure(GlobalGridShader1* shader) { shader->GetRecord().fCount = 4; }
template <>
void Configure(GlobalTilingShader1* shader) { shader->GetRecord().fCount = 4; }
template <>
void Configure(TilingShader2* shader) {
  shader->GetRecord().fCount1 = 4;
  shader->GetRecord().fCount2 = 8;
}
template <>
void Configure(TilingShader4* shader) { shader->GetRecord().fCount = 4; }

template <class Shader>
void BM_Color(benchmark::State& state) {
  // Declared before the shader is made, so the host is still alive when Release runs at the end.
  BoundHost host("velmora-shader-bench");
  Shader* shader = Made<Shader>();
  Configure(shader);
  const bool oneSample = state.range(0) != 0;
  int pixel = 0;
  for (auto _ : state) {
    // The shading point is built inside the timed loop, so each figure includes the cost of Next.
    ShadingIn in = Next(pixel, oneSample);
    TMCColorRGBA color;
    uint8 fullArea = 1;
    shader->GetColor(color, fullArea, in);
    benchmark::DoNotOptimize(color);
  }
  state.SetLabel(oneSample ? "one sample" : "four samples");
  shader->Release();
}

template <class Shader>
void BM_Vector(benchmark::State& state) {
  BoundHost host("velmora-shader-bench");
  Shader* shader = Made<Shader>();
  Configure(shader);
  int pixel = 0;
  for (auto _ : state) {
    ShadingIn in = Next(pixel, false);
    TVector3 vector;
    shader->GetVector(vector, in);
    benchmark::DoNotOptimize(vector);
  }
  shader->Release();
}

template <class Shader>
void BM_Shade(benchmark::State& state) {
  BoundHost host("velmora-shader-bench");
  Shader* shader = Made<Shader>();
  Configure(shader);
  int pixel = 0;
  for (auto _ : state) {
    ShadingIn in = Next(pixel, false);
    // A fresh result per call, so nothing carries over from the previous point.
    ShadingOut out;
    shader->DoShade(out, in);
    benchmark::DoNotOptimize(out);
  }
  shader->Release();
}

BENCHMARK_TEMPLATE(BM_Color, GridShader1)->Arg(1)->Arg(0)->ArgName("oneSample");
BENCHMARK_TEMPLATE(BM_Color, TilingShader2)->Arg(1)->Arg(0)->ArgName("oneSample");
BENCHMARK_TEMPLATE(BM_Color, TilingShader4)->Arg(1)->Arg(0)->ArgName("oneSample");
BENCHMARK_TEMPLATE(BM_Vector, GridShader1);
BENCHMARK_TEMPLATE(BM_Vector, TilingShader2);
BENCHMARK_TEMPLATE(BM_Vector, TilingShader4);
BENCHMARK_TEMPLATE(BM_Shade, GlobalTilingShader1);
BENCHMARK_TEMPLATE(BM_Shade, GlobalGridShader1);

}  // namespace
