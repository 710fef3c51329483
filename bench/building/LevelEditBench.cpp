// The level mesh after one edit against a full rebuild of the same level, in the same run:
// a strip of walls with T junctions and a grid of rooms, at about 250, 1000 and 4000
// walls. Edits: the middle wall's height toggled (triangle counts kept), toggled between
// a height and the level's (the columns at its ends gain and lose their side faces, so
// the mesh is assembled anew), a point of the middle wall moved and back, and a request
// with nothing changed. "counts_changed" says whether an edit changed the facet count. Batches of the full
// rebuild and of the edit alternate, so both meet the same load; the best batch of each
// counts. Counters: "full_us", "edit_us" and "ratio" (edit / full), "walls".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/FacetMesh.h"

namespace {

BoundHost& Host() {
  static BoundHost host("level-edit-bench");
  return host;
}

// Two rows of points joined along each row and across at every column; answers the
// middle cross wall.
Wall* FillStrip(Level* level, int walls) {
  const int columns = walls / 3 + 1;
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  Wall* middle = nullptr;
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * 3;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
    VPoint* upper = level->MakePoint(TVector2(x, 4));
    Wall* across = level->MakeWall(lower, upper, kPlainWall, 0);
    if (i == columns / 2) middle = across;
    if (lowerPrevious) level->MakeWall(lowerPrevious, lower, kPlainWall, 0);
    if (upperPrevious) level->MakeWall(upperPrevious, upper, kPlainWall, 0);
    lowerPrevious = lower;
    upperPrevious = upper;
  }
  return middle;
}

// A square grid of rooms of 4 x 4 with about `walls` walls (2 s (s + 1) for s x s rooms);
// answers a wall in the middle.
Wall* FillGrid(Level* level, int walls) {
  const int side = std::max(1, static_cast<int>(std::lround((std::sqrt(1.0 + 2.0 * walls) - 1.0) / 2.0)));
  std::vector<VPoint*> points;
  for (int j = 0; j <= side; ++j)
    for (int i = 0; i <= side; ++i)
      points.push_back(level->MakePoint(TVector2(static_cast<float>(i) * 4, static_cast<float>(j) * 4)));
  auto at = [&](int i, int j) { return points[static_cast<std::size_t>(j * (side + 1) + i)]; };
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      TMCCountedPtrArray<VPoint> path;
      for (VPoint* p : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) path.AddElem(p);
      level->MakeRoom(path, 1);
    }
  return at(side / 2, side / 2)->GetWall(at(side / 2, side / 2 + 1));
}

double BestBatch(const std::function<void()>& run, double milliseconds) {
  int iterations = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  do {
    run();
    ++iterations;
    elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < milliseconds * 1000.0);
  return elapsed / iterations;
}

enum EEdit { kHeight, kHeightToDefault, kPointMoved, kNothing };

void Edit(benchmark::State& state, Wall* (*fill)(Level*, int), EEdit kind) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  Wall* middle = fill(level, static_cast<int>(state.range(0)));
  VPoint* moving = middle->GetStartPoint();
  const TVector2 home = moving->GetPosition();
  TMCCountedPtr<FacetMesh> mesh;
  level->GetLevelFacetMesh(&mesh, 0, 0);
  bool flip = false;
  bool countsChanged = false;
  auto edit = [&] {
    flip = !flip;
    if (kind == kHeight) {
      middle->SetWallHeight(flip ? 2.6f : 2.5f);
    } else if (kind == kHeightToDefault) {
      // Back at the level's height the columns at its ends lose their side faces.
      middle->SetWallHeight(flip ? 2.5f : level->GetEffectiveHeight());
    } else if (kind == kPointMoved) {
      moving->SetPosition(flip ? home + TVector2(0.3f, 0.2f) : home);
      moving->InvalidateTessellation(true);
    }
    const uint32 before = mesh->GetFacetCount();
    level->GetLevelFacetMesh(&mesh, 0, 0);
    countsChanged = countsChanged || mesh->GetFacetCount() != before;
    benchmark::DoNotOptimize(mesh->GetFacetCount());
  };
  auto full = [&] {
    level->GetPlan().InvalidateTessellation();
    level->GetLevelFacetMesh(&mesh, 0, 0);
    benchmark::DoNotOptimize(mesh->GetFacetCount());
  };
  for (auto _ : state) edit();
  countsChanged = false;  // the first toggle may add the columns' side faces
  double bestFull = 1e300, bestEdit = 1e300;
  for (int batch = 0; batch < 7; ++batch) {
    bestFull = std::min(bestFull, BestBatch(full, 30.0));
    bestEdit = std::min(bestEdit, BestBatch(edit, 30.0));
  }
  state.counters["walls"] = static_cast<double>(level->GetPlan().GetWalls().GetElemCount());
  state.counters["full_us"] = bestFull;
  state.counters["edit_us"] = bestEdit;
  state.counters["ratio"] = bestEdit / bestFull;
  state.counters["counts_changed"] = countsChanged ? 1 : 0;
  mesh = nullptr;
  building->Release();
}

void BM_StripHeightToggled(benchmark::State& state) { Edit(state, FillStrip, kHeight); }
void BM_StripCountChanged(benchmark::State& state) { Edit(state, FillStrip, kHeightToDefault); }
void BM_StripPointMoved(benchmark::State& state) { Edit(state, FillStrip, kPointMoved); }
void BM_StripNothingChanged(benchmark::State& state) { Edit(state, FillStrip, kNothing); }
void BM_GridHeightToggled(benchmark::State& state) { Edit(state, FillGrid, kHeight); }
void BM_GridCountChanged(benchmark::State& state) { Edit(state, FillGrid, kHeightToDefault); }
void BM_GridPointMoved(benchmark::State& state) { Edit(state, FillGrid, kPointMoved); }
void BM_GridNothingChanged(benchmark::State& state) { Edit(state, FillGrid, kNothing); }

}  // namespace

BENCHMARK(BM_StripHeightToggled)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StripCountChanged)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StripPointMoved)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StripNothingChanged)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridHeightToggled)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridCountChanged)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPointMoved)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridNothingChanged)->Arg(1000)->Unit(benchmark::kMicrosecond);
