// The facet mesh of a level full of walls, from scratch and after one wall changed: only
// the stale walls rebuild, so the cost of the second is one wall's tessellation plus the
// copy of the cached meshes, linear in the walls.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/FacetMesh.h"
#include "host/sdk/HostServices.h"

namespace {

BoundHost& Host() {
  static BoundHost host("wall-mesh-bench");
  return host;
}

// Two rows of points joined along each row and across at every column: about `walls`
// walls meeting in T junctions, every one bulging when `arched`.
Wall* FillLevel(Level* level, int walls, bool arched) {
  const int columns = walls / 3 + 1;
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  Wall* middle = nullptr;
  auto bend = [arched](Wall* wall) {
    if (!arched) return;
    wall->SetArcOffset(0.5f);
    wall->ComputeArcSegmentCount();
  };
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * 3;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
    VPoint* upper = level->MakePoint(TVector2(x, 4));
    Wall* across = level->MakeWall(lower, upper, kPlainWall, 0);
    bend(across);
    if (i == columns / 2) middle = across;
    if (lowerPrevious) bend(level->MakeWall(lowerPrevious, lower, kPlainWall, 0));
    if (upperPrevious) bend(level->MakeWall(upperPrevious, upper, kPlainWall, 0));
    lowerPrevious = lower;
    upperPrevious = upper;
  }
  return middle;
}

void FullMesh(benchmark::State& state, bool arched) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  FillLevel(level, static_cast<int>(state.range(0)), arched);
  uint32 facets = 0;
  for (auto _ : state) {
    level->GetPlan().InvalidateTessellation();
    TMCCountedPtr<FacetMesh> mesh;
    level->GetLevelFacetMesh(&mesh, 0, 0);
    facets = mesh->GetFacetCount();
  }
  state.counters["walls"] = static_cast<double>(level->GetPlan().GetWalls().GetElemCount());
  state.counters["facets"] = facets;
  building->Release();
}

void BM_FullMeshStraight(benchmark::State& state) { FullMesh(state, false); }
void BM_FullMeshArched(benchmark::State& state) { FullMesh(state, true); }

void BM_MeshAfterOneWallChanged(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  Wall* changing = FillLevel(level, static_cast<int>(state.range(0)), false);
  TMCCountedPtr<FacetMesh> mesh;
  level->GetLevelFacetMesh(&mesh, 0, 0);
  float height = 2.5f;
  for (auto _ : state) {
    height = height == 2.5f ? 2.6f : 2.5f;
    changing->SetWallHeight(height);
    level->GetLevelFacetMesh(&mesh, 0, 0);
    benchmark::DoNotOptimize(mesh->GetFacetCount());
  }
  state.counters["walls"] = static_cast<double>(level->GetPlan().GetWalls().GetElemCount());
  state.SetComplexityN(state.range(0));
  building->Release();
}

// One 40 m crenellated wall with n crenels on its top line: the mesh should grow with
// the crenels, not with their square.
void BM_CrenelWallMesh(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  Wall* wall = level->MakeWall(level->MakePoint(TVector2(0, 0)), level->MakePoint(TVector2(40, 0)), kCrenelWallOpt0, 0);
  WallWithCrenel* crenels = wall->GetWallWithCrenel();
  const float period = 40.0f / static_cast<float>(state.range(0));
  crenels->SetCrenelWidth(period / 2);
  crenels->SetCrenelSpacing(period / 2);
  crenels->SetCrenelHeight(0.3f);
  uint32 facets = 0;
  for (auto _ : state) {
    wall->InvalidateTessellation(false);
    TMCCountedPtr<FacetMesh> mesh;
    wall->GetWallFacetMesh(&mesh, 0, 0);
    facets = mesh->GetFacetCount();
  }
  state.counters["facets"] = facets;
  state.SetComplexityN(state.range(0));
  building->Release();
}

BENCHMARK(BM_CrenelWallMesh)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FullMeshStraight)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMeshArched)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshAfterOneWallChanged)->RangeMultiplier(2)->Range(250, 2000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
