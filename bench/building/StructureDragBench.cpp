// The structural commands and the scale and rotate drags on selections of 250, 1000 and
// 4000 walls (a row of rooms, every element selected): the split and the menu deletion as
// their Do runs them (the whole-building snapshot, then the change; the undo swap between
// runs is not timed), and one scale-drag and one rotate-drag step (back to the recorded
// start, then transformed) with that many selected points. Each time should grow about
// linearly with the size.

#include <benchmark/benchmark.h>

#include "bench/building/BoundHost.h"
#include "building/actions/DragStart.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/actions/StructuralAction.h"
#include "building/actions/TransformDragSteps.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

BoundHost& Host() {
  static BoundHost host("structure-drag-bench");
  return host;
}

// Two rows of points joined along each row and across at every column: about `walls`
// walls and `walls` / 3 * 2 points closing a row of rooms, everything selected.
BuildingPrim* MakeBuilding(int64_t walls) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  const int64_t columns = walls / 3 + 1;
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  for (int64_t i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * 3;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
    VPoint* upper = level->MakePoint(TVector2(x, 4));
    if (lowerPrevious) level->MakeWall(lowerPrevious, lower, kPlainWall, 0);
    if (upperPrevious) level->MakeWall(upperPrevious, upper, kPlainWall, 0);
    level->MakeWall(lower, upper, kPlainWall, 0);
    lowerPrevious = lower;
    upperPrevious = upper;
  }
  building->SetSelection(1);
  building->BuildRoomFromSelection(kAllLevels);
  building->SetSelection(1);
  building->BuildExtendedSelection();
  return building;
}

void Counters(benchmark::State& state, BuildingPrim* building) {
  state.counters["walls"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetWalls().GetElemCount());
  state.counters["points"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetPoints().GetElemCount());
}

// Runs `change` as a structural command's Do does, and undoes it untimed.
void CommandRuns(benchmark::State& state, void (*change)(void*)) {
  Host();
  BuildingPrim* building = MakeBuilding(state.range(0));
  Counters(state, building);
  for (auto _ : state) {
    BuildingRecorder recorder;
    const bool undoable = RunStructuralChange(nullptr, building, recorder, "bench", change, building);
    state.PauseTiming();
    if (!undoable || recorder.SwapBuilding(building) != MC_S_OK) state.SkipWithError("the change did not run");
    state.ResumeTiming();
  }
  building->Release();
}

void BM_SplitAction(benchmark::State& state) {
  CommandRuns(state, [](void* what) {
    BuildingPrim* building = static_cast<BuildingPrim*>(what);
    building->Split(kAllLevels);
    building->BuildExtendedSelection();
  });
}

void BM_DeleteAction(benchmark::State& state) {
  CommandRuns(state, [](void* what) { static_cast<BuildingPrim*>(what)->DeleteSelection(kAllLevels); });
}

void BM_ScaleDragStep(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeBuilding(state.range(0));
  Counters(state, building);
  DragStart start;
  start.Save(building);
  float factor = 1.1f;
  for (auto _ : state) {
    factor = factor > 1.5f ? 1.1f : factor + 0.05f;
    ScaleDragStep(building, start, TVector2(factor, 1), TVector2(0, 2), kScaleAboutCentre);
  }
  state.counters["selected"] = static_cast<double>(start.GetPositions().GetPositions().GetElemCount());
  building->Release();
}

void BM_RotateDragStep(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeBuilding(state.range(0));
  Counters(state, building);
  DragStart start;
  start.Save(building);
  const TVector2 turns[] = {TVector2(0.6f, 0.8f), TVector2(0.8f, 0.6f)};
  int which = 0;
  for (auto _ : state) {
    which = 1 - which;
    RotateDragStep(building, start, &turns[which], TVector2(0, 2));
  }
  state.counters["selected"] = static_cast<double>(start.GetPositions().GetPositions().GetElemCount());
  building->Release();
}

BENCHMARK(BM_SplitAction)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAction)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
// The drags' sizes count selected points: three walls a column give two points.
BENCHMARK(BM_ScaleDragStep)->Arg(375)->Arg(1500)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateDragStep)->Arg(375)->Arg(1500)->Arg(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
