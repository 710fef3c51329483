// The clipboard's edits on a grid of rooms whose walls are all selected, at 250, 1000 and
// 4000 walls: copy (snapshot, copy, clipping), paste of that copy (snapshot, paste),
// duplicate (snapshot, copy, paste) and cut and paste onto the level above (snapshot,
// copy, delete, paste), as their commands run them. Each paste starts again from the
// building as it was.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/building/BoundHost.h"
#include "building/actions/BuildingClipping.h"
#include "building/actions/ClipboardData.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "runtime/TokenStream.h"

namespace {

BoundHost& Host() {
  static BoundHost host("clipboard-bench");
  return host;
}

// A square grid of rooms with about `walls` walls, all selected.
TMCCountedPtr<BuildingPrim> MakeSelectedGrid(int walls) {
  TMCCountedPtr<BuildingPrim> building;
  building.Adopt(new BuildingPrim());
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
  building->SetSelection(1);
  building->GetData().fStatusValid = 0;
  return building;
}

// The building read back from `record`, as an undo puts it back.
void Restore(BuildingPrim* building, IShTokenStream* record) {
  record->StartStream();
  building->ReadContent(record);
  building->GetData().fStatusValid = 0;
}

void Report(benchmark::State& state, BuildingPrim* building) {
  state.counters["walls"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetWalls().GetElemCount());
}

void BM_Copy(benchmark::State& state) {
  Host();
  TMCCountedPtr<BuildingPrim> building = MakeSelectedGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BuildingRecorder recorder;
    recorder.SaveBuilding(building);
    ClipboardData data;
    if (!Copy(data, building)) state.SkipWithError("nothing was copied");
    TMCCountedPtr<BuildingClipping> clipping;
    BuildingClipping::Create(&clipping, data);
    benchmark::DoNotOptimize(clipping.get());
  }
  Report(state, building);
}

// `edit` runs on the building as it was before each run.
template <typename Edit>
void TimeEdit(benchmark::State& state, Edit&& edit) {
  Host();
  TMCCountedPtr<BuildingPrim> building = MakeSelectedGrid(static_cast<int>(state.range(0)));
  Report(state, building);
  TMCCountedPtr<IShTokenStream> before;
  BuildingRecorder::WriteInBuffer(building, &before);
  for (auto _ : state) {
    edit(building.get());
    state.PauseTiming();
    Restore(building, before);
    state.ResumeTiming();
  }
}

void BM_Paste(benchmark::State& state) {
  ClipboardData data;
  TimeEdit(state, [&data](BuildingPrim* building) {
    if (data.IsEmpty()) Copy(data, building);
    BuildingRecorder recorder;
    recorder.SaveBuilding(building);
    Paste(data, building);
  });
}

void BM_Duplicate(benchmark::State& state) {
  TimeEdit(state, [](BuildingPrim* building) {
    BuildingRecorder recorder;
    recorder.SaveBuilding(building);
    ClipboardData data;
    Copy(data, building);
    building->SetSelection(0);
    Paste(data, building);
  });
}

void BM_CutAndPaste(benchmark::State& state) {
  TimeEdit(state, [](BuildingPrim* building) {
    BuildingRecorder recorder;
    recorder.SaveBuilding(building);
    ClipboardData data(1);
    Copy(data, building);
    building->DeleteSelection(kAllLevels);
    building->SetSelection(0);
    Paste(data, building);
  });
}

}  // namespace

BENCHMARK(BM_Copy)->ArgName("walls")->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)->ArgName("walls")->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Duplicate)->ArgName("walls")->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutAndPaste)->ArgName("walls")->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
