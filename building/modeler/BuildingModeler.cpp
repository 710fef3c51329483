/*
 * Runs the life of the modeling room, from binding it to a group and a building through showing,
 * activating and hiding it to letting everything go. Initialize must see the group before the
 * primitive. Hydrate and Activate create the windows when there are none, Dehydrate and Deactivate
 * leave them in place for the next round, and Destroy drops windows, references and listeners in a
 * set order. The remaining methods hand out shared state such as the building, the preferences and
 * the cached meshes.
 */
#include "building/modeler/BuildingModeler.h"

#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MBuildingRenderable.h"
#include "building/modeler/BuildingPropertiesClient.h"
#include "building/modeler/ModelerPositionEdits.h"
#include "building/primitive/BuildingClassIds.h"
#include "host/interfaces/I3DEditorHostPart.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShModule.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IMFDocument.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFResponder.h"
#include "host/interfaces/IMFWindow.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

// The host's move tool, made current when the room opens.
constexpr int32 kHostMoveTool = 18003;

}  // namespace

BuildingModeler::BuildingModeler() = default;

BuildingModeler::~BuildingModeler() {
  // Destroy does not touch these two channels, so their listeners are removed here; a channel that
  // outlives the modeler would otherwise call a dead object.
  if (fSelectionChannel) fSelectionChannel->RemoveListener(static_cast<IChangeListener*>(this));
  if (fUpdateChannel) fUpdateChannel->RemoveListener(static_cast<IChangeListener*>(this));
  fSelectionChannel = nullptr;
  fUpdateChannel = nullptr;
  fHostPrimitive = nullptr;
}

BuildingModeler* BuildingModeler::FromUnknown(IMCUnknown* unknown) {
  if (!unknown) return nullptr;
  void* self = nullptr;
  if (unknown->QueryInterface(CLSID_BuildingModeler, &self) != MC_S_OK || !self) return nullptr;
  auto* modeler = static_cast<BuildingModeler*>(static_cast<TBasicUnknown*>(static_cast<IMCUnknown*>(self)));
  // The query added a reference, which is given back at once. The result is therefore borrowed,
  // and the caller needs some other reference to keep the modeler alive.
  modeler->Release();
  return modeler;
}

MCResult BuildingModeler::QueryInterface(const MCGUID& riid, void** ppvObj) {
  // Position edits come from a separate helper, so this id is caught before the base class sees
  // it.
  if (riid == IID_IBuildingPositionEdits) return QueryPositionEdits(this, ppvObj);
  return TBasicModule::QueryInterface(riid, ppvObj);
}

void* BuildingModeler::GetInterface(const MCGUID& riid) {
  if (riid == IID_I3DExMiniModeler) return static_cast<I3DExMiniModeler*>(this);
  // The modeler itself, for the bundle's own code (FromUnknown).
  if (riid == CLSID_BuildingModeler) return static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(this));
  return TBasicModule::GetInterface(riid);
}

MCResult BuildingModeler::Initialize(IMCUnknown* object) {
  if (!object) return kModelerBadObject;
  TMCCountedPtr<I3DShGroup> group;
  // First of two calls: an object that answers as a group is stored and the call ends here,
  // without reaching the primitive branch.
  if (object->QueryInterface(IID_I3DShGroup, group.AsSlot()) == MC_S_OK) {
    if (!group) return kModelerBadObject;
    // A missing host module shows at binding, as the missing module interface.
    InitializeModule();
    fGroup = static_cast<IMCUnknown*>(group.get());
    return MC_S_OK;
  }
  // Second call: a primitive is refused until a group has been stored.
  if (!fGroup) return kModelerBadObject;
  TMCCountedPtr<I3DShPrimitive> primitive;
  if (object->QueryInterface(IID_I3DShPrimitive, primitive.AsSlot()) != MC_S_OK || !primitive) return kModelerBadObject;
  return Initialize2(object);
}

MCResult BuildingModeler::Hydrate() {
  if (!fWindowPart) CreateWindows();
  TMCCountedPtr<IMFWindow> window;
  // A window part that does not answer as a window cannot be shown, so this throws instead of
  // returning a code.
  if (fWindowPart->QueryInterface(IID_IMFWindow, window.AsSlot()) != MC_S_OK || !window) MC_THROW(MC_E_CANNOTCREATE);
  window->Show(1, 0);
  ShowPropertiesPanel(1);
  if (gMenuUtilities) gMenuUtilities->SetCurrentTool(kHostMoveTool, 1);
  return MC_S_OK;
}

// Hides the window but keeps fWindowPart, so the next Hydrate shows the same window again. With no
// window there is nothing to hide, and that counts as success.
MCResult BuildingModeler::Dehydrate() {
  ShowPropertiesPanel(0);
  if (!fWindowPart) return MC_S_OK;
  TMCCountedPtr<IMFWindow> window;
  if (fWindowPart->QueryInterface(IID_IMFWindow, window.AsSlot()) != MC_S_OK || !window) MC_THROW(MC_E_CANNOTCREATE);
  window->Show(0, 0);
  return MC_S_OK;
}

MCResult BuildingModeler::Activate() {
  if (!fWindowPart) CreateWindows();
  TMCCountedPtr<IMFWindow> window;
  if (fWindowPart->QueryInterface(IID_IMFWindow, window.AsSlot()) != MC_S_OK || !window) MC_THROW(MC_E_CANNOTCREATE);
  window->Show(1, 1);
  ShowPropertiesPanel(1);
  // Deactivate took the client away from the properties module, so it is registered again before
  // the panel is activated.
  if (fPropertiesClient) RegisterPropertiesClient();
  ActivatePropertiesPanel(1);
  // A room that was left inside an update run, or with redraws held, draws again.
  fInUpdate = 0;
  fHoldCount = 0;
  return MC_S_OK;
}

MCResult BuildingModeler::Deactivate() {
  ActivatePropertiesPanel(0);
  // Only the module's link is cut; fPropertiesClient stays, which is what lets Activate register
  // it again.
  if (fPropertiesModule) fPropertiesModule->SetPropertiesClient(nullptr);
  return MC_S_OK;
}

MCResult BuildingModeler::AboutToCloseMainWindow() {
  DestroyWindows();
  return MC_S_OK;
}

MCResult BuildingModeler::Destroy() {
  // Has to run while fBuilding is still set, since the building is released further down.
  if (fBuilding) ResetPointHelper();
  // The window is closed once, before the references that keep it go.
  DestroyWindows();
  fGroup = nullptr;
  fScene = nullptr;
  fDocument = nullptr;
  fResponder = nullptr;
  fSceneDocument = nullptr;
  fModule = nullptr;
  fHierarchyModule = nullptr;
  fPropertiesModule = nullptr;
  ReleaseRenderables();
  fBuilding = nullptr;
  // The modeler stops listening while the channel pointers are still held; once they are cleared
  // there is no way left to unregister. Channels that were never obtained are null and skipped.
  for (IChangeChannel* channel : {fGlobalChannel.get(), fSceneChannel.get(), fTimeChannel.get()})
    if (channel) channel->RemoveListener(static_cast<IChangeListener*>(this));
  fGlobalChannel = nullptr;
  fSceneChannel = nullptr;
  fTimeChannel = nullptr;
  fSelectionMessageObject = nullptr;
  ReleasePropertiesClient();
  fWorkingBox = nullptr;
  fSnappingLines.ArrayFree();
  // The cache is told to forget the building as well as its data, so nothing in it refers to the
  // old building after the room is gone.
  fCache.SetPrimitive(nullptr);
  fCache.ClearCacheData();
  // Counterpart of InitializeModule in Initialize, left until the other references are gone.
  DestroyModule();
  return MC_S_OK;
}

MCResult BuildingModeler::GetToolBarsInfo(TMCClassArray<TToolBarInfo>& toolbars) {
  TToolBarInfo toolbar;
  toolbar.fResourceId = kModelerToolBarId;
  toolbar.fResourceType = kToolBarResourceType;
  toolbar.fOwnerModule = kModelerOwnerId;
  toolbars.AddElem(toolbar);
  return MC_S_OK;
}

void BuildingModeler::GetBuildingPrimitive(BuildingPrim** out) {
  if (!out) return;
  // `*out` must be null or hold a counted reference on entry, because the old value is released.
  // The new reference is taken first, so a slot that already holds this building does not drop its
  // last reference in between.
  BuildingPrim* old = *out;
  if (fBuilding) fBuilding->AddRef();
  *out = fBuilding.get();
  if (old) old->Release();
}

void BuildingModeler::GetSelectionChannel(IChangeChannel** out) {
  FillCountedSlot(reinterpret_cast<void**>(out), fSelectionChannel.get());
}

ModelerPrefs* BuildingModeler::GetModelerPrefs() {
  // The buffer is read as ModelerPrefs only when its size matches exactly; otherwise callers get
  // null, and GetPrefsOrDefaults falls back to the host's defaults.
  if (!fModule || fModule->GetPrefsBufferSize() != kModelerPrefsBytes) return nullptr;
  return static_cast<ModelerPrefs*>(fModule->GetPrefsBuffer());
}

const ModelerPrefs& BuildingModeler::GetPrefsOrDefaults() {
  const ModelerPrefs* prefs = GetModelerPrefs();
  return prefs ? *prefs : HostDefaultModelerPrefs();
}

void BuildingModeler::GetCurrentFacetMesh(FacetMesh** out, uint8 shaded, uint8 currentLevelOnly) {
  // The cache is asked before `out` is checked, so the request reaches it even when the caller
  // wants no mesh back.
  FacetMesh* mesh = shaded ? fCache.GetFacetMesh(currentLevelOnly, 0) : fCache.GetFlatFacetMesh(currentLevelOnly, 0);
  if (!out) return;
  FacetMesh* old = *out;
  // Same slot rule as GetBuildingPrimitive: add the new reference, then release the old. A null
  // mesh clears the slot.
  if (mesh) mesh->AddRef();
  *out = mesh;
  if (old) old->Release();
}

// -1 stands for having no building.
int32 BuildingModeler::GetActiveLevel() const { return fBuilding ? fBuilding->GetActiveLevel() : -1; }

bool BuildingModeler::IsRoomActive() { return fModule && fModule->IsRoomActive(); }
