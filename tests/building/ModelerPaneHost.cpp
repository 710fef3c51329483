/*
 * Builds a host module whose parts can create the plug-in's pane extension in this process, and
 * finds the first window such a module has made. Callers hold the module by its interface, and the
 * concrete type stays in here.
 */
#include "building/ModelerPaneHost.h"

#include "building/primitive/BuildingClassIds.h"
#include "host/sdk/PluginHooks.h"
#include "host/sdk/TBasicUnknown.h"
#include "runtime/HostModule.h"

TMCCountedPtr<I3DShModule> MakeModelerHostModule(HostEnvironment& environment, const ResourceFile& resources,
                                                 IMFDocument* document, uint32 prefsSize) {
  PartContextPtr parts = environment.MakePartContext(&resources);
  parts->fMakeExtension = [](const std::string& name, IMCUnknown** made) -> MCResult {
    if (name != "BuildingPanePart") return MC_E_CANNOTCREATE;
    TBasicUnknown* pane = MakeCOMObject(CLSID_BuildingPanePart);
    if (!pane) return MC_E_CANNOTCREATE;
    FillCountedSlot(reinterpret_cast<void**>(made), static_cast<IMCUnknown*>(pane));
    // Released after the slot is filled, so the pane is held throughout the handover.
    pane->Release();
    return MC_S_OK;
  };
  TMCCountedPtr<HostModule> module;
  module.Adopt(new HostModule(environment.Changes(), parts, document, prefsSize));
  return TMCCountedPtr<I3DShModule>(static_cast<I3DShModule*>(module.get()));
}

HostPart* FirstWindowOf(I3DShModule* module) {
  // A null module, or one of another type, gives null; the window returned stays the module's.
  auto* host = dynamic_cast<HostModule*>(module);
  return host && !host->GetWindows().empty() ? host->GetWindows().front().get() : nullptr;
}
