// One step of the move tool's drag on a building of 5000 walls closing rooms, with 1000
// selected points: the step alone (back to the recorded start, anchor snapped, selection
// moved, carried room objects checked, meshes marked stale), the same step followed by
// the facet mesh the panes draw, and the bare offset of the facade as the floor.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/building/BoundHost.h"
#include "building/actions/SelectionDrag.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/FacetMesh.h"

namespace {

BoundHost& Host() {
  static BoundHost host("move-drag-bench");
  return host;
}

constexpr int kWalls = 5000;
constexpr std::size_t kSelectedPoints = 1000;

// Two rows of points joined along each row and across at every column, about `walls`
// walls closing a row of rooms; the rooms are made, and the first `selected` points of
// the rows, column by column, are the selection. The wall picked to start the drag in
// `pressed`.
BuildingPrim* MakeBuilding(Wall*& pressed) {
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  const int columns = kWalls / 3 + 1;
  std::vector<VPoint*> points;
  VPoint* lowerPrevious = nullptr;
  VPoint* upperPrevious = nullptr;
  pressed = nullptr;
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * 3;
    VPoint* lower = level->MakePoint(TVector2(x, 0));
    VPoint* upper = level->MakePoint(TVector2(x, 4));
    if (lowerPrevious) level->MakeWall(lowerPrevious, lower, kPlainWall, 0);
    if (upperPrevious) level->MakeWall(upperPrevious, upper, kPlainWall, 0);
    Wall* across = level->MakeWall(lower, upper, kPlainWall, 0);
    if (!pressed) pressed = across;
    points.push_back(lower);
    points.push_back(upper);
    lowerPrevious = lower;
    upperPrevious = upper;
  }
  building->SetSelection(1);
  building->BuildRoomFromSelection(kAllLevels);
  building->SetSelection(0);
  for (std::size_t i = 0; i < kSelectedPoints && i < points.size(); ++i) points[i]->SetFlag(kSelectedFlag);
  return building;
}

void DragSteps(benchmark::State& state, bool withMesh) {
  Host();
  Wall* pressed = nullptr;
  BuildingPrim* building = MakeBuilding(pressed);
  TMCCountedPtr<FacetMesh> mesh;
  building->GetFacetMesh(0, &mesh, 0);
  SelectionDrag drag;
  drag.Press(building, kPickedWall, pressed, TVector3(0.2f, 1, 0), 3);
  float step = 0.7f;
  for (auto _ : state) {
    step = step > 1 ? 0.7f : step + 0.13f;
    drag.MoveBy(building, TVector2(step, step * 0.5f), 0, 0);
    if (withMesh) {
      building->GetFacetMesh(0, &mesh, 0);
      benchmark::DoNotOptimize(mesh->GetFacetCount());
    }
  }
  drag.Release(building);
  state.counters["walls"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetWalls().GetElemCount());
  state.counters["rooms"] = static_cast<double>(building->GetLevel(0)->GetPlan().GetRooms().GetElemCount());
  state.counters["selected"] = static_cast<double>(drag.GetPositions().GetPositions().GetElemCount());
  building->Release();
}

void BM_MoveDragStep(benchmark::State& state) { DragSteps(state, false); }
void BM_MoveDragStepAndMesh(benchmark::State& state) { DragSteps(state, true); }

void BM_BareOffset(benchmark::State& state) {
  Host();
  Wall* pressed = nullptr;
  BuildingPrim* building = MakeBuilding(pressed);
  float step = 0.01f;
  for (auto _ : state) {
    step = -step;
    building->OffsetSelection(TVector2(step, 0), kAllLevels);
    building->InvalidateExtendedSelection(kAllLevels);
  }
  building->Release();
}

BENCHMARK(BM_MoveDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveDragStepAndMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOffset)->Unit(benchmark::kMicrosecond);

}  // namespace
