// Writing and reading a building record whose levels hold many walls: the time per wall
// should stay flat as the plans grow (reading and writing linear in the walls).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/elements/PSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/sdk/HostServices.h"
#include "runtime/TokenStream.h"

namespace {

// Times a building's Write to a memory token stream and its ReadContent back from the text, on ten
// levels of wall strips in growing sizes and on one level of rooms with windows. The builders
// return a raw building that the caller must Release. The write benchmarks keep one building and
// open a new stream on each iteration. The read benchmarks turn a source building into text before
// the loop, then read that text into a new building each time and compare its wall count with the
// source's.
constexpr int kLevels = 10;

// The host is made on the first call and kept until the program ends. Each benchmark calls this
// before it makes a building, so the setup stays out of the timed loop.
BoundHost& Host() {
  static BoundHost host("plan-storage-bench");
  return host;
}

// A strip of rooms: two rows of points joined along each row and across at every column,
// about `walls` walls with T junctions all along.
void FillLevel(Level* level, int walls) {
  // The strip gets 3 * columns - 2 walls: one across at each column and two along the rows from
  // the second column on. For 125 that is 42 columns and 124 walls, for 250 it is 84 columns and
  // 250 walls.
  const int columns = walls / 3 + 1;
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * 3;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
    // Odd columns reach up to 4.5 instead of 4, so the upper row zigzags; columns 1, 5, 9 and so
    // on also get a curved wall, which keeps the walls in the record from being all alike.
    VPoint* upper = level->MakePoint(TVector2(x, 4 + (i % 2) * 0.5f));
    Wall* across = level->MakeWall(lower, upper, kPlainWall, 0);
    if (i % 4 == 1) across->SetArcOffset(0.4f);
    if (lowerPrevious) level->MakeWall(lowerPrevious, lower, kPlainWall, 0);
    if (upperPrevious) level->MakeWall(upperPrevious, upper, kPlainWall, 0)->SetThickness(0.3f);
    lowerPrevious = lower;
    upperPrevious = upper;
  }
}

BuildingPrim* MakeBuilding(int wallsPerLevel) {
  BuildingPrim* building = new BuildingPrim();
  // Counting starts at 1 because a new building already has its first level: nine are added to
  // make kLevels.
  for (int i = 1; i < kLevels; ++i) {
    TMCCountedPtr<Level> level;
    Level::CreateLevel(&level, building, nullptr, nullptr);
    building->AddLevelToArray(level, kTopLevel);
  }
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) FillLevel(building->GetLevel(i), wallsPerLevel);
  return building;
}

std::string WriteRecord(BuildingPrim* building) {
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
  building->Write(stream);
  return std::string(stream->GetText());
}

// The walls of every level: a read that passed over the record would find none.
uint32 WallCount(BuildingPrim* building) {
  uint32 walls = 0;
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) walls += building->GetLevel(i)->GetPlan().GetWalls().GetElemCount();
  return walls;
}

void BM_WriteRecord(benchmark::State& state) {
  Host();
  const int walls = static_cast<int>(state.range(0));
  BuildingPrim* building = MakeBuilding(walls);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new stream for each iteration starts the text empty again; making it is part of the
    // measured time.
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    building->Write(stream);
    bytes = stream->GetText().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetComplexityN(static_cast<int64_t>(walls) * kLevels);
  state.counters["bytes"] = static_cast<double>(bytes);
  // The flags multiply the walls of one iteration by the iteration count, divide by the time and
  // invert the result into seconds per wall: 1250 walls in 2.5 ms show as 2 microseconds. The
  // count is the nominal one, 1250 where the strips hold 1240.
  state.counters["per_wall"] =
      benchmark::Counter(static_cast<double>(walls) * kLevels, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
  building->Release();
}

void BM_ReadRecord(benchmark::State& state) {
  Host();
  const int walls = static_cast<int>(state.range(0));
  BuildingPrim* source = MakeBuilding(walls);
  const std::string text = WriteRecord(source);
  const uint32 written = WallCount(source);
  source->Release();
  for (auto _ : state) {
    BuildingPrim* building = new BuildingPrim();
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    // A failure marks the run but does not leave the loop body, so the building is still released
    // below.
    if (building->ReadContent(stream) != MC_S_OK || WallCount(building) != written)
      state.SkipWithError("the record did not read back");
    building->Release();
  }
  state.SetComplexityN(static_cast<int64_t>(walls) * kLevels);
  state.counters["per_wall"] =
      benchmark::Counter(static_cast<double>(walls) * kLevels, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

// An undo-sized snapshot: one level of 5000 walls, a grid of rooms with a window in every
// wall, written to a memory token stream and read into a fresh building (the work of
// saving and swapping a building for undo).
BuildingPrim* MakeSnapshotBuilding(int walls) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  // A grid of s by s rooms that share their walls has 2 * s * (s + 1) walls; this solves that for
  // s and rounds. For 5000 the root is about 49.5025, which rounds to 50 and gives 5100 walls.
  const int side = static_cast<int>(std::lround((std::sqrt(1.0 + 2.0 * walls) - 1.0) / 2.0));
  std::vector<VPoint*> points;
  for (int j = 0; j <= side; ++j)
    for (int i = 0; i <= side; ++i)
      points.push_back(level->MakePoint(TVector2(static_cast<float>(i) * 4, static_cast<float>(j) * 4)));
  // Points lie row by row, side + 1 to a row: with side 50, at(2, 1) is element 53. Neighbouring
  // rooms so get the same point objects for their common corners.
  auto at = [&](int i, int j) { return points[static_cast<std::size_t>(j * (side + 1) + i)]; };
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      TMCCountedPtrArray<VPoint> path;
      for (VPoint* p : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) path.AddElem(p);
      level->MakeRoom(path, 1);
    }
  // The windows come after all the rooms, when a wall between two rooms stands once in the list
  // and gets one window.
  for (Wall* wall : level->GetPlan().GetWalls()) building->MakeWallSubObject(wall, kFirstWindowType);
  return building;
}

void BM_SnapshotWrite(benchmark::State& state) {
  Host();
  BuildingPrim* building = MakeSnapshotBuilding(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    building->Write(stream);
    bytes = stream->GetText().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["walls"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetWalls().GetElemCount());
  state.counters["bytes"] = static_cast<double>(bytes);
  building->Release();
}

void BM_SnapshotRead(benchmark::State& state) {
  Host();
  BuildingPrim* source = MakeSnapshotBuilding(static_cast<int>(state.range(0)));
  const std::string text = WriteRecord(source);
  const uint32 walls = WallCount(source);
  source->Release();
  for (auto _ : state) {
    BuildingPrim* building = new BuildingPrim();
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    if (building->ReadContent(stream) != MC_S_OK || WallCount(building) != walls)
      state.SkipWithError("the record did not read back");
    building->Release();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_SnapshotWrite)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotRead)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecord)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadRecord)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
