/*
 * SetUp builds the host side first and gives the modeler its module last, leaving it uninitialized
 * so that a test can edit preferences or add walls before it calls Open. TearDown goes the other
 * way: the modeler closes, then the windows, module, scene document and building are let go. Tests
 * see the modeler's effects through the shared environment's log of host calls and through the
 * host panes found by id.
 */
#pragma once
// A modeler opened on a small building in the headless host, as the host opens the
// modeling room: the building as the master object of a document's scene with one
// instance, the host's module object with its preferences buffer, the modeler's window
// built from the plug-in's resources with the pane parts made in-process.

#include <algorithm>
#include <string>
#include <vector>

#include "BuildingServicesFixture.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/IMFWindow.h"
#include "runtime/HostDocument.h"
#include "runtime/HostModule.h"
#include "runtime/HostPane.h"
#include "runtime/SceneObject.h"
#include "runtime/SceneTree.h"

class ModelerFixture : public BuildingServicesFixture {
 protected:
  void SetUp() override {
    BuildingServicesFixture::SetUp();
    fBuilding.Adopt(new BuildingPrim());
    fDocument.Adopt(new HostDocument(fEnvironment->Changes(), "street"));
    fObject = SceneObject::Make("House", TBBox3D(), SceneObject::EKind::kExternalPrimitive);
    // The extension is the link from the scene object to the building: Initialize receives the
    // object and binds the building behind it.
    fObject->SetExtension(static_cast<IExStreamIO*>(fBuilding.get()));
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    scene.AddMasterObject(fObject);
    scene.AddInstance(fObject, SceneInstance::EKind::kStandard);
    fEnvironment->Shell3D().SetSceneDocument(fDocument);
    fParts = fEnvironment->MakePartContext(&fResources->GetFile());
    fParts->fMakeExtension = [](const std::string& name, IMCUnknown** made) -> MCResult {
      if (name != "BuildingPanePart") return MC_E_CANNOTCREATE;
      *made = static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(new BuildingPanePart()));
      return MC_S_OK;
    };
    fHostModule.Adopt(new HostModule(fEnvironment->Changes(), fParts, fDocument, kModelerPrefsBytes));
    fModeler.Adopt(new BuildingModeler());
    fModeler->SetHostModule(static_cast<I3DShModule*>(fHostModule.get()));
  }
  void TearDown() override {
    // A test may have dropped the modeler itself, or closed and destroyed it already, so these
    // calls have to stand being made a second time.
    if (fModeler) {
      fModeler->Deactivate();
      fModeler->AboutToCloseMainWindow();
      fModeler->Destroy();
    }
    for (const TMCCountedPtr<HostPart>& window : fHostModule->GetWindows()) window->PrepareToDestroy();
    fModeler = nullptr;
    fHostModule = nullptr;
    // The shell lets go of the document before the fixture drops its own reference.
    fEnvironment->Shell3D().SetSceneDocument(nullptr);
    fObject = nullptr;
    fDocument = nullptr;
    fParts = nullptr;
    fBuilding = nullptr;
    BuildingServicesFixture::TearDown();
  }

  I3DShPrimitive* HostPrimitive() { return static_cast<I3DShPrimitive*>(fObject.get()); }

  // The host's two Initialize calls, then Hydrate and Activate.
  void Open() {
    // The group has to come first, since a primitive given before it is refused. A failed
    // assertion leaves Open but not the calling test.
    TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
    ASSERT_EQ(fModeler->Initialize(static_cast<I3DShGroup*>(group.get())), MC_S_OK);
    ASSERT_EQ(fModeler->Initialize(HostPrimitive()), MC_S_OK);
    ASSERT_EQ(fModeler->Hydrate(), MC_S_OK);
    ASSERT_EQ(fModeler->Activate(), MC_S_OK);
  }

  // A closed square of four walls, 4 by 3, on level 0.
  void AddSquare() {
    // Neighbouring walls share a point, and the last wall returns to a, which closes the outline.
    VPoint* a = fBuilding->MakePoint(TVector2(0, 0), 0);
    VPoint* b = fBuilding->MakePoint(TVector2(4, 0), 0);
    VPoint* c = fBuilding->MakePoint(TVector2(4, 3), 0);
    VPoint* d = fBuilding->MakePoint(TVector2(0, 3), 0);
    fBuilding->MakeWall(a, b, kPlainWall, 0);
    fBuilding->MakeWall(b, c, kPlainWall, 0);
    fBuilding->MakeWall(c, d, kPlainWall, 0);
    fBuilding->MakeWall(d, a, kPlainWall, 0);
  }

  HostPart* Window() { return fHostModule->GetWindows().empty() ? nullptr : fHostModule->GetWindows().front().get(); }
  // Needs an open window, because Window() is used without a null check. Indexes 0 to 3 give the
  // four panes.
  HostPane* HostPaneOf(uint32 index) { return dynamic_cast<HostPane*>(Window()->FindPart(kFirstPaneId + index)); }
  // Valid just for a module made with a buffer of the record's size.
  ModelerPrefs& Prefs() { return *static_cast<ModelerPrefs*>(fHostModule->GetPrefsBuffer()); }

  // The host calls logged from `from` on.
  std::vector<std::string> LogFrom(std::size_t from) const {
    const std::vector<std::string>& lines = fEnvironment->Log().GetLines();
    // The start is clamped to the end: from 12 with 10 lines logged gives an empty list.
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end());
  }
  std::size_t LogSize() const { return fEnvironment->Log().GetLines().size(); }
  // Matches by substring, and a line that holds the text twice counts once.
  static std::size_t Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }

  TMCCountedPtr<BuildingPrim> fBuilding;
  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<SceneObject> fObject;
  PartContextPtr fParts;
  TMCCountedPtr<HostModule> fHostModule;
  TMCCountedPtr<BuildingModeler> fModeler;
};
