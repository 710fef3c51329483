// The host's module object of the pane benchmark's modeler, apart from the modeler's own
// declarations (the host and the plug-in each name the preferences record's size).

#include "building/primitive/BuildingClassIds.h"
#include "host/sdk/PluginHooks.h"
#include "host/sdk/TBasicUnknown.h"
#include "runtime/HostEnvironment.h"
#include "runtime/HostModule.h"

TMCCountedPtr<I3DShModule> MakePaneBenchModule(HostEnvironment& environment, const ResourceFile& resources,
                                               IMFDocument* document) {
  PartContextPtr parts = environment.MakePartContext(&resources);
  parts->fMakeExtension = [](const std::string& name, IMCUnknown** made) -> MCResult {
    TBasicUnknown* pane = name == "BuildingPanePart" ? MakeCOMObject(CLSID_BuildingPanePart) : nullptr;
    if (!pane) return MC_E_CANNOTCREATE;
    FillCountedSlot(reinterpret_cast<void**>(made), static_cast<IMCUnknown*>(pane));
    pane->Release();
    return MC_S_OK;
  };
  TMCCountedPtr<HostModule> module;
  module.Adopt(new HostModule(environment.Changes(), parts, document, kModelerPrefsSize));
  return TMCCountedPtr<I3DShModule>(static_cast<I3DShModule*>(module.get()));
}

HostPart* FirstWindowOfPaneBenchModule(I3DShModule* module) {
  auto* host = dynamic_cast<HostModule*>(module);
  return host && !host->GetWindows().empty() ? host->GetWindows().front().get() : nullptr;
}
