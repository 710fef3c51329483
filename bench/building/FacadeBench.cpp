// The editing facade on large levels: one drag step of a junction point (move, extended
// selection, facet mesh) against a full rebuild, the consistency pass after 1, 10 and 100
// points moved, and the selection summary of ten levels. Each runs at 250, 1000 and 4000
// walls a level; the exponent of the cost in the wall count is read from the times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/FacetMesh.h"

namespace {

BoundHost& Host() {
  static BoundHost host("facade-bench");
  return host;
}

// Two rows of points joined along each row and across at every column, about `walls`
// walls closing a row of rooms; the points of the lower row, in order, then those of the
// upper row.
std::vector<VPoint*> FillLevel(Level* level, int walls) {
  const int columns = walls / 3 + 1;
  std::vector<VPoint*> points;
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  std::vector<VPoint*> uppers;
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * 3;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
    VPoint* upper = level->MakePoint(TVector2(x, 4));
    if (lowerPrevious) level->MakeWall(lowerPrevious, lower, kPlainWall, 0);
    if (upperPrevious) level->MakeWall(upperPrevious, upper, kPlainWall, 0);
    level->MakeWall(lower, upper, kPlainWall, 1);
    points.push_back(lower);
    uppers.push_back(upper);
    lowerPrevious = lower;
    upperPrevious = upper;
  }
  points.insert(points.end(), uppers.begin(), uppers.end());
  return points;
}

void BM_DragStep(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  const std::vector<VPoint*> points = FillLevel(building->GetLevel(0), static_cast<int>(state.range(0)));
  TMCCountedPtr<FacetMesh> mesh;
  building->GetFacetMesh(0, &mesh, 0);
  building->SetSelection(0);
  points[points.size() / 4]->SetSelection(true);  // a junction in the middle of the lower row
  float step = 0.01f;
  for (auto _ : state) {
    step = -step;
    building->BuildExtendedSelection();
    building->OffsetSelection(TVector2(step, 0), kAllLevels);
    building->InvalidateExtendedSelection(kAllLevels);
    building->GetFacetMesh(0, &mesh, 0);
    benchmark::DoNotOptimize(mesh->GetFacetCount());
  }
  state.counters["walls"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetWalls().GetElemCount());
  building->Release();
}

void BM_FullRebuild(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  FillLevel(building->GetLevel(0), static_cast<int>(state.range(0)));
  TMCCountedPtr<FacetMesh> mesh;
  for (auto _ : state) {
    building->InvalidateAll(kAllLevels);
    building->GetFacetMesh(0, &mesh, 0);
    benchmark::DoNotOptimize(mesh->GetFacetCount());
  }
  building->Release();
}

// state.range(0) walls, state.range(1) moved points spread over both rows (exactly that
// many at every size), moved and put back each time.
void BM_CheckSelectionConsistency(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  const std::vector<VPoint*> points = FillLevel(building->GetLevel(0), static_cast<int>(state.range(0)));
  const std::size_t moved = std::min(static_cast<std::size_t>(state.range(1)), points.size());
  building->SetSelection(0);
  for (std::size_t i = 0; i < moved; ++i) points[i * points.size() / moved]->SetSelection(true);
  float step = 0.01f;
  for (auto _ : state) {
    step = -step;
    building->BuildExtendedSelection();
    building->OffsetSelection(TVector2(0, step), kAllLevels);
    building->CheckSelectionConsistency(kAllLevels);
  }
  state.counters["walls"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetWalls().GetElemCount());
  state.counters["moved"] = static_cast<double>(moved);
  building->Release();
}

// Ten levels of state.range(0) walls each, half of them selected.
void BM_GetStatus(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  for (int i = 1; i < 10; ++i) building->InsertNewLevel(kTopLevel, 0, -1);
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    Level* level = building->GetLevel(i);
    FillLevel(level, static_cast<int>(state.range(0)));
    const TMCCountedPtrArray<Wall>& walls = level->GetPlan().GetWalls();
    for (uint32 w = 0; w < walls.GetElemCount(); w += 2) walls[w]->SetSelection(true);
  }
  for (auto _ : state) {
    building->GetData().fStatusValid = 0;
    benchmark::DoNotOptimize(building->GetStatus()->fSelectedWalls);
  }
  building->Release();
}

BENCHMARK(BM_DragStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRebuild)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSelectionConsistency)
    ->ArgsProduct({{250, 1000, 4000}, {1, 10, 100}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetStatus)->Arg(250)->Arg(500)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
