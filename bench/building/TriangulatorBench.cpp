// Constrained Delaunay triangulation of one cut triangle: inner points plus a polyline
// that is then forced edge by edge.
#include <benchmark/benchmark.h>

#include <random>

#include "building/kernels/Triangulator2D.h"

namespace {

using DelauneyCopy::Triangulator2D;
using DelauneyCopy::Vertex2D;

// The order of the points matters: three corners, then the inner points, then the five points of
// the cut, because the benchmark finds the cut by counting back from the end.
TMCArray<Vertex2D> CutTriangle(int innerPoints) {
  TMCArray<Vertex2D> points;
  points.AddElem(Vertex2D(0, 0, Vertex2D::kOnBoundary));
  points.AddElem(Vertex2D(4, 0, Vertex2D::kOnBoundary));
  points.AddElem(Vertex2D(0, 3, Vertex2D::kOnBoundary));
  // The fixed seed gives the same points on every run, so timings can be compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.01f, 0.99f);
  while (innerPoints > 0) {
    const float u = unit(random);
    const float v = unit(random);
    // The slanted side is x/4 + y/3 = 1, which is u + v = 1 here; pairs above 0.98 are drawn again
    // without counting, so exactly the requested number is added.
    if (u + v > 0.98f) continue;
    points.AddElem(Vertex2D(4 * u, 3 * v, Vertex2D::kInside));
    --innerPoints;
  }
  // The cut: from edge 0-1 across the inside to edge 0-2.
  points.AddElem(Vertex2D(3.1f, 0, Vertex2D::kOnBoundary));
  points.AddElem(Vertex2D(2.2f, 0.45f, Vertex2D::kInside));
  points.AddElem(Vertex2D(1.5f, 0.9f, Vertex2D::kInside));
  points.AddElem(Vertex2D(0.7f, 1.4f, Vertex2D::kInside));
  points.AddElem(Vertex2D(0, 2.3f, Vertex2D::kOnBoundary));
  return points;
}

void BM_TriangulateWithPolyline(benchmark::State& state) {
  const TMCArray<Vertex2D> points = CutTriangle(static_cast<int>(state.range(0)));
  // With 10 inner points the array holds 18, so the cut starts at 13 and the loop below forces
  // four edges, 13-14 to 16-17.
  const int32 first = static_cast<int32>(points.GetElemCount()) - 5;
  std::size_t triangles = 0;
  for (auto _ : state) {
    Triangulator2D triangulator(points);
    triangulator.Triangulate();
    for (int32 i = first; i + 1 < static_cast<int32>(points.GetElemCount()); ++i) triangulator.AddConstraint(i, i + 1);
    triangles = triangulator.GetTriangulation().GetElemCount();
    benchmark::DoNotOptimize(triangulator.GetTriangulation().Pointer());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TriangulateWithPolyline)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
