/*
 * Builds one set of services that the bundles share and, for each bundle, a root object that maps
 * interface ids to them. Construction follows the order in which the header declares the members,
 * so the log and the change service exist before the services that take them. MakeRoot adds the
 * two pieces that belong to one bundle, its resource service and a part service bound to its
 * resource file. A query for one of the listed services is passed on to that service, which fills
 * the slot itself.
 */
#include "runtime/HostEnvironment.h"

#include <cstdlib>

#include "runtime/BundlePartService.h"

// The first variable that is set and not empty wins: with XDG_DATA_HOME=/data the answer is
// /data/plughost, whatever HOME holds. This only builds the text and creates no folder.
std::string DefaultHostDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/plughost";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/plughost";
  return "/tmp/plughost";
}

namespace {

template <class Service, class... Args>
TMCCountedPtr<Service> Make(Args&&... args) {
  TMCCountedPtr<Service> made;
  made.Adopt(new Service(std::forward<Args>(args)...));
  return made;
}

// Answers each service interface with the environment's service.
class HostRoot final : public IMCUnknown {
 public:
  // `services` and `ids` run in parallel, and `count` must not exceed kMaxServices; MakeRoot
  // passes 12 of the 16.
  HostRoot(ResourceService* resources, IMCUnknown* const* services, const MCGUID* ids, int count)
      : fResources(resources) {
    for (int i = 0; i < count; ++i) {
      fIds[i] = ids[i];
      // The counted hold keeps the bundle's own part service alive once MakeRoot's local pointer
      // is gone.
      fServices[i] = TMCCountedPtr<IMCUnknown>(services[i]);
    }
    fCount = count;
  }
  virtual ~HostRoot() = default;

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    if (!ppvObj) return MC_E_INVALIDARG;
    if (riid == IID_IMCUnknown) {
      FillCountedSlot(ppvObj, static_cast<IMCUnknown*>(this));
      return MC_S_OK;
    }
    // Without resources this query falls through to the loop, matches no id there and ends as
    // MC_E_NOINTERFACE.
    if (riid == IID_IShResourceUtilities && fResources) {
      FillCountedSlot(ppvObj, static_cast<IShResourceUtilities*>(fResources.get()));
      return MC_S_OK;
    }
    for (int i = 0; i < fCount; ++i)
      if (riid == fIds[i]) return fServices[i]->QueryInterface(riid, ppvObj);
    // Clears the slot on failure, so the caller is not left with a stale pointer.
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return ++fRefCount; }
  uint32 Release() override {
    if (fRefCount == 0) return 0;
    if (--fRefCount == 0) {
      delete this;
      return 0;
    }
    return fRefCount;
  }

 private:
  static constexpr int kMaxServices = 16;
  TMCCountedPtr<ResourceService> fResources;
  MCGUID fIds[kMaxServices];
  TMCCountedPtr<IMCUnknown> fServices[kMaxServices];
  int fCount = 0;
  uint32 fRefCount = 1;
};

}  // namespace

HostEnvironment::HostEnvironment(std::string dataFolder)
    : fDataFolder(std::move(dataFolder)),
      fMemory(Make<MemoryService>()),
      fShell(Make<ShellService>(fDataFolder)),
      fFiles(Make<FileService>(fDataFolder)),
      fParts(Make<PartService>()),
      fChanges(Make<ChangeService>(fLog)),
      fShell3D(Make<Shell3DService>(*fChanges, fLog)),
      fActions(Make<ActionService>(fLog)),
      fMenus(Make<MenuService>(fLog)),
      fFileFormats(Make<FileFormatService>()),
      fComponents(Make<ComponentService>()),
      fClipboard(Make<ClipboardService>(fLog)),
      fDragAndDrop(Make<DragAndDropService>(fLog)) {
  fShell->SetLog(&fLog);
  fMemory->SetLog(fLog.GetLink());
  fFiles->SetLog(fLog.GetLink());
  fFileFormats->SetLog(fLog.GetLink());
}

PartContextPtr HostEnvironment::MakePartContext(const ResourceFile* resources) {
  PartContextPtr context = std::make_shared<PartContext>(fLog, fDialogAnswers);
  context->fResources = resources;
  context->fFileFormats = fFileFormats.get();
  return context;
}

IMCUnknown* HostEnvironment::MakeRoot(ResourceService* resources) {
  if (resources) resources->SetLog(fLog.GetLink());
  // Parts come from the calling bundle's own resource file.
  TMCCountedPtr<BundlePartService> parts =
      Make<BundlePartService>(*fParts, MakePartContext(resources ? &resources->GetFile() : nullptr));
  // Pairs by position with `ids` below: the third service answers the third id, so a new service
  // needs an entry at the same place in both lists.
  IMCUnknown* const services[] = {fMemory.get(),  fShell.get(),     fFiles.get(),       parts.get(),
                                  fShell3D.get(), fActions.get(),   fMenus.get(),       fChanges.get(),
                                  fFileFormats.get(), fComponents.get(), fClipboard.get(), fDragAndDrop.get()};
  const MCGUID ids[] = {IID_IMCMemoryService,    IID_IShUtilities,        IID_IShFileUtilities,
                        IID_IMFPartUtilities,    IID_I3DShUtilities,      IID_IShActionManager,
                        IID_IShMenuUtilities,    IID_IShChangeManager,    IID_IShFileFormatUtilities,
                        IID_IShComponentUtilities, IID_IShClipboardUtilities, IID_IShDragAndDropUtilities};
  return new HostRoot(resources, services, ids, static_cast<int>(sizeof(ids) / sizeof(ids[0])));
}
