/*
 * Serves the host's 3D utility calls: it hands out change channels, shared modules, the document's
 * scene and newly made shader components. Results go back through the caller's pointer slots, with
 * Hand filling them for new shaders and FillCountedSlot for the rest. The calls for channels,
 * modules and scenes are also written to the host call log.
 */
#include "runtime/Shell3DService.h"

#include "host/interfaces/I3DShScene.h"
#include "runtime/ConstantColorShader.h"
#include "runtime/ConstantValueShader.h"
#include "runtime/HostPart.h"
#include "runtime/MultiChannelShader.h"

namespace {

// Hands a new component (count 1) to the caller's slot, releasing what it held.
MCResult Hand(IShParameterComponent** made, IShParameterComponent* component) {
  // Ownership has already passed to this function, so without a slot the component must be
  // released here or it would leak.
  if (!made) {
    component->Release();
    return MC_E_INVALIDARG;
  }
  // The slot must hold null or a counted component on entry; an uninitialised pointer would be
  // released as if it were one.
  if (*made) (*made)->Release();
  *made = component;
  return MC_S_OK;
}

// The host's hierarchy module: present, with nothing the bundles ask of it yet.
class HierarchyModule final : public THostObject<IMCUnknown> {
 public:
  HierarchyModule() : THostObject(IID_IMCUnknown) {}
};
}  // namespace

Shell3DService::Shell3DService(ChangeService& changes, HostCallLog& log)
    : THostObject(IID_I3DShUtilities), fChanges(changes), fLog(log) {
  // Both modules are made once, so every GetModule call for an id gives the same object.
  fHierarchy.Adopt(new HierarchyModule());
  fProperties.Adopt(new PropertiesModule(log));
}

MCResult Shell3DService::NewChangeChannel(IChangeChannel** channel) {
  fLog.Record("gShell3DUtilities.NewChangeChannel");
  TMCCountedPtr<ChangeChannel> made = fChanges.NewChannel();
  // The cast to IChangeChannel comes first because a void pointer keeps only an address, which
  // must be that of the interface the caller expects.
  FillCountedSlot(reinterpret_cast<void**>(channel), static_cast<IChangeChannel*>(made.get()));
  return MC_S_OK;
}

MCResult Shell3DService::GetModule(IMCUnknown** module, uint32 moduleId, IMFDocument*) {
  fLog.Record("gShell3DUtilities.GetModule " + PartIdText(moduleId));
  IMCUnknown* found = moduleId == kHierarchyModule    ? fHierarchy.get()
                      : moduleId == kPropertiesModule ? static_cast<IPropertiesModule*>(fProperties.get())
                                                      : nullptr;
  // An unknown id passes null here, and the call then answers MC_S_FALSE, which is not a failure
  // code.
  FillCountedSlot(reinterpret_cast<void**>(module), found);
  return found ? MC_S_OK : MC_S_FALSE;
}

MCResult Shell3DService::BuildPaneScene(I3DShScene** scene, IMCUnknown*, const TMCCountedPtrArray<I3DShShader>& shaders) {
  fLog.Record("gShell3DUtilities.BuildPaneScene with " + std::to_string(shaders.GetElemCount()) + " shaders");
  TMCCountedPtr<I3DShScene> current;
  // Without a document `current` stays null, and the result is MC_S_FALSE.
  if (fDocument) fDocument->GetScene(&current);
  FillCountedSlot(reinterpret_cast<void**>(scene), static_cast<I3DShScene*>(current.get()));
  return current ? MC_S_OK : MC_S_FALSE;
}

MCResult Shell3DService::CreateColorShader(const TMCColorRGB& color, IShParameterComponent** made) {
  // The given colour has no alpha, so it is set to 1.
  return Hand(made, (new ConstantColorShader(TMCColorRGBA{color.red, color.green, color.blue, 1}))->AsParameterComponent());
}

MCResult Shell3DService::CreateValueShader(IShParameterComponent** made, float value) {
  return Hand(made, (new ConstantValueShader(value))->AsParameterComponent());
}

MCResult Shell3DService::CreateMultiChannelShader(IShParameterComponent* color, IShParameterComponent*,
                                                  IShParameterComponent*, IShParameterComponent*,
                                                  IShParameterComponent*, float factor, IShParameterComponent* value,
                                                  IShParameterComponent*, IShParameterComponent*,
                                                  IShParameterComponent** made, IShParameterComponent*) {
  return Hand(made, (new MultiChannelShader(color, factor, value))->AsParameterComponent());
}
