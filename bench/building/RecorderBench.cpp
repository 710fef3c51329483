// The undo recorders on a 5000-wall building of rooms: the whole-building snapshot
// (save, and a swap, which writes the live state and reads the snapshot back), plain and
// with a window in every wall, and the selection record (save and swap).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/building/BoundHost.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/actions/MSelectionRecorder.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "runtime/TokenStream.h"

namespace {

// Measures saving and swapping undo state on a single level of rooms, with a recorder that is made
// before the timed loop and used again on each iteration. The building snapshot runs without and
// with windows, as the benchmark argument says; the selection benchmarks always have them. The
// swap and read benchmarks save once before the loop, since they need a record to read from. Each
// benchmark calls Host before making its building and releases the building at the end.
constexpr int kWalls = 5000;

BoundHost& Host() {
  static BoundHost host("recorder-bench");
  return host;
}

// A square grid of rooms with about `walls` walls, every other point selected.
BuildingPrim* MakeGridBuilding(int walls, bool windows) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  // The inverse of walls = 2 * side * (side + 1), rounded: 5000 gives 50 rooms a side, 51 points a
  // row and 5100 walls.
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
  if (windows)
    for (Wall* wall : level->GetPlan().GetWalls()) building->MakeWallSubObject(wall, kFirstWindowType);
  // With 51 points to a row, the step of two carries on over the row ends into a checkerboard: the
  // points with i + j even are selected, 1301 of 2601, and each wall has one selected end.
  for (std::size_t i = 0; i < points.size(); i += 2) points[i]->SetSelection(true);
  return building;
}

// Call it only after a save, because the recorder's snapshot is used directly.
double SnapshotBytes(const BuildingRecorder& recorder) {
  return static_cast<double>(recorder.GetSnapshot()->GetIOStream()->GetLength());
}

void BM_SaveBuilding(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeGridBuilding(kWalls, state.range(0) != 0);
  BuildingRecorder recorder;
  for (auto _ : state)
    if (recorder.SaveBuilding(building) != MC_S_OK) state.SkipWithError("the snapshot was not written");
  state.counters["walls"] = building->GetLevel(0)->GetPlan().GetWalls().GetElemCount();
  state.counters["bytes"] = SnapshotBytes(recorder);
  building->Release();
}

void BM_SwapBuilding(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeGridBuilding(kWalls, state.range(0) != 0);
  BuildingRecorder recorder;
  recorder.SaveBuilding(building);
  for (auto _ : state)
    if (recorder.SwapBuilding(building) != MC_S_OK) state.SkipWithError("the snapshot did not read back");
  state.counters["bytes"] = SnapshotBytes(recorder);
  building->Release();
}

// The read half of a swap alone: the snapshot read back into the building.
void BM_ReadSnapshot(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeGridBuilding(kWalls, state.range(0) != 0);
  BuildingRecorder recorder;
  recorder.SaveBuilding(building);
  IShTokenStream* snapshot = recorder.GetSnapshot();
  for (auto _ : state) {
    // The same stream is read on each iteration, so it has to go back to its start first. The read
    // goes into a building that is already filled, so the time includes replacing its old
    // contents.
    snapshot->StartStream();
    if (building->ReadContent(snapshot) != MC_S_OK) state.SkipWithError("the snapshot did not read back");
  }
  building->Release();
}

void BM_SaveSelection(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeGridBuilding(kWalls, true);
  SelectionRecorder recorder;
  for (auto _ : state) recorder.SaveSelection(building);
  state.counters["bytes"] = recorder.GetRecords()[0].fElements.GetElemCount();
  building->Release();
}

void BM_SwapSelection(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeGridBuilding(kWalls, true);
  SelectionRecorder recorder;
  recorder.SaveSelection(building);
  // Clearing the live selection makes it differ from the record: the first swap brings the saved
  // selection back, the second takes it away again, and the time is an average over both
  // directions.
  building->SetSelection(false);
  for (auto _ : state) recorder.SwapSelection(building);
  building->Release();
}

BENCHMARK(BM_SaveBuilding)->ArgName("windows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapBuilding)->ArgName("windows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSnapshot)->ArgName("windows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapSelection)->Unit(benchmark::kMillisecond);

}  // namespace
