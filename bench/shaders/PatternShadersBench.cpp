// Cost per call of the brick, row, cell, gradient, bump-noise, roof and weave shaders at
// their defaults over a walk of a 512-pixel swatch: GetValue, GetColor and GetVector (the
// one-value shaders answer no colour); the forty bump codes at detail 0 and 4; roof
// layout "Opt3" at period 1 and at its bound; the companions' complete shading (DoShade)
// with constant-colour sub-shaders connected.

#include <benchmark/benchmark.h>

#include "bench/building/BoundHost.h"
#include "runtime/ConstantColorShader.h"
#include "shaders/components/BumpNoise2DShader.h"
#include "shaders/components/BumpNoise3DShader.h"
#include "shaders/components/Gradient2DShader.h"
#include "shaders/components/Gradient3DShader.h"
#include "shaders/components/GlobalGridShader2.h"
#include "shaders/components/GlobalGridShader3.h"
#include "shaders/components/GlobalGridShader4.h"
#include "shaders/components/GlobalRoofShader1.h"
#include "shaders/components/GlobalTilingShader2.h"
#include "shaders/components/GlobalTilingShader3.h"
#include "shaders/components/GlobalTilingShader4.h"
#include "shaders/components/GlobalWeaveShader1.h"
#include "shaders/components/GridShader2.h"
#include "shaders/components/GridShader3.h"
#include "shaders/components/GridShader4.h"
#include "shaders/components/RoofShader1.h"
#include "shaders/components/TilingShader3.h"
#include "shaders/components/WeaveShader1.h"

namespace {

// Sets the walk's length, the pixel centres and the derivatives together, so a new size stays
// consistent.
constexpr int kSide = 512;

ShadingIn Next(int& pixel) {
  // The step 97 is odd and the swatch has 2^18 pixels, so all are visited before any repeats. The
  // sixth step gives 582, which is column 70 of row 1.
  pixel = (pixel + 97) % (kSide * kSide);
  ShadingIn in;
  const float u = (static_cast<float>(pixel % kSide) + 0.5f) / kSide;
  const float v = (static_cast<float>(pixel / kSide) + 0.5f) / kSide;
  in.fUV = TVector2(u, v);
  in.fPoint = TVector3(u, v, 0);
  // Global and local space coincide here, for the point as for its derivatives below, so a shader
  // gets the same position whichever it reads.
  in.fPointLoc = in.fPoint;
  in.fUVDerivative1 = TVector2(1.0f / kSide, 0);
  in.fUVDerivative2 = TVector2(0, 1.0f / kSide);
  in.fPointDerivative1 = TVector3(1.0f / kSide, 0, 0);
  in.fPointDerivative2 = TVector3(0, 1.0f / kSide, 0);
  in.fPointLocDerivative1 = in.fPointDerivative1;
  in.fPointLocDerivative2 = in.fPointDerivative2;
  in.fNormalLoc = TVector3(0, 0, 1);
  return in;
}

// The values double as benchmark arguments: DenseRange(kValue, kVector) runs 0, 1 and 2, so kValue
// must stay first and kVector last.
enum Output { kValue, kColor, kVector };

// Times one output method per run and leaves the shader to its caller, which must release it
// afterwards.
void Walk(benchmark::State& state, I3DExShader* shader, Output output) {
  int pixel = 0;
  for (auto _ : state) {
    ShadingIn in = Next(pixel);
    // Set anew for each point, since the shader receives it by reference and could change it.
    uint8 fullArea = 1;
    if (output == kValue) {
      float value = 0;
      shader->GetValue(value, fullArea, in);
      benchmark::DoNotOptimize(value);
    } else if (output == kColor) {
      TMCColorRGBA color;
      shader->GetColor(color, fullArea, in);
      benchmark::DoNotOptimize(color);
    } else {
      TVector3 vector;
      shader->GetVector(vector, in);
      benchmark::DoNotOptimize(vector);
    }
  }
  // Callers that want another label must set it after Walk returns, as the bump and roof
  // benchmarks do, or this one replaces it.
  state.SetLabel(output == kValue ? "GetValue" : output == kColor ? "GetColor" : "GetVector");
}

template <class Shader>
void BM_Defaults(benchmark::State& state) {
  BoundHost host("velmora-pattern-bench");
  // The record is left as the constructor filled it, which is what makes these the default
  // figures.
  Shader* shader = new Shader();
  Walk(state, shader, static_cast<Output>(state.range(0)));
  shader->Release();
}

BENCHMARK_TEMPLATE(BM_Defaults, TilingShader3)->DenseRange(kValue, kVector);
BENCHMARK_TEMPLATE(BM_Defaults, GridShader2)->DenseRange(kValue, kVector);
BENCHMARK_TEMPLATE(BM_Defaults, GridShader3)->DenseRange(kValue, kVector);
BENCHMARK_TEMPLATE(BM_Defaults, GridShader4)->DenseRange(kValue, kVector);
BENCHMARK_TEMPLATE(BM_Defaults, RoofShader1)->DenseRange(kValue, kVector);
BENCHMARK_TEMPLATE(BM_Defaults, WeaveShader1)->DenseRange(kValue, kVector);
// Two separate arguments instead of a range, to leave out kColor for the one-value shaders.
BENCHMARK_TEMPLATE(BM_Defaults, Gradient2DShader)->Arg(kValue)->Arg(kVector);
BENCHMARK_TEMPLATE(BM_Defaults, Gradient3DShader)->Arg(kValue)->Arg(kVector);
BENCHMARK_TEMPLATE(BM_Defaults, BumpNoise2DShader)->Arg(kValue)->Arg(kVector);
BENCHMARK_TEMPLATE(BM_Defaults, BumpNoise3DShader)->Arg(kValue)->Arg(kVector);

// The position in this table is the benchmark's first argument, so adding or removing a code means
// changing the range 0 to 39 at the registration too.
constexpr const char* kBumpCodes[] = {
    "Noi1", "Noi2", "Noi3", "Noi4", "Box1", "Sph1", "Sin1", "Cel1", "Cel2", "Cel3", "Cel4", "Cel5", "Cel6", "Cel7",
    "Cel8", "Ama1", "Ama2", "Ama3", "Ama4", "Ama5", "Ama6", "Puz1", "Puz2", "Puz3", "Puz4", "Puz5", "Reg1", "Reg2",
    "Reg3", "Reg4", "Reg5", "Syn1", "Syn2", "Syn3", "Syn4", "Syn5", "Syn6", "Syn7", "Syn8", "Syn9"};

// The value of one bump code (range 0) at one detail (range 1).
void BM_BumpCode(benchmark::State& state) {
  BoundHost host("velmora-pattern-bench");
  BumpNoise2DShader* shader = new BumpNoise2DShader();
  const char* code = kBumpCodes[state.range(0)];
  // MakeFourCC is given a reference to a five-character array, but the table holds plain pointers,
  // so the cast restores the literal's type. Each code must therefore be exactly four characters
  // plus the terminator; a shorter one would be read past its end.
  shader->GetRecord().fType = MakeFourCC(reinterpret_cast<const char(&)[5]>(*code));
  shader->GetRecord().fDetail = static_cast<float>(state.range(1));
  Walk(state, shader, kValue);
  state.SetLabel(std::string(code) + " detail " + std::to_string(state.range(1)));
  shader->Release();
}
// Forty codes at two details make 80 runs.
BENCHMARK(BM_BumpCode)->ArgsProduct({benchmark::CreateDenseRange(0, 39, 1), {0, 4}});

// Roof "Opt3" colour at period 1 and at the bound of the ridge count.
void BM_RoofRidges(benchmark::State& state) {
  BoundHost host("velmora-pattern-bench");
  RoofShader1* shader = new RoofShader1();
  shader->GetRecord().fRoofType = MakeFourCC("Opt3");
  shader->GetRecord().fPeriod = static_cast<int32>(state.range(0));
  Walk(state, shader, kColor);
  state.SetLabel("period " + std::to_string(state.range(0)));
  shader->Release();
}
// Both ends are measured to show how the colour's cost depends on the period; the upper one
// follows the constant if it changes.
BENCHMARK(BM_RoofRidges)->Arg(1)->Arg(kMaxRoofPeriod);

// The new component's pointer goes straight to Adopt in Connect, so nothing here releases it.
IShParameterComponent* Color(float r, float g, float b) {
  return (new ConstantColorShader(TMCColorRGBA{r, g, b, 1}))->AsParameterComponent();
}

// The two sub-shaders a companion lays side by side, and its tint.
template <class Record>
void Connect(Record& record) {
  record.fTile.Adopt(Color(0.8f, 0.4f, 0.3f));
  record.fMortar.Adopt(Color(0.2f, 0.2f, 0.2f));
  record.fTint.Adopt(Color(0.5f, 0.6f, 0.4f));
}
// The weave's record names its two sub-shaders fThread and fGap, so the general form would not
// compile for it. The colours are the same as there, which keeps the companions' figures
// comparable.
template <>
void Connect(PMapWeaveShader1& record) {
  record.fThread.Adopt(Color(0.8f, 0.4f, 0.3f));
  record.fGap.Adopt(Color(0.2f, 0.2f, 0.2f));
  record.fTint.Adopt(Color(0.5f, 0.6f, 0.4f));
}

template <class Shader>
void BM_Shade(benchmark::State& state) {
  BoundHost host("velmora-pattern-bench");
  Shader* shader = new Shader();
  Connect(shader->GetRecord());
  // Called after the three sub-shaders are in the record and before the loop, so the call itself
  // is not timed.
  shader->ExtensionDataChanged();
  int pixel = 0;
  for (auto _ : state) {
    ShadingIn in = Next(pixel);
    ShadingOut out;
    shader->DoShade(out, in);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel("DoShade");
  shader->Release();
}
// A further companion can be added here if its record has fTile, fMortar and fTint; otherwise it
// needs its own Connect, placed before BM_Shade is instantiated for it.
BENCHMARK_TEMPLATE(BM_Shade, GlobalTilingShader2);
BENCHMARK_TEMPLATE(BM_Shade, GlobalTilingShader3);
BENCHMARK_TEMPLATE(BM_Shade, GlobalTilingShader4);
BENCHMARK_TEMPLATE(BM_Shade, GlobalGridShader2);
BENCHMARK_TEMPLATE(BM_Shade, GlobalGridShader3);
BENCHMARK_TEMPLATE(BM_Shade, GlobalGridShader4);
BENCHMARK_TEMPLATE(BM_Shade, GlobalRoofShader1);
BENCHMARK_TEMPLATE(BM_Shade, GlobalWeaveShader1);

}  // namespace
