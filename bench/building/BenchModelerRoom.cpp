/*
 * Builds a square grid of rooms, and sets up a headless host with a document, a module and a
 * modeler around a building, so that benchmarks can drive the modeler. The constructor works from
 * the outside in (environment, resources, services, building, scene object, module, modeler),
 * because the later steps use what the earlier ones made. Open then starts the modeler and keeps
 * its first window, which HostPaneAt searches. The destructor undoes this from the modeler
 * outwards and ends by deleting the host's folder.
 */
#include "bench/building/BenchModelerRoom.h"

#include <unistd.h>

#include <vector>

#include "building/elements/PLevel.h"
#include "building/elements/PWall.h"
#include "building/modeler/ModelerPrefs.h"
#include "building/primitive/BuildingClassIds.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/sdk/HostServices.h"
#include "building/primitive/PPoint.h"
#include "host/sdk/PluginHooks.h"
#include "runtime/ResourceFile.h"

namespace {

// The plug-in's resources beside the benchmark, as the build puts them beside the bundles.
std::string ResourcePath() {
  // Resolving the running executable's own link makes the result independent of the working
  // directory; canonical throws if the link cannot be resolved.
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "Stavelo.json").string();
}

}  // namespace

BuildingPrim* MakeRoomGrid(int rooms, float cell) {
  auto* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  std::vector<VPoint*> points;
  for (int y = 0; y <= rooms; ++y)
    for (int x = 0; x <= rooms; ++x) points.push_back(level->MakePoint(TVector2(x * cell, y * cell)));
  // Points lie row by row, rooms + 1 to a row: with 2 rooms, at(1, 2) is points[2 * 3 + 1] =
  // points[7].
  const auto at = [&](int x, int y) { return points[static_cast<std::size_t>(y * (rooms + 1) + x)]; };
  for (int y = 0; y <= rooms; ++y)
    for (int x = 0; x < rooms; ++x) level->MakeWall(at(x, y), at(x + 1, y), kPlainWall, 0);
  for (int x = 0; x <= rooms; ++x)
    for (int y = 0; y < rooms; ++y) level->MakeWall(at(x, y), at(x, y + 1), kPlainWall, 0);
  for (int y = 0; y < rooms; ++y)
    for (int x = 0; x < rooms; ++x) {
      // The corners run counter-clockwise with y up and are the walls' own end points, so
      // neighbouring rooms share them.
      TMCCountedPtrArray<VPoint> path;
      for (VPoint* corner : {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)}) path.AddElem(corner);
      level->MakeRoom(path, 1);
    }
  return building;
}

// The process id keeps simultaneous runs of one benchmark in separate folders. fFolder must stay
// declared before fEnvironment, whose initialiser reads it.
BenchModelerRoom::BenchModelerRoom(const std::string& name, const std::function<BuildingPrim*()>& make,
                                   bool properties)
    : fFolder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
      fEnvironment(std::make_unique<HostEnvironment>(fFolder.string())),
      fProperties(properties) {
  fEnvironment->Parts().SetEcho(false);
  fResources.Adopt(new ResourceService(ResourceFile::Load(ResourcePath())));
  TMCCountedPtr<IMCUnknown> root;
  root.Adopt(fEnvironment->MakeRoot(fResources.get()));
  MCAcquireHostServices(root);
  fBuilding.Adopt(make());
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
  // Makes one kind of part only; for another name it fails and leaves `made` untouched.
  parts->fMakeExtension = [](const std::string& part, IMCUnknown** made) -> MCResult {
    if (part != "BuildingPanePart") return MC_E_CANNOTCREATE;
    *made = static_cast<IMCUnknown*>(MakeCOMObject(CLSID_BuildingPanePart));
    return *made ? MC_S_OK : MC_E_CANNOTCREATE;
  };
  if (fProperties) fEnvironment->Shell3D().Properties().SetPartContext(parts);
  fModule.Adopt(new HostModule(fEnvironment->Changes(), parts, fDocument, kModelerPrefsBytes));
  fModeler.Adopt(BuildingModeler::FromUnknown(MakeCOMObject(CLSID_BuildingModeler)));
  TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
  fModeler->SetHostModule(static_cast<I3DShModule*>(fModule.get()));
  // The casts choose between the two Initialize overloads: first the group, then the scene object
  // that carries the building.
  fModeler->Initialize(static_cast<I3DShGroup*>(group.get()));
  fModeler->Initialize(static_cast<I3DShPrimitive*>(fObject.get()));
}

void BenchModelerRoom::Open() {
  fModeler->Hydrate();
  fModeler->Activate();
  fWindow = fModule->GetWindows().front();
}

// Needs Open first, which sets fWindow. Indices 0 to 3 map to part ids 1998 to 2001; a part that
// is not a HostPane gives null.
HostPane* BenchModelerRoom::HostPaneAt(uint32 index) const {
  return dynamic_cast<HostPane*>(fWindow->FindPart(1998 + index));
}

BenchModelerRoom::~BenchModelerRoom() {
  fModeler->Deactivate();
  fModeler->Destroy();
  if (fProperties) fEnvironment->Shell3D().Properties().Close();
  for (HostPart* window : fModule->GetWindows()) window->PrepareToDestroy();
  // The pointers are cleared by hand because members are otherwise destroyed after this body,
  // which would be after MCReleaseHostServices.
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
