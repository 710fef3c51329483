// BooleanPolygon (the building's polygon difference) side by side with Clipper on the same
// inputs. Clipper (Debian's libpolyclipping) is a benchmark-only reference: integer
// coordinates at scale 1000, non-zero fill, difference of the kept outlines minus the
// subtracted ones. Both sides start from the same FlatPolygon outlines and end with float
// outlines, so conversions are timed on both sides.
//
// Cases: a 10 x 3 wall face with 0, 5, 20 and 50 openings; the same face with a
// crenellated top of 100 to 4000 crenels; random simple polygons of 22 to 10,000 corners
// with holes; a thin diagonal strip with a row of holes (a bounded beam).
// Each kernel benchmark reports, besides its own time, counters measured side by side on
// the same case, in alternating batches: "kernel_us" and "clipper_us" (best batch,
// microseconds per call) and "ratio" (kernel / Clipper); the random cases also report both
// times divided by n log2 n, whose flatness over n shows n log n growth.

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "building/kernels/FlatMesh.h"
#include "building/kernels/FlatPolygon.h"
#include "building/kernels/PBooleanPolygon.h"

namespace {

struct Input {
  std::vector<FlatPolygon> polygons;
  int corners = 0;
};

double Snap(double v) { return std::round(v * 1000.0) / 1000.0; }

void AddRect(Input& input, double x0, double y0, double x1, double y1, bool hole) {
  FlatPolygon p;
  p.points.AddElem({static_cast<float>(Snap(x0)), static_cast<float>(Snap(y0))});
  p.points.AddElem({static_cast<float>(Snap(x0)), static_cast<float>(Snap(y1))});
  p.points.AddElem({static_cast<float>(Snap(x1)), static_cast<float>(Snap(y1))});
  p.points.AddElem({static_cast<float>(Snap(x1)), static_cast<float>(Snap(y0))});
  p.hole = hole;
  input.polygons.push_back(p);
  input.corners += 4;
}

// A 10 x 3 face with n window openings in a grid of cells, each opening 60% of its cell.
Input WallCase(int n) {
  Input input;
  AddRect(input, 0, 0, 10, 3, false);
  if (n == 0) return input;
  const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(n / 3.3))));
  const int cols = (n + rows - 1) / rows;
  const double cw = 10.0 / cols, ch = 3.0 / rows;
  int made = 0;
  for (int r = 0; r < rows && made < n; ++r)
    for (int c = 0; c < cols && made < n; ++c, ++made)
      AddRect(input, c * cw + 0.2 * cw, r * ch + 0.2 * ch, c * cw + 0.8 * cw, r * ch + 0.8 * ch, true);
  return input;
}

// The face with a crenellated top: n crenels cut from above, reaching past the top.
Input CrenelCase(int n) {
  Input input;
  AddRect(input, 0, 0, 10, 3, false);
  const double period = 10.0 / n;
  for (int i = 0; i < n; ++i) AddRect(input, i * period + 0.25 * period, 2.7, i * period + 0.75 * period, 3.2, true);
  return input;
}

FlatPolygon Star(std::mt19937& random, int n, double cx, double cy, double rMin, double rMax, bool hole) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double start = unit(random) * 2 * M_PI;
  FlatPolygon p;
  for (int i = 0; i < n; ++i) {
    const double a = start - (i + 0.45 * unit(random)) * 2 * M_PI / n;  // clockwise
    const double r = rMin + (rMax - rMin) * unit(random);
    p.points.AddElem({static_cast<float>(Snap(cx + r * std::cos(a))), static_cast<float>(Snap(cy + r * std::sin(a)))});
  }
  p.hole = hole;
  return p;
}

// Random simple polygons of about n corners with holes, in two families:
// - "random": an outer star of 0.6 n corners (radii 9 to 10) with four holes of 0.1 n
//   corners each (radii 1.8 to 2); a vertical line crosses a bounded number of edges, so a
//   sweep should grow like n log n;
// - "random_many_holes": an outer star of n / 2 corners (radii 8 to 10) with n / 20 holes of
//   ten corners at random places; a vertical line crosses about sqrt(n) edges, so every
//   sweep, Clipper's included, grows faster than n log n there.
Input RandomCase(int n) {
  std::mt19937 random(12345u + n);
  Input input;
  const int outer = std::max(6, (6 * n) / 10);
  const int perHole = std::max(4, n / 10);
  input.polygons.push_back(Star(random, outer, 0, 0, 9.0, 10.0, false));
  const double centres[4][2] = {{-4, -4}, {4, -4}, {-4, 4}, {4, 4}};
  for (const auto& c : centres) input.polygons.push_back(Star(random, perHole, c[0], c[1], 1.8, 2.0, true));
  input.corners = outer + 4 * perHole;
  return input;
}

Input ManyHolesCase(int n) {
  std::mt19937 random(54321u + n);
  Input input;
  const int holes = std::max(1, n / 20);
  const int outer = std::max(5, n - 10 * holes);
  input.polygons.push_back(Star(random, outer, 0, 0, 8.0, 10.0, false));
  std::uniform_real_distribution<double> angle(0, 2 * M_PI), radius(0, 6.5);
  const double r = std::min(0.8, 3.0 / std::sqrt(static_cast<double>(holes)));
  for (int i = 0; i < holes; ++i) {
    const double a = angle(random), d = radius(random);
    input.polygons.push_back(Star(random, 10, d * std::cos(a), d * std::sin(a), 0.4 * r, r, true));
  }
  input.corners = outer + 10 * holes;
  return input;
}

// A thin diagonal strip with a row of holes along it, about n corners: a vertical line
// crosses the strip's two edges and at most a hole or two, so the beam stays bounded and
// a sweep should grow as n log n.
Input StripCase(int n) {
  Input input;
  const int holes = std::max(1, (n - 4) / 4);
  const double a = 0.1, p = 0.3, d = 0.6;
  const double length = (holes + 1) * p;
  FlatPolygon strip;
  for (const auto& c : {std::pair{0.0, 0.0}, std::pair{length, length}, std::pair{length + d, length}, std::pair{d, 0.0}})
    strip.points.AddElem({static_cast<float>(Snap(c.first)), static_cast<float>(Snap(c.second))});
  strip.hole = false;
  input.polygons.push_back(strip);
  input.corners = 4;
  for (int k = 1; k <= holes; ++k) {
    const double cy = k * p, cx = cy + d / 2;
    AddRect(input, cx - a, cy - a, cx + a, cy + a, true);
  }
  return input;
}

std::size_t RunKernel(const Input& input) {
  BooleanPolygon boolean;
  for (const FlatPolygon& p : input.polygons) boolean.AddPolygon(p);
  TMCClassArray<FlatPolygon> out;
  FlatMesh mesh;
  boolean.GetPolygons(out, false, mesh);
  return out.GetElemCount();
}

std::size_t RunKernelTessellated(const Input& input) {
  BooleanPolygon boolean;
  for (const FlatPolygon& p : input.polygons) boolean.AddPolygon(p);
  TMCClassArray<FlatPolygon> out;
  FlatMesh mesh;
  boolean.GetPolygons(out, true, mesh);
  return mesh.triangles.GetElemCount();
}

std::size_t RunClipper(const Input& input) {
  ClipperLib::Paths subject, clip;
  for (const FlatPolygon& p : input.polygons) {
    ClipperLib::Path path;
    path.reserve(p.points.GetElemCount());
    for (const auto& v : p.points)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(static_cast<double>(v.x) * 1000.0)),
                        static_cast<ClipperLib::cInt>(std::llround(static_cast<double>(v.y) * 1000.0)));
    (p.hole ? clip : subject).push_back(std::move(path));
  }
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  TMCClassArray<FlatPolygon> out;
  for (const ClipperLib::Path& path : solution) {
    FlatPolygon& p = out[out.AddElem(FlatPolygon())];
    p.points.Reserve(path.size());
    for (const ClipperLib::IntPoint& q : path)
      p.points.AddElem({static_cast<float>(q.X / 1000.0), static_cast<float>(q.Y / 1000.0)});
  }
  return out.GetElemCount();
}

// Microseconds per call of one batch of `run` lasting at least `milliseconds`.
template <class Run>
double Batch(Run run, const Input& input, double milliseconds, std::size_t& sink) {
  int iterations = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  do {
    for (int i = 0; i < 3; ++i) sink += run(input);
    iterations += 3;
    elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < milliseconds * 1000.0);
  return elapsed / iterations;
}

// Side-by-side counters of one case, measured once per case and kept: batches of the
// kernel and of Clipper alternate, so both meet the same load of the machine, and the
// best batch of each counts (the one least disturbed); "ratio" is kernel / Clipper.
void Report(benchmark::State& state, const std::string& name, const Input& input, bool growth) {
  struct Pair {
    double kernel, clipper;
  };
  static std::map<std::string, Pair> cache;
  auto found = cache.find(name);
  if (found == cache.end()) {
    std::size_t sink = 0;
    for (int i = 0; i < 3; ++i) sink += RunKernel(input) + RunClipper(input);
    Pair best{1e300, 1e300};
    for (int batch = 0; batch < 11; ++batch) {
      best.kernel = std::min(best.kernel, Batch(RunKernel, input, 20.0, sink));
      best.clipper = std::min(best.clipper, Batch(RunClipper, input, 20.0, sink));
    }
    benchmark::DoNotOptimize(sink);
    found = cache.emplace(name, best).first;
  }
  const Pair& p = found->second;
  state.counters["corners"] = input.corners;
  state.counters["kernel_us"] = p.kernel;
  state.counters["clipper_us"] = p.clipper;
  state.counters["ratio"] = p.kernel / p.clipper;
  if (growth) {
    const double n = input.corners;
    state.counters["kernel_ns_per_nlogn"] = 1000.0 * p.kernel / (n * std::log2(n));
    state.counters["clipper_ns_per_nlogn"] = 1000.0 * p.clipper / (n * std::log2(n));
  }
}

void BM_Kernel_Wall(benchmark::State& state) {
  const Input input = WallCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunKernel(input));
  Report(state, "wall" + std::to_string(state.range(0)), input, false);
}
void BM_Clipper_Wall(benchmark::State& state) {
  const Input input = WallCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(input));
}
void BM_Kernel_Crenels(benchmark::State& state) {
  const Input input = CrenelCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunKernel(input));
  Report(state, "crenel" + std::to_string(state.range(0)), input, false);
}
void BM_Clipper_Crenels(benchmark::State& state) {
  const Input input = CrenelCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(input));
}
void BM_Kernel_Random(benchmark::State& state) {
  const Input input = RandomCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunKernel(input));
  Report(state, "random" + std::to_string(state.range(0)), input, true);
}
void BM_Clipper_Random(benchmark::State& state) {
  const Input input = RandomCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(input));
}
void BM_Kernel_RandomManyHoles(benchmark::State& state) {
  const Input input = ManyHolesCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunKernel(input));
  Report(state, "many" + std::to_string(state.range(0)), input, true);
}
void BM_Clipper_RandomManyHoles(benchmark::State& state) {
  const Input input = ManyHolesCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(input));
}
void BM_Kernel_BoundedBeam(benchmark::State& state) {
  const Input input = StripCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunKernel(input));
  Report(state, "strip" + std::to_string(state.range(0)), input, true);
  const double n = input.corners;
  state.counters["kernel_us_per_log2n"] = state.counters["kernel_us"] / std::log2(n);
  state.counters["clipper_us_per_log2n"] = state.counters["clipper_us"] / std::log2(n);
}
void BM_Clipper_BoundedBeam(benchmark::State& state) {
  const Input input = StripCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunClipper(input));
}
// The wall faces as the walls use them: difference and GLU triangulation together.
void BM_Kernel_WallTessellated(benchmark::State& state) {
  const Input input = WallCase(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RunKernelTessellated(input));
  state.counters["corners"] = input.corners;
}

}  // namespace

BENCHMARK(BM_Kernel_Wall)->Arg(0)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clipper_Wall)->Arg(0)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kernel_Crenels)->Arg(100)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clipper_Crenels)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kernel_Random)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clipper_Random)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kernel_RandomManyHoles)->Arg(22)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clipper_RandomManyHoles)->Arg(22)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kernel_BoundedBeam)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clipper_BoundedBeam)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kernel_WallTessellated)->Arg(0)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);
