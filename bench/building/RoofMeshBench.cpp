// The mesh of one roof of each type over an outline of 40 points (a long block with nine
// notches along one side), rebuilt from its zone and profiles on every iteration: as laid
// out by the level, and with a profile on each of its four lists.

#include <benchmark/benchmark.h>

#include "bench/building/BoundHost.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

BoundHost& Host() {
  static BoundHost host("roof-mesh-bench");
  return host;
}

// Clockwise: the left side, the notched top, the right side; the bottom closes it.
TMCCountedPtrArray<VPoint> FortyPointOutline(Level* level) {
  TMCCountedPtrArray<VPoint> outline;
  outline.AddElem(level->MakePoint(TVector2(0, 0)));
  outline.AddElem(level->MakePoint(TVector2(0, 8)));
  for (int i = 0; i < 9; ++i) {
    const float x = 2.0f + 4.0f * static_cast<float>(i);
    outline.AddElem(level->MakePoint(TVector2(x, 8)));
    outline.AddElem(level->MakePoint(TVector2(x, 6)));
    outline.AddElem(level->MakePoint(TVector2(x + 2, 6)));
    outline.AddElem(level->MakePoint(TVector2(x + 2, 8)));
  }
  outline.AddElem(level->MakePoint(TVector2(38, 8)));
  outline.AddElem(level->MakePoint(TVector2(38, 0)));
  return outline;
}

void RoofMesh(benchmark::State& state, bool profiles) {
  Host();
  BuildingPrim* building = new BuildingPrim();
  building->GetData().fSceneMagnitude = 1;
  Level* level = building->GetLevel(0);
  Roof* roof = level->MakeRoof(FortyPointOutline(level), static_cast<ERoofType>(state.range(0)));
  if (!roof) {
    state.SkipWithError("no roof");
    building->Release();
    return;
  }
  if (profiles) {
    roof->SetBotProfile(ERoofProfileID(2));
    roof->SetBotInside(ERoofProfileID(4));
    roof->SetTopProfile(ERoofProfileID(6));
    roof->SetTopInside(ERoofProfileID(4));
  }
  for (auto _ : state) {
    roof->InvalidateTessellation();
    roof->ValidateTessellation();
    benchmark::DoNotOptimize(roof->GetTriangles().Pointer());
  }
  state.counters["sections"] = roof->GetZone().GetSectionCount();
  state.counters["triangles"] = roof->GetTriangles().GetElemCount();
  building->Release();
}

void BM_RoofMesh(benchmark::State& state) { RoofMesh(state, false); }
void BM_RoofMeshWithProfiles(benchmark::State& state) { RoofMesh(state, true); }

BENCHMARK(BM_RoofMesh)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoofMeshWithProfiles)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace
