// Our gradient and cellular noise side by side with libnoise on the same 3D points:
// 3D lattice noise and a 5-octave sum against its Perlin module at equal octaves
// (standard quality), 3D F1 (Euclidean) against its Voronoi module with the distance
// on; the 2D forms, F2 and the other metrics per sample without a peer.

#include <benchmark/benchmark.h>

#include <libnoise/noise.h>

#include <random>
#include <vector>

#include "bench/building/BoundHost.h"
#include "shaders/engines/TNoiseBase.h"
#include "shaders/engines/TVoronoiBase.h"

namespace {

// 4096 points in a 20-unit cube, the same for every benchmark.
const std::vector<TVector3>& Points() {
  static const std::vector<TVector3> points = [] {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-10, 10);
    std::vector<TVector3> made;
    for (int k = 0; k < 4096; ++k) made.emplace_back(coordinate(random), coordinate(random), coordinate(random));
    return made;
  }();
  return points;
}

// Width 1/60 gives L = 30: octaves at 1, 2.13, 4.54 and 9.66, the last at 20.6.
constexpr float kFiveOctaves = 1.0f / 60;

TNoiseBase Seeded() {
  TNoiseBase noise;
  noise.fSeed = 1234;
  noise.fBuilt = 0;
  noise.InitGradientTab();
  return noise;
}

template <class Sample>
void RunOverPoints(benchmark::State& state, Sample sample) {
  const std::vector<TVector3>& points = Points();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sample(points[k]));
    k = (k + 1) & 4095;
  }
}

void BM_OursLattice3D(benchmark::State& state) {
  BoundHost host("velmora-noise-bench");
  TNoiseBase noise = Seeded();
  RunOverPoints(state, [&](const TVector3& p) { return noise.GetValueVerySmooth(p); });
}
BENCHMARK(BM_OursLattice3D);

void BM_LibnoisePerlin1(benchmark::State& state) {
  noise::module::Perlin perlin;
  perlin.SetOctaveCount(1);
  perlin.SetNoiseQuality(noise::QUALITY_STD);
  RunOverPoints(state, [&](const TVector3& p) { return perlin.GetValue(p.x, p.y, p.z); });
}
BENCHMARK(BM_LibnoisePerlin1);

void BM_OursSum3D5(benchmark::State& state) {
  BoundHost host("velmora-noise-bench");
  TNoiseBase noise = Seeded();
  RunOverPoints(state, [&](const TVector3& p) { return noise.GetSum(p, 0.5f, kFiveOctaves); });
}
BENCHMARK(BM_OursSum3D5);

void BM_LibnoisePerlin5(benchmark::State& state) {
  noise::module::Perlin perlin;
  perlin.SetOctaveCount(5);
  perlin.SetNoiseQuality(noise::QUALITY_STD);
  RunOverPoints(state, [&](const TVector3& p) { return perlin.GetValue(p.x, p.y, p.z); });
}
BENCHMARK(BM_LibnoisePerlin5);

void BM_OursF1Euclidean3D(benchmark::State& state) {
  BoundHost host("velmora-noise-bench");
  TVoronoiBase cells;
  cells.SetSeed(1234);
  RunOverPoints(state, [&](const TVector3& p) {
    float F1 = 0, F2 = 0;
    cells.GetF1AndF2(p.x, p.y, p.z, 0, F1, F2);
    return F1;
  });
}
BENCHMARK(BM_OursF1Euclidean3D);

void BM_LibnoiseVoronoi(benchmark::State& state) {
  noise::module::Voronoi voronoi;
  voronoi.EnableDistance(true);
  RunOverPoints(state, [&](const TVector3& p) { return voronoi.GetValue(p.x, p.y, p.z); });
}
BENCHMARK(BM_LibnoiseVoronoi);

// Without a peer: the 2D lattice forms, the sine-wave and box patterns.
void BM_OursNoise2D(benchmark::State& state) {
  BoundHost host("velmora-noise-bench");
  TNoiseBase noise = Seeded();
  const int64_t form = state.range(0);
  RunOverPoints(state, [&](const TVector3& p) {
    const TVector2 q(p.x, p.y);
    switch (form) {
      case 0: return noise.GetValueVerySmooth2D(q);
      case 1: return noise.GetValueLinear2D(q);
      case 2: return noise.GetSum2D(q, 0.5f, kFiveOctaves);
      case 3: return noise.GetSinWaveNoise2D(q, 0.5f, kFiveOctaves);
      default: return noise.GetSmoothBoxNoise2D(q, 0.5f, kFiveOctaves);
    }
  });
  static const char* const kNames[] = {"quintic", "linear", "5-octave sum", "sine wave", "smooth box"};
  state.SetLabel(kNames[form]);
}
BENCHMARK(BM_OursNoise2D)->DenseRange(0, 4)->ArgName("form");

// F1 and F2 by metric code, 3D, plain 2D and stretched 2D (stretch 10 : 1).
void BM_OursCellular(benchmark::State& state) {
  BoundHost host("velmora-noise-bench");
  TVoronoiBase cells;
  cells.SetSeed(1234);
  const int32 metric = static_cast<int32>(state.range(0));
  const int64_t form = state.range(1);
  RunOverPoints(state, [&](const TVector3& p) {
    float F1 = 0, F2 = 0;
    if (form == 0) {
      cells.GetF1AndF2(p.x, p.y, p.z, metric, F1, F2);
    } else if (form == 1) {
      cells.GetF1AndF2(p.x, p.y, metric, F1, F2);
    } else {
      uint32 id1 = 0, id2 = 0;
      TVector2 nearest;
      cells.GetF1AndF2(p.x, p.y, 10, 1, metric, F1, F2, id1, id2, nearest);
    }
    return F2;
  });
  static const char* const kForms[] = {"3D", "2D", "stretched 2D"};
  state.SetLabel(kForms[form]);
}
BENCHMARK(BM_OursCellular)->ArgsProduct({{0, 5, 8, 10, 12}, {0, 1, 2}})->ArgNames({"metric", "form"});

}  // namespace
