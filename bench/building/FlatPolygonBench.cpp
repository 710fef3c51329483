// The flat polygon maker on a concave outline of 40 points (a star of 20 spikes).
#include <benchmark/benchmark.h>

#include <cmath>

#include "building/kernels/FlatPolygonMaker.h"

namespace {

void BM_FlatPolygonMakerConcaveForty(benchmark::State& state) {
  TVector2Template<float> outline[40];
  for (int i = 0; i < 40; ++i) {
    // The minus sign runs the outline clockwise with y up, 18 degrees a step: point 10 lands at
    // (0, -2).
    const double angle = -M_PI * i / 20;
    // Neighbouring tips' chord passes about 1.9 from the centre, so each odd point, at 1, is a
    // concave corner.
    const double r = i % 2 == 0 ? 2.0 : 1.0;
    outline[i] =
        TVector2Template<float>(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
  }
  int32 made = 0;
  for (auto _ : state) {
    // A new maker each pass starts without the previous pass's points; setup and filling are timed
    // too.
    FlatPolygonMaker maker;
    for (int32 i = 0; i < 40; ++i) maker.AddPointToCountainer(outline[i], i, false, false);
    TMCClassArray<Triangle> triangles;
    made = maker.MakePolygons(triangles);
    benchmark::DoNotOptimize(triangles.Pointer());
  }
  state.counters["triangles"] = made;
}
BENCHMARK(BM_FlatPolygonMakerConcaveForty)->Unit(benchmark::kMicrosecond);

}  // namespace
