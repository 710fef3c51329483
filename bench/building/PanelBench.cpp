// One properties-panel reload after a step of the move drag, on ten levels of walls with
// a part of them selected: the drag step, then the selection summary recomputed and every
// page filled, as the host's properties module does after the step's post. Three sizes a
// factor 4 apart (walls per level and selected walls alike): 125, 500 and 2000 walls a
// level with 250, 1000 and 4000 selected. The reload alone (the summary marked stale, no
// drag) shows the panel's own share.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/building/BenchModelerRoom.h"
#include "building/actions/SelectionDrag.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/modeler/BuildingModeler.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr int kLevels = 10;

// Ten levels, each a strip of `walls` walls (two rows of points joined along each row and
// across); the first `selected` walls of the building, level by level, with their points
// are the selection.
BuildingPrim* MakeBuilding(int walls, int selected) {
  BuildingPrim* building = new BuildingPrim();
  for (int i = 1; i < kLevels; ++i) {
    TMCCountedPtr<Level> level;
    Level::CreateLevel(&level, building, nullptr, nullptr);
    building->AddLevelToArray(level, kTopLevel);
  }
  int chosen = 0;
  for (uint32 l = 0; l < building->GetLevelCount(); ++l) {
    Level* level = building->GetLevel(l);
    VPoint* lowerPrevious = nullptr;
    VPoint* upperPrevious = nullptr;
    const auto select = [&](Wall* wall, VPoint* a, VPoint* b) {
      if (chosen++ >= selected) return;
      wall->SetFlag(kSelectedFlag);
      a->SetFlag(kSelectedFlag);
      b->SetFlag(kSelectedFlag);
    };
    for (int i = 0; i < walls / 3 + 1; ++i) {
      VPoint* lower = level->MakePoint(TVector2(3.0f * i, 0));
      VPoint* upper = level->MakePoint(TVector2(3.0f * i, 4));
      select(level->MakeWall(lower, upper, kPlainWall, 0), lower, upper);
      if (lowerPrevious) select(level->MakeWall(lowerPrevious, lower, kPlainWall, 0), lowerPrevious, lower);
      if (upperPrevious) select(level->MakeWall(upperPrevious, upper, kPlainWall, 0), upperPrevious, upper);
      lowerPrevious = lower;
      upperPrevious = upper;
    }
  }
  return building;
}

// The modeler made on the building, its properties client registered with the host's
// properties module.
class OpenRoom : public BenchModelerRoom {
 public:
  OpenRoom(int walls, int selected)
      : BenchModelerRoom("panel-bench", [walls, selected] { return MakeBuilding(walls, selected); }, true),
        fPressed(fBuilding->GetFirstSelectedWall(kAllLevels)) {}

  // The wall a drag starts on: the first selected one.
  Wall* fPressed;
};

// With `drag`, each reload follows a drag step; without, the summary is only marked stale.
void PanelReloads(benchmark::State& state, bool drag) {
  const int walls = static_cast<int>(state.range(0));
  const int selected = walls * 2;
  OpenRoom room(walls, selected);
  PropertiesModule& panel = room.fEnvironment->Shell3D().Properties();
  if (!panel.GetPanel()) {
    state.SkipWithError("the properties module shows no panel");
    return;
  }
  BuildingPrim* building = room.fBuilding.get();
  SelectionDrag dragger;
  dragger.Press(building, kPickedWall, room.fPressed, TVector3(0.2f, 1, 0), 3);
  float step = 0.7f;
  const int32 loadsBefore = panel.GetLoadCount();
  for (auto _ : state) {
    step = step > 1 ? 0.7f : step + 0.13f;
    if (drag) dragger.MoveBy(building, TVector2(step, step * 0.5f), 0, 0);
    building->GetData().fStatusValid = 0;
    panel.ReloadPages();
  }
  dragger.Release(building);
  state.counters["walls"] = static_cast<double>(walls * kLevels);
  state.counters["selected"] = static_cast<double>(building->GetStatus()->fSelectedWalls);
  state.counters["loads"] = static_cast<double>(panel.GetLoadCount() - loadsBefore);
}

void BM_PanelReloadAfterDragStep(benchmark::State& state) { PanelReloads(state, true); }
void BM_PanelReloadAlone(benchmark::State& state) { PanelReloads(state, false); }

BENCHMARK(BM_PanelReloadAfterDragStep)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelReloadAlone)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
