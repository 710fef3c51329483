// What a document costs to mesh, save and read: a town of five levels of 1000 walls with
// rooms, openings and roofs, and single levels of each family that a document can grow
// in (walls, distinct names, crenels on one wall) at three sizes a factor 4 apart, so that
// time and peak memory per element show whether they stay flat. Every read checks that
// what it read saves the same bytes again ("fixed_point" 1).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "runtime/TokenStream.h"

namespace {

BoundHost& Host() {
  static BoundHost host("load-bench");
  return host;
}

MemoryService& Memory() { return Host().Environment().Memory(); }

// A grid of square rooms, `columns` by `rows` cells of 4 m, a window in every third wall
// and a hip roof over each row of cells.
void FillTownLevel(BuildingPrim* building, Level* level, int columns, int rows) {
  std::vector<VPoint*> points;
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x <= columns; ++x) points.push_back(level->MakePoint(TVector2(4.0f * x, 4.0f * y)));
  const auto at = [&](int x, int y) { return points[static_cast<size_t>(y * (columns + 1) + x)]; };
  int wallCount = 0;
  const auto join = [&](VPoint* a, VPoint* b) {
    Wall* wall = level->MakeWall(a, b, kPlainWall, 0);
    if (wall && ++wallCount % 3 == 0) building->MakeWallSubObject(wall, kFirstWindowType);
  };
  for (int y = 0; y <= rows; ++y)
    for (int x = 0; x < columns; ++x) join(at(x, y), at(x + 1, y));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x <= columns; ++x) join(at(x, y), at(x, y + 1));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      TMCCountedPtrArray<VPoint> path;
      for (VPoint* corner : {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)}) path.AddElem(corner);
      level->MakeRoom(path, 1);
    }
  for (int y = 0; y < rows; ++y) {
    TMCCountedPtrArray<VPoint> outline;
    for (VPoint* corner : {at(0, y), at(0, y + 1), at(columns, y + 1), at(columns, y)}) outline.AddElem(corner);
    level->MakeRoof(outline, kHipRoof);
  }
}

// Five levels of 21 x 47 cells: 1008 walls each.
BuildingPrim* MakeTown() {
  BuildingPrim* building = new BuildingPrim();
  for (int i = 1; i < 5; ++i) {
    TMCCountedPtr<Level> level;
    Level::CreateLevel(&level, building, nullptr, nullptr);
    building->AddLevelToArray(level, kTopLevel);
  }
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) FillTownLevel(building, building->GetLevel(i), 47, 10);
  return building;
}

// A strip of `walls` walls: two rows of points joined along each row and across.
BuildingPrim* MakeWalls(int walls) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  for (int i = 0; i < walls / 3 + 1; ++i) {
    VPoint* lower = level->MakePoint(TVector2(3.0f * i, 0));
    VPoint* upper = level->MakePoint(TVector2(3.0f * i, 4));
    level->MakeWall(lower, upper, kPlainWall, 0);
    if (lowerPrevious) level->MakeWall(lowerPrevious, lower, kPlainWall, 0);
    if (upperPrevious) level->MakeWall(upperPrevious, upper, kPlainWall, 0);
    lowerPrevious = lower;
    upperPrevious = upper;
  }
  return building;
}

// `names` plan points, each with a name of its own.
BuildingPrim* MakeNames(int names) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  TMCString31 text;
  for (int i = 0; i < names; ++i) {
    VPoint* point = level->MakePoint(TVector2(static_cast<float>(i % 1000), static_cast<float>(i / 1000)));
    text.Format("point %d", i);
    point->SetNameObject(building->GetData().GetNames().GetOrAdd(text));
  }
  return building;
}

// One 40 m wall with `crenels` crenels.
BuildingPrim* MakeCrenels(int crenels) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  Wall* wall = level->MakeWall(level->MakePoint(TVector2(0, 0)), level->MakePoint(TVector2(40, 0)), kCrenelWallOpt0, 0);
  WallWithCrenel* crenellated = wall->GetWallWithCrenel();
  const float period = 40.0f / static_cast<float>(crenels);
  crenellated->SetCrenelSpacing(period / 2);
  crenellated->SetCrenelWidth(period / 2);
  return building;
}

std::string Save(BuildingPrim* building) {
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
  building->WriteContent(stream);
  stream->GetIOStream()->EndLine();
  return std::string(stream->GetText());
}

BuildingPrim* Read(const std::string& text) {
  BuildingPrim* building = new BuildingPrim();
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
  building->ReadContent(stream);
  return building;
}

enum class Step { kMesh, kSave, kRead };

// Times one step on the document `make` builds; reports the step's peak memory and, for
// reading, whether the document read saves its bytes again.
void RunStep(benchmark::State& state, BuildingPrim* (*make)(int), Step step, double elements) {
  Host();
  BuildingPrim* source = make(static_cast<int>(state.range(0)));
  const std::string text = Save(source);
  int64_t peak = 0;
  bool fixedPoint = true;
  for (auto _ : state) {
    state.PauseTiming();
    BuildingPrim* building = step == Step::kRead ? nullptr : Read(text);
    const int64_t before = Memory().GetLiveBytes();
    Memory().ResetPeak();
    state.ResumeTiming();
    if (step == Step::kMesh) {
      TMCCountedPtr<FacetMesh> mesh;
      building->GetFacetMesh(0, &mesh);
      benchmark::DoNotOptimize(mesh->GetFacetCount());
    } else if (step == Step::kSave) {
      benchmark::DoNotOptimize(Save(building).size());
    } else {
      building = Read(text);
    }
    state.PauseTiming();
    peak = std::max(peak, Memory().GetPeakLiveBytes() - before);
    if (step == Step::kRead) fixedPoint = fixedPoint && Save(building) == text;
    building->Release();
    state.ResumeTiming();
  }
  source->Release();
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["peak_bytes"] = static_cast<double>(peak);
  state.counters["peak_per_element"] = static_cast<double>(peak) / elements;
  state.counters["per_element"] =
      benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (step == Step::kRead) state.counters["fixed_point"] = fixedPoint ? 1 : 0;
}

BuildingPrim* Town(int) { return MakeTown(); }

void BM_TownMesh(benchmark::State& state) { RunStep(state, Town, Step::kMesh, 5040); }
void BM_TownSave(benchmark::State& state) { RunStep(state, Town, Step::kSave, 5040); }
void BM_TownRead(benchmark::State& state) { RunStep(state, Town, Step::kRead, 5040); }
void BM_WallsMesh(benchmark::State& state) { RunStep(state, MakeWalls, Step::kMesh, state.range(0)); }
void BM_WallsSave(benchmark::State& state) { RunStep(state, MakeWalls, Step::kSave, state.range(0)); }
void BM_WallsRead(benchmark::State& state) { RunStep(state, MakeWalls, Step::kRead, state.range(0)); }
void BM_NamesSave(benchmark::State& state) { RunStep(state, MakeNames, Step::kSave, state.range(0)); }
void BM_NamesRead(benchmark::State& state) { RunStep(state, MakeNames, Step::kRead, state.range(0)); }
void BM_CrenelsMesh(benchmark::State& state) { RunStep(state, MakeCrenels, Step::kMesh, state.range(0)); }

BENCHMARK(BM_TownMesh)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TownSave)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TownRead)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WallsMesh)->Arg(1250)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WallsSave)->Arg(1250)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WallsRead)->Arg(1250)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NamesSave)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NamesRead)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CrenelsMesh)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
