#pragma once
// The headless host bound with the plug-in's resources and the modeler made on a building
// in it, as a session opens it, for the benchmarks that time the modeler's work.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "building/modeler/BuildingModeler.h"
#include "building/primitive/PBuildingPrim.h"
#include "runtime/HostDocument.h"
#include "runtime/HostEnvironment.h"
#include "runtime/HostModule.h"
#include "runtime/HostPane.h"
#include "runtime/ResourceService.h"

// One level of `rooms` by `rooms` square rooms of side `cell`, walls along x first.
BuildingPrim* MakeRoomGrid(int rooms, float cell);

class BenchModelerRoom {
 public:
  // `make` builds the building once the host's services are bound; with `properties` the
  // host's properties module takes the modeler's panel client. `name` keeps the host's
  // folder apart from other benchmarks'.
  BenchModelerRoom(const std::string& name, const std::function<BuildingPrim*()>& make, bool properties = false);
  ~BenchModelerRoom();
  BenchModelerRoom(const BenchModelerRoom&) = delete;
  BenchModelerRoom& operator=(const BenchModelerRoom&) = delete;

  // Opens the modeling room: its window and panes.
  void Open();
  // The host pane of the window's pane `index` (0 top to 3 perspective).
  HostPane* HostPaneAt(uint32 index) const;

  std::filesystem::path fFolder;
  std::unique_ptr<HostEnvironment> fEnvironment;
  TMCCountedPtr<ResourceService> fResources;
  TMCCountedPtr<BuildingPrim> fBuilding;
  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<SceneObject> fObject;
  TMCCountedPtr<HostModule> fModule;
  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<HostPart> fWindow;

 private:
  bool fProperties;
};
