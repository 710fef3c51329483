#include "runtime/Shell3DService.h"

#include "runtime/HostPart.h"

namespace {
// The host's hierarchy module: present, with nothing the bundles ask of it yet.
class HierarchyModule final : public THostObject<IMCUnknown> {
 public:
  HierarchyModule() : THostObject(IID_IMCUnknown) {}
};
}  // namespace

Shell3DService::Shell3DService(ChangeService& changes, HostCallLog& log)
    : THostObject(IID_I3DShUtilities), fChanges(changes), fLog(log) {
  fHierarchy.Adopt(new HierarchyModule());
}

MCResult Shell3DService::NewChangeChannel(IChangeChannel** channel) {
  fLog.Record("gShell3DUtilities.NewChangeChannel");
  TMCCountedPtr<ChangeChannel> made = fChanges.NewChannel();
  FillCountedSlot(reinterpret_cast<void**>(channel), static_cast<IChangeChannel*>(made.get()));
  return MC_S_OK;
}

MCResult Shell3DService::GetModule(IMCUnknown** module, uint32 moduleId, IMFDocument*) {
  fLog.Record("gShell3DUtilities.GetModule " + PartIdText(moduleId));
  IMCUnknown* found = moduleId == kHierarchyModule ? fHierarchy.get() : nullptr;
  FillCountedSlot(reinterpret_cast<void**>(module), found);
  return found ? MC_S_OK : MC_S_FALSE;
}
