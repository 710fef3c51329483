#pragma once
// The modeling room opened on the fixture's building inside the test process, as the
// session opens it: the building as a master object of a document's scene with one
// instance, the host's module object with the modeler's window from the plug-in's
// resources, and the modeler bound through Initialize (group, then primitive), Hydrate and
// Activate. The four panes are the host's panes and the BuildingPanePart behind each.

#include "building/DisplayFixture.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/primitive/BuildingClassIds.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/sdk/PluginHooks.h"
#include "runtime/HostDocument.h"
#include "runtime/HostModule.h"
#include "runtime/HostPane.h"
#include "runtime/RecordingContext.h"

class ModelerPaneFixture : public DisplayFixture {
 protected:
  enum EPane { kTop = 0, kFront = 1, kRight = 2, kPersp = 3 };

  void TearDown() override {
    CloseModeler();
    DisplayFixture::TearDown();
  }

  void OpenModeler() {
    TBBox3D box;
    fBuilding->GetBoundingBox(box);
    fDocument.Adopt(new HostDocument(fEnvironment->Changes(), "test"));
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    fObject = SceneObject::Make("Building", box, SceneObject::EKind::kExternalPrimitive);
    fObject->SetExtension(static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(fBuilding)));
    scene.AddMasterObject(fObject);
    scene.AddInstance(fObject, SceneInstance::EKind::kStandard);
    fEnvironment->Shell3D().SetSceneDocument(fDocument);
    PartContextPtr parts = fEnvironment->MakePartContext(&fResources->GetFile());
    parts->fMakeExtension = [](const std::string& name, IMCUnknown** made) -> MCResult {
      if (name != "BuildingPanePart") return MC_E_CANNOTCREATE;
      *made = static_cast<IMCUnknown*>(MakeCOMObject(CLSID_BuildingPanePart));
      return *made ? MC_S_OK : MC_E_CANNOTCREATE;
    };
    fModule.Adopt(new HostModule(fEnvironment->Changes(), parts, fDocument, fPrefsSize));
    fModeler.Adopt(BuildingModeler::FromUnknown(MakeCOMObject(CLSID_BuildingModeler)));
    ASSERT_NE(fModeler.get(), nullptr);
    TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
    ASSERT_EQ(fModeler->SetHostModule(static_cast<I3DShModule*>(fModule.get())), MC_S_OK);
    ASSERT_EQ(fModeler->Initialize(static_cast<I3DShGroup*>(group.get())), MC_S_OK);
    ASSERT_EQ(fModeler->Initialize(static_cast<I3DShPrimitive*>(fObject.get())), MC_S_OK);
    ASSERT_EQ(fModeler->Hydrate(), MC_S_OK);
    ASSERT_EQ(fModeler->Activate(), MC_S_OK);
    ASSERT_FALSE(fModule->GetWindows().empty());
    fWindow = fModule->GetWindows().front();
    for (uint32 i = 0; i < 4; ++i) {
      fHostPanes[i] = dynamic_cast<HostPane*>(fWindow->FindPart(1998 + i));
      ASSERT_NE(fHostPanes[i], nullptr);
      fPanes[i] = fModeler->GetPane(i);
      ASSERT_NE(fPanes[i], nullptr);
    }
  }

  void CloseModeler() {
    if (!fModeler) return;
    fModeler->Deactivate();
    fModeler->Dehydrate();
    fModeler->AboutToCloseMainWindow();
    fModeler->Destroy();
    for (BuildingPanePart*& pane : fPanes) pane = nullptr;
    if (fWindow) fWindow->PrepareToDestroy();
    fWindow = nullptr;
    fModeler = nullptr;
    fModule = nullptr;
    fEnvironment->Shell3D().SetSceneDocument(nullptr);
    fObject = nullptr;
    fDocument = nullptr;
  }

  void ChooseTool(int32 tool) { fEnvironment->Menus().ChooseTool(fModeler.get(), tool); }
  // The pixel of the top pane (20 pixels a unit, the origin at its middle) over plan
  // point p.
  static TMCPoint TopPixel(const TVector2& p) {
    return TMCPoint{static_cast<int32>(std::lround(200 + p.x * 20)), static_cast<int32>(std::lround(200 - p.y * 20))};
  }
  // What the pane hands the host to draw.
  TRenderable2DArray RenderablesOf(EPane pane) {
    TRenderable2DArray list;
    EXPECT_EQ(fPanes[pane]->SelfRenderDraw(list), MC_S_OK);
    return list;
  }
  std::vector<DrawOp> Render(EPane pane) {
    TMCCountedPtr<RecordingContext> context = RecordingContext::Make();
    fHostPanes[pane]->Render(*context, fDocument);
    return context->GetRecord();
  }
  ModelerPrefs& Prefs() { return *reinterpret_cast<ModelerPrefs*>(fModule->GetPrefsBuffer()); }

  // The size of the host's preferences buffer; another size than the record's leaves the
  // modeler without a record.
  uint32 fPrefsSize = kModelerPrefsBytes;
  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<SceneObject> fObject;
  TMCCountedPtr<HostModule> fModule;
  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<HostPart> fWindow;
  HostPane* fHostPanes[4] = {};
  BuildingPanePart* fPanes[4] = {};
};
