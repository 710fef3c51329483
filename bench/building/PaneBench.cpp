// The modeler's panes on a level of about a thousand walls with rooms: one pane redraw of
// the top and of the perspective pane (the draw-now update, then the host taking the meshes
// the pane hands over, or drawing them), with the display cache valid and after a reset,
// and one picking in each pane with its filter (14 in plan, 107 in perspective).

#include <benchmark/benchmark.h>

#include <random>

#include "bench/building/BenchModelerRoom.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MPicking.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/sdk/HostServices.h"
#include "runtime/HostPane.h"
#include "runtime/RecordingContext.h"

namespace {

constexpr float kCell = 4;
constexpr int kRooms = 22;  // 2 * 22 * 23 = 1012 walls

// The modeler opened on the grid, as the session opens it.
class OpenRoom : public BenchModelerRoom {
 public:
  OpenRoom() : BenchModelerRoom("pane-bench", [] { return MakeRoomGrid(kRooms, kCell); }) {
    Open();
    // The top pane shows the whole grid; the perspective pane looks at it from the south.
    const float side = kRooms * kCell;
    for (uint32 i = 0; i < 4; ++i) fHostPanes[i] = HostPaneAt(i);
    fHostPanes[0]->GetCameraSettings().SetScale(400 / (side + 4));
    fHostPanes[0]->GetCameraSettings().SetCentre(TVector2(side / 2, side / 2));
    fHostPanes[3]->GetCameraSettings().SetEye(TVector3(side / 2, -side * 0.8f, side * 0.9f),
                                              TVector3(side / 2, side / 2, 0));
  }

  BuildingPanePart* Pane(int index) { return fModeler->GetPane(static_cast<uint32>(index)); }
  double Walls() { return fBuilding->GetLevel(0)->GetPlan().GetWalls().GetElemCount(); }

  HostPane* fHostPanes[4] = {};
};

OpenRoom& Room() {
  static OpenRoom room;
  return room;
}

// The meshes the renderables of `list` hand out, as the host takes them to draw.
uint64_t TakeMeshes(const TRenderable2DArray& list) {
  uint64_t elements = 0;
  for (const TRenderableAndTfm& entry : list) {
    I3DShRenderable* renderable = entry.fRenderable.get();
    TMCCountedPtr<FacetMesh> facets;
    if (renderable->GetGeometryType() == I3DShRenderable::kFacets && renderable->GetFMesh(0, &facets) == MC_S_OK &&
        facets)
      elements += facets->GetFacetCount();
    if (TSegmentMesh* segments = renderable->GetSegmentMesh()) elements += segments->fSegments.GetElemCount();
    if (TPointMesh* points = renderable->GetPointMesh()) elements += points->fVertices.GetElemCount();
  }
  return elements;
}

// Pane 0 is the top pane, 3 the perspective pane; with `reset` every cache flag is cleared
// first, as a reset update does. The draw-now update of the pane, then what the host does
// with what it was handed: with `hostDraws` it draws it all (the host's own drawing
// included), else it only takes the meshes.
void Redraw(benchmark::State& state, int pane, bool reset, bool hostDraws) {
  OpenRoom& room = Room();
  BuildingPanePart* part = room.Pane(pane);
  uint64_t drawn = 0;
  for (auto _ : state) {
    if (reset) room.fModeler->ClearCacheFlags(true);
    part->InvalidateRender(1, 0);
    part->InternalSelfDraw(nullptr, nullptr);
    if (hostDraws) {
      TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
      room.fHostPanes[pane]->Render(*context, room.fDocument);
      drawn += context->GetRecord().size();
    } else {
      TRenderable2DArray list;
      part->SelfRenderDraw(list);
      drawn += TakeMeshes(list);
    }
  }
  state.counters["walls"] = room.Walls();
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

void BM_RedrawTopPaneCacheValid(benchmark::State& state) { Redraw(state, 0, false, false); }
void BM_RedrawTopPaneAfterReset(benchmark::State& state) { Redraw(state, 0, true, false); }
void BM_RedrawPerspectivePaneCacheValid(benchmark::State& state) { Redraw(state, 3, false, false); }
void BM_RedrawPerspectivePaneAfterReset(benchmark::State& state) { Redraw(state, 3, true, false); }
void BM_DrawTopPaneCacheValid(benchmark::State& state) { Redraw(state, 0, false, true); }
void BM_DrawPerspectivePaneCacheValid(benchmark::State& state) { Redraw(state, 3, false, true); }
void BM_DrawPerspectivePaneAfterReset(benchmark::State& state) { Redraw(state, 3, true, true); }

void Pick(benchmark::State& state, int pane, int32 filter) {
  OpenRoom& room = Room();
  BuildingPanePart* part = room.Pane(pane);
  std::mt19937 random(5);
  int64_t found = 0;
  for (auto _ : state) {
    const Picking picking(room.fModeler, part, TMCPoint{static_cast<int32>(random() % 400), static_cast<int32>(random() % 400)},
                          filter);
    found += picking.GetType() != kPickedNothing;
  }
  state.counters["walls"] = room.Walls();
  state.counters["hits"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_PickingTopPaneFilter14(benchmark::State& state) { Pick(state, 0, kPlanPickingFilter); }
void BM_PickingPerspectivePaneFilter107(benchmark::State& state) { Pick(state, 3, k3DPickingFilter); }

}  // namespace

BENCHMARK(BM_RedrawTopPaneCacheValid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawTopPaneAfterReset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawPerspectivePaneCacheValid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawPerspectivePaneAfterReset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTopPaneCacheValid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPerspectivePaneCacheValid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPerspectivePaneAfterReset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickingTopPaneFilter14)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickingPerspectivePaneFilter107)->Unit(benchmark::kMicrosecond);
