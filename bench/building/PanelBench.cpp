// One properties-panel reload after a step of the move drag, on ten levels of walls with
// a part of them selected: the drag step, then the selection summary recomputed and every
// page filled, as the host's properties module does after the step's post. Three sizes a
// factor 4 apart (walls per level and selected walls alike): 125, 500 and 2000 walls a
// level with 250, 1000 and 4000 selected. The reload alone (the summary marked stale, no
// drag) shows the panel's own share.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "building/actions/SelectionDrag.h"
#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/modeler/BuildingModeler.h"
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
#include "runtime/ResourceFile.h"
#include "runtime/ResourceService.h"

namespace {

constexpr int kLevels = 10;

std::string ResourcePath() {
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "Stavelo.json").string();
}

// Ten levels, each a strip of `walls` walls (two rows of points joined along each row and
// across); the first `selected` walls of the building, level by level, with their points
// are the selection. The wall a drag starts on in `pressed`.
BuildingPrim* MakeBuilding(int walls, int selected, Wall*& pressed) {
  BuildingPrim* building = new BuildingPrim();
  for (int i = 1; i < kLevels; ++i) {
    TMCCountedPtr<Level> level;
    Level::CreateLevel(&level, building, nullptr, nullptr);
    building->AddLevelToArray(level, kTopLevel);
  }
  pressed = nullptr;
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
      if (!pressed) pressed = wall;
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

// The host bound with the plug-in's resources and the modeler opened on the building, its
// properties client registered with the host's properties module.
class OpenRoom {
 public:
  OpenRoom(int walls, int selected)
      : fFolder(std::filesystem::temp_directory_path() / ("panel-bench-" + std::to_string(::getpid()))),
        fEnvironment(std::make_unique<HostEnvironment>(fFolder.string())) {
    fEnvironment->Parts().SetEcho(false);
    fResources.Adopt(new ResourceService(ResourceFile::Load(ResourcePath())));
    TMCCountedPtr<IMCUnknown> root;
    root.Adopt(fEnvironment->MakeRoot(fResources.get()));
    MCAcquireHostServices(root);
    fBuilding.Adopt(MakeBuilding(walls, selected, fPressed));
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
    fEnvironment->Shell3D().Properties().SetPartContext(parts);
    fModule.Adopt(new HostModule(fEnvironment->Changes(), parts, fDocument, kModelerPrefsBytes));
    fModeler.Adopt(BuildingModeler::FromUnknown(MakeCOMObject(CLSID_BuildingModeler)));
    TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
    fModeler->SetHostModule(static_cast<I3DShModule*>(fModule.get()));
    fModeler->Initialize(static_cast<I3DShGroup*>(group.get()));
    fModeler->Initialize(static_cast<I3DShPrimitive*>(fObject.get()));
  }
  ~OpenRoom() {
    fModeler->Deactivate();
    fModeler->Destroy();
    fEnvironment->Shell3D().Properties().Close();
    for (HostPart* window : fModule->GetWindows()) window->PrepareToDestroy();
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

  std::filesystem::path fFolder;
  std::unique_ptr<HostEnvironment> fEnvironment;
  TMCCountedPtr<ResourceService> fResources;
  TMCCountedPtr<BuildingPrim> fBuilding;
  Wall* fPressed = nullptr;
  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<SceneObject> fObject;
  TMCCountedPtr<HostModule> fModule;
  TMCCountedPtr<BuildingModeler> fModeler;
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
