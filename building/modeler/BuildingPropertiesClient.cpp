/*
 * Supplies the host's properties panel with the building's pages, extra tabs and tool tab, reading
 * its values from the modeler. Loading runs from LoadPageData, which fetches the building and its
 * status once and passes them to one loader after another. The client listens to a channel of its
 * own between PreLoadProperties and UnLoadProperties, and a message there makes an active panel
 * reload its pages. Detach cuts the link to the modeler; after that the methods that need one fall
 * back to empty or default answers.
 */
#include "building/modeler/BuildingPropertiesClient.h"

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/ModelerIds.h"
#include "building/modeler/PanelValues.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/interfaces/IMFTabPart.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/interfaces/I3DShUtilities.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr uint32 kModuleTab = MakeFourCC("modu");
constexpr uint32 kViewModule = MakeFourCC("3Dvw");
constexpr uint32 kHierarchyModule = MakeFourCC("hier");

// Host tools that choose the tool tab.
constexpr int32 kMoveTool = 18003;
constexpr int32 kRotateTool = 18004;
constexpr int32 kScaleTool = 18005;
constexpr int32 kFirstViewTool = 18006;
constexpr int32 kLastViewTool = 18011;
constexpr int32 kFirstCameraTool = 8040;
constexpr int32 kLastCameraTool = 8042;

// Tab order differs from tool order: scale, 18005, is tab 3 and rotate, 18004, is tab 4. View and
// camera tools share tab 5, and any other tool, including 0, gets tab 1.
int32 ToolTab(int32 tool) {
  if (tool == kMoveTool) return 2;
  if (tool == kScaleTool) return 3;
  if (tool == kRotateTool) return 4;
  if ((tool >= kFirstViewTool && tool <= kLastViewTool) || (tool >= kFirstCameraTool && tool <= kLastCameraTool)) return 5;
  return 1;
}

TPropertyTab HostTab(uint32 module, int32 resource, int32 flags) {
  TPropertyTab tab;
  tab.fKind = kModuleTab;
  tab.fModule = module;
  tab.fResourceId = resource;
  tab.fFlags = flags;
  return tab;
}

}  // namespace

// The new client is made before the old one is released, so if the constructor throws, the
// caller's pointer is still good. The caller owns the reference it receives, and the slot must
// hold null or a counted client on entry.
void BuildingPropertiesClient::Create(IPropertiesModule* module, BuildingModeler* modeler, BuildingPropertiesClient** out) {
  if (!out) return;
  BuildingPropertiesClient* made = new BuildingPropertiesClient(module, modeler);
  if (*out) (*out)->Release();
  *out = made;
}

BuildingPropertiesClient::BuildingPropertiesClient(IPropertiesModule* module, BuildingModeler* modeler)
    : TBasicPropertiesClient(module), fModeler(modeler) {
  TMCCountedPtr<IChangeChannel> channel;
  // The channel is optional: without the utilities it stays null, and the client never listens.
  // The extra part below is required, and its absence ends construction with an exception.
  if (gShell3DUtilities) gShell3DUtilities->NewChangeChannel(&channel);
  fChannel = channel;
  // Must be in place before the part is created, because the part is read from a resource.
  const ResourceContext context;
  TMCCountedPtr<IMFPart> extra;
  if (gPartUtilities) gPartUtilities->CreatePartFromResource(&extra, kResourceTypeNode, kToolTabNodeId);
  if (!extra) ThrowMissingPart(__LINE__);
  fExtraPart = extra;
}

BuildingPropertiesClient::~BuildingPropertiesClient() {
  // The channel may outlive the client, so a registration still standing has to be withdrawn. The
  // cast gives the same interface pointer that was registered.
  if (fChannel && fListening) fChannel->RemoveListener(static_cast<IChangeListener*>(this));
}

// The panel may still hold the client after this, which is why the methods below test fModeler
// before using it.
void BuildingPropertiesClient::Detach() {
  ReleasePropertiesModule();
  fModeler = nullptr;
  fDomainList = nullptr;
  fDomainName = nullptr;
}

uint32 BuildingPropertiesClient::GetControllingModuleID() { return kModelerOwnerId; }

MCResult BuildingPropertiesClient::DataChanged(IChangeChannel* channel, uint32, IMCUnknown*) {
  IPropertiesModule* module = GetPropertiesModuleNoAddRef();
  if (channel == fChannel.get() && module && module->IsModuleActive()) module->ReloadPages();
  return MC_S_OK;
}

// The slot must be initialised, as whatever it holds is released when there is no modeler.
// MC_S_FALSE tells the caller that the call worked but there is no channel.
MCResult BuildingPropertiesClient::GetSelectionChannel(IChangeChannel** channel) {
  if (!channel) return MC_E_INVALIDARG;
  if (fModeler) {
    fModeler->GetSelectionChannel(channel);
  } else {
    if (*channel) (*channel)->Release();
    *channel = nullptr;
  }
  return *channel ? MC_S_OK : MC_S_FALSE;
}

MCResult BuildingPropertiesClient::GetExtraPart(IMFPart** part) {
  if (!part) return MC_E_INVALIDARG;
  FillCountedSlot(reinterpret_cast<void**>(part), fExtraPart.get());
  return MC_S_OK;
}

// Appends to the tabs already in the array and leaves those in place. Only the view tab carries a
// value from the host.
MCResult BuildingPropertiesClient::GetExtraTabs(TMCClassArray<TPropertyTab>& tabs) {
  tabs.Reserve(tabs.GetElemCount() + 3);
  TPropertyTab view = HostTab(kViewModule, 999, 80540);
  if (gShell3DUtilities) view.fHostValue = gShell3DUtilities->GetViewTabValue();
  tabs.AddElem(view);
  tabs.AddElem(HostTab(kHierarchyModule, 15005, 80536));
  tabs.AddElem(HostTab(kHierarchyModule, 15003, 146072));
  return MC_S_OK;
}

MCResult BuildingPropertiesClient::PreLoadProperties(IMFPart* split) {
  TBasicPropertiesClient::PreLoadProperties(split);
  // The flag keeps a second preload from registering the listener twice, which a single removal
  // might not undo.
  if (fChannel && !fListening) {
    fChannel->AddListener(static_cast<IChangeListener*>(this));
    fListening = true;
  }
  return MC_S_OK;
}

MCResult BuildingPropertiesClient::UnLoadProperties(IMFPart* split) {
  // Listening stops before the base class unloads, so that a late message cannot reload pages that
  // are going away.
  if (fChannel && fListening) fChannel->RemoveListener(static_cast<IChangeListener*>(this));
  fListening = false;
  return TBasicPropertiesClient::UnLoadProperties(split);
}

// The base class answers first, and its position stands when there is no modeler or no preferences
// record.
MCResult BuildingPropertiesClient::GetPreferedSplit(int32& position, uint8& stored) {
  TBasicPropertiesClient::GetPreferedSplit(position, stored);
  if (const ModelerPrefs* prefs = fModeler ? fModeler->GetModelerPrefs() : nullptr) position = prefs->fPanelSplit;
  return MC_S_OK;
}

MCResult BuildingPropertiesClient::StorePreferedSplit(int32 position) {
  if (ModelerPrefs* prefs = fModeler ? fModeler->GetModelerPrefs() : nullptr) prefs->fPanelSplit = position;
  return MC_S_OK;
}

// Fills the tool tab and then the pages in turn. An exception in one loader skips those after it,
// yet the host is still told MC_S_OK.
MCResult BuildingPropertiesClient::LoadPageData(IMFPart* panel) {
  try {
    // Held for the whole load, so the loaders below run with the resources in reach.
    const ResourceContext context;
    TBasicPropertiesClient::LoadPageData(panel);
    BuildingPrim* building = fModeler ? fModeler->GetBuildingNoAddRef() : nullptr;
    if (!building || !panel) return MC_S_OK;
    const PrimitiveStatus& status = *building->GetStatus();
    LoadToolTab(status);
    LoadStructurePage(panel, *building, status);
    LoadShadingPage(panel, *building, status);
    LoadLevelPage(panel, *building);
    LoadDefaultsPage(panel, *building);
    LoadWorkingBoxPage(panel, *building);
    LoadDomainListPage(panel, *building);
    LoadBackdropPage(panel, *building);
  } catch (...) {
    HandleCurrentException("BuildingPropertiesClient::LoadPageData");
  }
  return MC_S_OK;
}

// Selects the tab that suits the current tool and fills its fields from the box around the
// selection. Only the move and scale tabs have fields set here.
void BuildingPropertiesClient::LoadToolTab(const PrimitiveStatus& status) {
  IMFPart* tabs = PANEL_PART(fExtraPart.get(), MakeFourCC("Tabs"));
  TMCCountedPtr<IMFTabPart> tab;
  if (tabs->QueryInterface(IID_IMFTabPart, tab.AsSlot()) != MC_S_OK || !tab) ThrowMissingPart(__LINE__);
  const int32 tool = gMenuUtilities ? gMenuUtilities->GetCurrentTool() : 0;
  const int32 selected = ToolTab(tool);
  tab->SelectTab(selected);
  const TBBox3D& box = status.fSelectionBox;
  const bool empty = box.IsEmpty();
  if (selected == 2) {
    // Shows the middle of the selection: bounds of 2 and 6 give 4. An empty box has no usable
    // bounds, so 0 is shown.
    ShowReal(tabs, MakeFourCC("MovX"), empty ? 0.0f : (box.fMin.x + box.fMax.x) * 0.5f);
    ShowReal(tabs, MakeFourCC("MovY"), empty ? 0.0f : (box.fMin.y + box.fMax.y) * 0.5f);
    fExtraPart->Redraw();
  } else if (selected == 3) {
    // The three scale fields go back to 100 on each load, whatever is selected, while the size
    // fields show the real extent: bounds of 2 and 6 give 4.
    for (const uint32 id : {MakeFourCC("ScaX"), MakeFourCC("ScaY"), MakeFourCC("ScaG")}) ShowReal(tabs, id, 100.0f);
    ShowReal(tabs, MakeFourCC("SizX"), empty ? 0.0f : box.fMax.x - box.fMin.x);
    ShowReal(tabs, MakeFourCC("SizY"), empty ? 0.0f : box.fMax.y - box.fMin.y);
    fExtraPart->Redraw();
  }
  if (IPropertiesModule* module = GetPropertiesModuleNoAddRef()) module->UpdateDisplay();
}
