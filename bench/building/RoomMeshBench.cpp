// The facet mesh of a level of rooms, from scratch and after one room changed: only the
// stale elements around that room rebuild, so the second costs a few rooms' and walls'
// tessellation plus the copy of the cached meshes.

#include <benchmark/benchmark.h>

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
  static BoundHost host("room-mesh-bench");
  return host;
}

// A square grid of `side` x `side` rooms of 4 x 4, every grid line a wall; answers the
// room in the middle.
Room* FillLevel(Level* level, int side) {
  std::vector<VPoint*> points;
  for (int j = 0; j <= side; ++j)
    for (int i = 0; i <= side; ++i)
      points.push_back(level->MakePoint(TVector2(static_cast<float>(i) * 4, static_cast<float>(j) * 4)));
  auto at = [&](int i, int j) { return points[static_cast<std::size_t>(j * (side + 1) + i)]; };
  Room* middle = nullptr;
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      TMCCountedPtrArray<VPoint> path;
      for (VPoint* p : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) path.AddElem(p);
      Room* room = level->MakeRoom(path, 1);
      if (i == side / 2 && j == side / 2) middle = room;
    }
  }
  return middle;
}

void BM_FullMeshOfRooms(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  FillLevel(level, static_cast<int>(state.range(0)));
  uint32 facets = 0;
  for (auto _ : state) {
    level->GetPlan().InvalidateTessellation();
    TMCCountedPtr<FacetMesh> mesh;
    level->GetLevelFacetMesh(&mesh, 0, 0);
    facets = mesh->GetFacetCount();
  }
  state.counters["rooms"] = static_cast<double>(level->GetPlan().GetRooms().GetElemCount());
  state.counters["walls"] = static_cast<double>(level->GetPlan().GetWalls().GetElemCount());
  state.counters["facets"] = facets;
  building->Release();
}

void BM_MeshAfterOneRoomChanged(benchmark::State& state) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  Room* changing = FillLevel(level, static_cast<int>(state.range(0)));
  TMCCountedPtr<FacetMesh> mesh;
  level->GetLevelFacetMesh(&mesh, 0, 0);
  float thickness = 0.12f;
  for (auto _ : state) {
    thickness = thickness == 0.12f ? 0.14f : 0.12f;
    changing->SetFloorThickness(thickness);
    level->GetLevelFacetMesh(&mesh, 0, 0);
    benchmark::DoNotOptimize(mesh->GetFacetCount());
  }
  state.counters["rooms"] = static_cast<double>(level->GetPlan().GetRooms().GetElemCount());
  state.SetComplexityN(state.range(0) * state.range(0));
  building->Release();
}

BENCHMARK(BM_FullMeshOfRooms)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshAfterOneRoomChanged)->DenseRange(5, 20, 5)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
