// The modeler's panes on a level of about a thousand walls with rooms: one pane redraw of
// the top and of the perspective pane (the draw-now update, then the host taking the meshes
// the pane hands over, or drawing them), with the display cache valid and after a reset,
// and one picking in each pane with its filter (14 in plan, 107 in perspective).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MPicking.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/sdk/HostServices.h"
#include "host/sdk/PluginHooks.h"
#include "runtime/HostDocument.h"
#include "runtime/HostEnvironment.h"
#include "runtime/HostModule.h"
#include "runtime/HostPane.h"
#include "runtime/RecordingContext.h"
#include "runtime/ResourceFile.h"
#include "runtime/ResourceService.h"

namespace {

constexpr float kCell = 4;
constexpr int kRooms = 22;  // 2 * 22 * 23 = 1012 walls

// The plug-in's resources beside the benchmark, as the build puts them beside the bundles.
std::string ResourcePath() {
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "Stavelo.json").string();
}

// The headless host bound with the plug-in's resources, and the modeler opened on a grid of
// square rooms in it, as the session opens it.
class OpenRoom {
 public:
  OpenRoom()
      : fFolder(std::filesystem::temp_directory_path() / ("pane-bench-" + std::to_string(::getpid()))),
        fEnvironment(std::make_unique<HostEnvironment>(fFolder.string())) {
    fEnvironment->Parts().SetEcho(false);
    fResources.Adopt(new ResourceService(ResourceFile::Load(ResourcePath())));
    TMCCountedPtr<IMCUnknown> root;
    root.Adopt(fEnvironment->MakeRoot(fResources.get()));
    MCAcquireHostServices(root);
    fBuilding.Adopt(new BuildingPrim());
    Level* level = fBuilding->GetLevel(0);
    std::vector<VPoint*> points;
    for (int y = 0; y <= kRooms; ++y)
      for (int x = 0; x <= kRooms; ++x) points.push_back(level->MakePoint(TVector2(x * kCell, y * kCell)));
    const auto at = [&](int x, int y) { return points[static_cast<std::size_t>(y * (kRooms + 1) + x)]; };
    for (int y = 0; y <= kRooms; ++y)
      for (int x = 0; x < kRooms; ++x) level->MakeWall(at(x, y), at(x + 1, y), kPlainWall, 0);
    for (int x = 0; x <= kRooms; ++x)
      for (int y = 0; y < kRooms; ++y) level->MakeWall(at(x, y), at(x, y + 1), kPlainWall, 0);
    for (int y = 0; y < kRooms; ++y)
      for (int x = 0; x < kRooms; ++x) {
        TMCCountedPtrArray<VPoint> path;
        for (VPoint* corner : {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)}) path.AddElem(corner);
        level->MakeRoom(path, 1);
      }
    TBBox3D box;
    fBuilding->GetBoundingBox(box);
    fDocument.Adopt(new HostDocument(fEnvironment->Changes(), "bench"));
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    fObject = SceneObject::Make("Building", box, SceneObject::EKind::kExternalPrimitive);
    fObject->SetExtension(static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(fBuilding.get())));
    scene.AddMasterObject(fObject);
    scene.AddInstance(fObject, SceneInstance::EKind::kStandard);
    fEnvironment->Shell3D().SetSceneDocument(fDocument);
    PartContextPtr parts = fEnvironment->MakePartContext(&fResources->GetFile());
    parts->fMakeExtension = [](const std::string& name, IMCUnknown** made) -> MCResult {
      if (name != "BuildingPanePart") return MC_E_CANNOTCREATE;
      *made = static_cast<IMCUnknown*>(MakeCOMObject(CLSID_BuildingPanePart));
      return *made ? MC_S_OK : MC_E_CANNOTCREATE;
    };
    fModule.Adopt(new HostModule(fEnvironment->Changes(), parts, fDocument, kModelerPrefsBytes));
    fModeler.Adopt(BuildingModeler::FromUnknown(MakeCOMObject(CLSID_BuildingModeler)));
    TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
    fModeler->SetHostModule(static_cast<I3DShModule*>(fModule.get()));
    fModeler->Initialize(static_cast<I3DShGroup*>(group.get()));
    fModeler->Initialize(static_cast<I3DShPrimitive*>(fObject.get()));
    fModeler->Hydrate();
    fModeler->Activate();
    fWindow = fModule->GetWindows().front();
    // The top pane shows the whole grid; the perspective pane looks at it from the south.
    const float side = kRooms * kCell;
    for (uint32 i = 0; i < 4; ++i) fHostPanes[i] = dynamic_cast<HostPane*>(fWindow->FindPart(1998 + i));
    fHostPanes[0]->GetCameraSettings().SetScale(400 / (side + 4));
    fHostPanes[0]->GetCameraSettings().SetCentre(TVector2(side / 2, side / 2));
    fHostPanes[3]->GetCameraSettings().SetEye(TVector3(side / 2, -side * 0.8f, side * 0.9f),
                                              TVector3(side / 2, side / 2, 0));
  }
  ~OpenRoom() {
    fModeler->Deactivate();
    fModeler->Destroy();
    fWindow->PrepareToDestroy();
    fWindow = nullptr;
    fModeler = nullptr;
    fModule = nullptr;
    fEnvironment->Shell3D().SetSceneDocument(nullptr);
    fObject = nullptr;
    fDocument = nullptr;
    fBuilding = nullptr;
    MCReleaseHostServices();
    fResources = nullptr;
    fEnvironment.reset();
    std::filesystem::remove_all(fFolder);
  }

  BuildingPanePart* Pane(int index) { return fModeler->GetPane(static_cast<uint32>(index)); }
  double Walls() { return fBuilding->GetLevel(0)->GetPlan().GetWalls().GetElemCount(); }

  std::filesystem::path fFolder;
  std::unique_ptr<HostEnvironment> fEnvironment;
  TMCCountedPtr<ResourceService> fResources;
  TMCCountedPtr<BuildingPrim> fBuilding;
  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<SceneObject> fObject;
  TMCCountedPtr<HostModule> fModule;
  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<HostPart> fWindow;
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
