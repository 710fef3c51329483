// Writing and reading a building record whose levels hold many walls: the time per wall
// should stay flat as the plans grow (reading and writing linear in the walls).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/sdk/HostServices.h"
#include "runtime/TokenStream.h"

namespace {

constexpr int kLevels = 10;

BoundHost& Host() {
  static BoundHost host("plan-storage-bench");
  return host;
}

// A strip of rooms: two rows of points joined along each row and across at every column,
// about `walls` walls with T junctions all along.
void FillLevel(Level* level, int walls) {
  const int columns = walls / 3 + 1;
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * 3;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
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

void BM_WriteRecord(benchmark::State& state) {
  Host();
  const int walls = static_cast<int>(state.range(0));
  BuildingPrim* building = MakeBuilding(walls);
  std::size_t bytes = 0;
  for (auto _ : state) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    building->Write(stream);
    bytes = stream->GetText().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetComplexityN(static_cast<int64_t>(walls) * kLevels);
  state.counters["bytes"] = static_cast<double>(bytes);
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
  source->Release();
  for (auto _ : state) {
    BuildingPrim* building = new BuildingPrim();
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    stream->NextToken();
    const MCResult result = building->Read(stream);
    if (result != MC_S_OK) state.SkipWithError("the record did not read back");
    building->Release();
  }
  state.SetComplexityN(static_cast<int64_t>(walls) * kLevels);
  state.counters["per_wall"] =
      benchmark::Counter(static_cast<double>(walls) * kLevels, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

BENCHMARK(BM_WriteRecord)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadRecord)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
