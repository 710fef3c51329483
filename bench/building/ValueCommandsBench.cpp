// The value and naming commands on grids of rooms at three sizes a factor 4 apart (250,
// 1000 and 4000 walls, all selected): a dimension change as its command makes it (the
// whole-building snapshot, the setter, the marks, then the undo's swap), and the naming of
// the selection with its undo. The fitted exponent of each is log(t4000 / t250) / log 16.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/building/BoundHost.h"
#include "building/actions/BuildingDimensions.h"
#include "building/actions/DimensionAction.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/actions/SelectionNameRecorder.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

BoundHost& Host() {
  static BoundHost host("value-commands-bench");
  return host;
}

// A square grid of rooms with about `walls` walls, every wall selected.
BuildingPrim* MakeGridBuilding(int walls) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  const int side = static_cast<int>(std::lround((std::sqrt(1.0 + 2.0 * walls) - 1.0) / 2.0));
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
  for (Wall* wall : level->GetPlan().GetWalls()) wall->SetFlag(kSelectedFlag);
  return building;
}

void Counters(benchmark::State& state, BuildingPrim* building) {
  state.counters["walls"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetWalls().GetElemCount());
  state.counters["rooms"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetRooms().GetElemCount());
}

void BM_DimensionActionDoAndUndo(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeGridBuilding(static_cast<int>(state.range(0)));
  BuildingRecorder recorder;
  TMCArray<float> old;
  float thickness = 0.3f;
  for (auto _ : state) {
    thickness = thickness > 0.5f ? 0.3f : thickness + 0.05f;
    if (recorder.SaveBuilding(building) != MC_S_OK) state.SkipWithError("the snapshot was not written");
    old.SetElemCount(0);
    SetSelectionDimension(building, kWallThicknessDimension, thickness, old);
    InvalidateAfterDimension(building);
    if (recorder.SwapBuilding(building) != MC_S_OK) state.SkipWithError("the snapshot did not read back");
  }
  Counters(state, building);
  building->Release();
}
BENCHMARK(BM_DimensionActionDoAndUndo)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_SelectionNameDoAndUndo(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeGridBuilding(static_cast<int>(state.range(0)));
  SelectionNameRecorder record;
  const TMCString31 names[] = {TMCString31("north"), TMCString31("south")};
  int turn = 0;
  for (auto _ : state) {
    record.Rename(building, names[turn]);
    record.Restore(building);
    turn = 1 - turn;
  }
  Counters(state, building);
  state.counters["renamed"] = static_cast<double>(record.GetCount());
  building->Release();
}
BENCHMARK(BM_SelectionNameDoAndUndo)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
