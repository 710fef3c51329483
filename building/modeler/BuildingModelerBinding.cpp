// Binding the modeler to a building, its window and panes, and the mini modeler.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/FindBuilding.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/BuildingPropertiesClient.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DEditorHostPanePart.h"
#include "host/interfaces/I3DEditorHostPart.h"
#include "host/interfaces/I3DShModule.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/I3DShSceneChannels.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShUtilities.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IMFDocument.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/interfaces/IMFResponder.h"
#include "host/interfaces/IMFWindow.h"
#include "host/interfaces/IShChangeManager.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// Ties the modeler to one building in two ways: the full room set up by Initialize2, and the
// smaller mini modeler part. Both first bind the primitive, which also points the display cache at
// the building, then the document and its scene. The full room goes on to the host modules, the
// channels it listens to and last the window, whose panes are each given the modeler. A host piece
// that is needed but absent ends the work with an exception, while an unsuitable primitive is
// answered with kModelerBadObject.
constexpr uint32 kHierarchyModuleId = 0x68696572;   // "hier"
constexpr uint32 kPropertiesModuleId = 0x70726f70;  // "prop"

// Throws 0x80010005 for a host piece that is missing.
template <class T>
void Require(const TMCCountedPtr<T>& piece) {
  if (!piece) MC_THROW(MC_E_CANNOTCREATE);
}

}  // namespace

// Does not test the argument, so both callers first make sure it is not null and answers
// IID_I3DShPrimitive. The cache is set even when no building is found, so that it does not keep
// the building of an earlier binding.
void BuildingModeler::BindPrimitive(IMCUnknown* primitive) {
  TMCCountedPtr<I3DShPrimitive> hostPrimitive;
  primitive->QueryInterface(IID_I3DShPrimitive, hostPrimitive.AsSlot());
  fHostPrimitive = hostPrimitive;
  fBuilding = fHostPrimitive ? FindBuilding(fHostPrimitive) : nullptr;
  fCache.SetPrimitive(fBuilding);
}

// The document's responder (which a mini modeler may lack) and its scene, which every
// modeler needs.
void BuildingModeler::BindDocument(IMFDocument* document) {
  fDocument = document;
  TMCCountedPtr<IMFResponder> responder;
  fDocument->QueryInterface(IID_IMFResponder, responder.AsSlot());
  // Stored even when null, because the mini modeler can do without it. Initialize2 asks for it
  // itself right after this call.
  fResponder = responder;
  TMCCountedPtr<I3DShSceneDocument> sceneDocument;
  fDocument->QueryInterface(IID_I3DShSceneDocument, sceneDocument.AsSlot());
  Require(sceneDocument);
  fSceneDocument = sceneDocument;
  TMCCountedPtr<I3DShScene> scene;
  fSceneDocument->GetScene(&scene);
  Require(scene);
  fScene = scene;
}

MCResult BuildingModeler::Initialize2(IMCUnknown* primitive) {
  TMCCountedPtr<I3DShPrimitive> hostPrimitive;
  // Tested before BindPrimitive touches a field, so a bad object leaves the current binding as it
  // was.
  if (!primitive || primitive->QueryInterface(IID_I3DShPrimitive, hostPrimitive.AsSlot()) != MC_S_OK || !hostPrimitive)
    return kModelerBadObject;
  BindPrimitive(primitive);
  TMCCountedPtr<IChangeChannel> selection;
  // Optional, unlike the channels below: a missing change manager just leaves this field null
  // here. No listener is added either.
  if (gChangeManager) gChangeManager->GetChannel(&selection, kSelectionChannelKind);
  fSelectionChannel = selection;
  CreateRenderables();

  // The module gives the document, and the document gives the responder and the scene, so these
  // steps cannot change places.
  fModule = GetHostModuleNoAddRef();
  Require(fModule);
  TMCCountedPtr<IMFDocument> document;
  fModule->GetDocument(&document);
  Require(document);
  BindDocument(document);
  Require(fResponder);

  // Both modules are optional. Without a properties module no client is made, and the binding
  // carries on.
  if (gShell3DUtilities) {
    TMCCountedPtr<IMCUnknown> hierarchy;
    gShell3DUtilities->GetModule(&hierarchy, kHierarchyModuleId, fDocument);
    fHierarchyModule = hierarchy;
    TMCCountedPtr<IMCUnknown> properties;
    gShell3DUtilities->GetModule(&properties, kPropertiesModuleId, fDocument);
    TMCCountedPtr<IPropertiesModule> panel;
    if (properties) properties->QueryInterface(IID_IPropertiesModule, panel.AsSlot());
    fPropertiesModule = panel;
  }
  if (fPropertiesModule) {
    TMCCountedPtr<BuildingPropertiesClient> client;
    BuildingPropertiesClient::Create(fPropertiesModule.get(), this, &client);
    // The field has to be filled before the next call, which takes no argument and hands over the
    // client kept here.
    fPropertiesClient = client;
    RegisterPropertiesClient();
  }

  TMCCountedPtr<IChangeChannel> update;
  // This channel is newly made for the modeler, while the global, scene and time channels belong
  // to the host and are only looked up.
  if (gShell3DUtilities) gShell3DUtilities->NewChangeChannel(&update);
  Require(update);
  fUpdateChannel = update;
  fUpdateChannel->AddListener(static_cast<IChangeListener*>(this));
  TMCCountedPtr<IChangeChannel> global;
  if (gChangeManager) gChangeManager->GetChannel(&global, kGlobalChannelKind);
  Require(global);
  fGlobalChannel = global;
  fGlobalChannel->AddListener(static_cast<IChangeListener*>(this));
  TMCCountedPtr<I3DShSceneChannels> channels;
  fScene->QueryInterface(IID_I3DShSceneChannels, channels.AsSlot());
  Require(channels);
  TMCCountedPtr<IChangeChannel> sceneChannel, timeChannel;
  channels->GetSceneChannel(&sceneChannel);
  Require(sceneChannel);
  fSceneChannel = sceneChannel;
  fSceneChannel->AddListener(static_cast<IChangeListener*>(this));
  channels->GetTimeChannel(&timeChannel);
  Require(timeChannel);
  fTimeChannel = timeChannel;
  fTimeChannel->AddListener(static_cast<IChangeListener*>(this));

  // Comes last because CreateWindows needs fModule and passes fResponder to the editor host. An
  // existing window is kept on a second binding, so its view arrangement and backdrop images are
  // not loaded again here.
  if (!fWindowPart) CreateWindows();
  CopyUnitsToCache();
  return MC_S_OK;
}

void BuildingModeler::CreateWindows() {
  const ResourceContext context;
  Require(fModule);
  TMCCountedPtr<IMFPart> window;
  fModule->CreateWindowFromResource(&window, kModelerWindowId);
  Require(window);
  TMCCountedPtr<IMFWindow> hostWindow;
  window->QueryInterface(IID_IMFWindow, hostWindow.AsSlot());
  Require(hostWindow);
  // Kept only once the part has proved to be a window, since HasWindow and the test in Initialize2
  // go by this field.
  fWindowPart = window;
  hostWindow->Prepare();

  TMCCountedPtr<IMFPart> host;
  fWindowPart->FindChildPart(&host, kEditorHostPartId);
  Require(host);
  fEditorHostPart = host;
  TMCCountedPtr<I3DEditorHostPart> editor;
  fEditorHostPart->QueryInterface(IID_I3DEditorHostPart, editor.AsSlot());
  fEditorHost = editor;
  // A part without the editor interface is accepted and this setup skipped, but an editor that
  // gives no working box is an error.
  if (fEditorHost) {
    fEditorHost->SetSceneSize(kModelerSceneSize);
    TMCCountedPtr<I3DShWorkingBox> box;
    fEditorHost->GetWorkingBox(&box);
    Require(box);
    fWorkingBox = box;
    SetSceneMagnitude(kModelerSceneSize);
    fEditorHost->SetResponder(fResponder);
    // The part was found above under kEditorHostPartId, so it can take its new id only after that
    // search.
    fEditorHostPart->SetIMFPartID(kModelerPartId);
  }

  // Both arrays are emptied and refilled together, so one index names the same pane in each. The
  // ids run from 1998 to 2001 for indexes 0 to 3.
  fPaneParts.ArrayFree();
  fPanes.ArrayFree();
  for (int32 i = 0; i < kModelerPaneCount; ++i) {
    TMCCountedPtr<IMFPart> part;
    fWindowPart->FindChildPart(&part, kFirstPaneId + static_cast<uint32>(i));
    Require(part);
    fPaneParts.AddElem(part);
    TMCCountedPtr<I3DEditorHostPanePart> hostPane;
    part->QueryInterface(IID_I3DEditorHostPanePart, hostPane.AsSlot());
    Require(hostPane);
    TMCCountedPtr<IMCUnknown> extension;
    hostPane->GetExtension(&extension);
    Require(extension);
    // The modeler's own pane object sits behind the host's pane as its extension. One that is not
    // a BuildingPanePart stops the window setup.
    BuildingPanePart* pane = BuildingPanePart::FromUnknown(extension);
    if (!pane) MC_THROW(MC_E_CANNOTCREATE);
    fPanes.AddElem(pane);
    pane->SetModeler(this);
  }
  // A new window starts outside any update run, with nothing held.
  fInUpdate = 0;
  fHoldCount = 0;

  DefaultWorkingBox();
  SetUIColors();
  SetWindowTitle();
  // The three calls above also serve a window without a building; everything below reads the
  // building's stored data.
  if (!fBuilding) return;
  BuildingPrimData& data = fBuilding->GetData();
  if (fEditorHost) fEditorHost->SetViewSetting(static_cast<uint32>(data.fViewArrangement));
  // Setting an image switches its plane on; the stored switches are put back after.
  const uint8 frontBack = data.fFrontBackImageShown, leftRight = data.fLeftRightImageShown,
              topBottom = data.fTopBottomImageShown;
  SetBackdropImageWithFile(TMCDynamicString(data.fFrontBackImagePath), kBackdropFrontBack);
  SetBackdropImageWithFile(TMCDynamicString(data.fLeftRightImagePath), kBackdropLeftRight);
  SetBackdropImageWithFile(TMCDynamicString(data.fTopBottomImagePath), kBackdropTopBottom);
  // If leftRight was stored as 0, loading its image turns plane 3 on and the second call here
  // turns it off again.
  ActivateBackdrop(frontBack, kBackdropFrontBack);
  ActivateBackdrop(leftRight, kBackdropLeftRight);
  ActivateBackdrop(topBottom, kBackdropTopBottom);
}

void BuildingModeler::DestroyWindows() {
  fEditorHost = nullptr;
  // Must run while fPanes still holds the panes, as a pane that outlives the window would
  // otherwise keep pointing at this modeler.
  for (BuildingPanePart* pane : fPanes) pane->SetModeler(nullptr);
  fPaneParts.ArrayFree();
  fPanes.ArrayFree();
  if (fWindowPart) {
    TMCCountedPtr<IMFWindow> window;
    if (fWindowPart->QueryInterface(IID_IMFWindow, window.AsSlot()) == MC_S_OK && window) window->Close();
  }
  fWindowPart = nullptr;
  fEditorHostPart = nullptr;
}

MCResult BuildingModeler::CreateMiniModelerUI(IMFPart** part, IMCUnknown* primitive, IMFDocument* document) {
  const ResourceContext context;
  TMCCountedPtr<I3DShPrimitive> hostPrimitive;
  if (!primitive || primitive->QueryInterface(IID_I3DShPrimitive, hostPrimitive.AsSlot()) != MC_S_OK || !hostPrimitive)
    return kModelerBadObject;
  BindPrimitive(primitive);
  // A null document throws, whereas a bad primitive returns a code. By now the primitive is
  // already bound.
  if (!document) MC_THROW(MC_E_CANNOTCREATE);
  BindDocument(document);
  // A channel left from an earlier binding is reused, so the modeler is not added to it as a
  // listener twice.
  if (!fUpdateChannel) {
    TMCCountedPtr<IChangeChannel> update;
    if (gShell3DUtilities) gShell3DUtilities->NewChangeChannel(&update);
    Require(update);
    fUpdateChannel = update;
    fUpdateChannel->AddListener(static_cast<IChangeListener*>(this));
  }
  TMCCountedPtr<IMFPart> made;
  if (gPartUtilities) gPartUtilities->CreatePartFromResource(&made, kResourceTypeNode, kMiniModelerNodeId);
  fMiniModelerPart = made;
  FillCountedSlot(reinterpret_cast<void**>(part), fMiniModelerPart.get());
  return MC_S_OK;
}

MCResult BuildingModeler::CleanUp() {
  Destroy();
  if (fMiniModelerPart) fMiniModelerPart->RemoveFromParent();
  fMiniModelerPart = nullptr;
  return MC_S_OK;
}
