// The four entry points every bundle exports, and the class factory behind
// MCDllGetClassObject. No exception crosses them.

#include "host/interfaces/IMCClassFactory.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"
#include "host/sdk/PluginHooks.h"
#include "host/sdk/TBasicUnknown.h"

#define MC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class ClassFactory final : public TMCCountedObject, public IMCClassFactory {
 public:
  explicit ClassFactory(const MCGUID& classId) : fClassId(classId) {}

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    if (!ppvObj) return MC_E_INVALIDARG;
    if (riid == IID_IMCUnknown || riid == IID_IMCClassFactory) {
      FillCountedSlot(ppvObj, static_cast<IMCClassFactory*>(this));
      return MC_S_OK;
    }
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return TMCCountedObject::AddRef(); }
  uint32 Release() override { return TMCCountedObject::Release(); }

  MCResult CreateInstance(IMCUnknown* outer, const MCGUID& riid, void** object) override {
    if (!object) return MC_E_INVALIDARG;
    TBasicUnknown* component = nullptr;
    try {
      component = MakeCOMObject(fClassId);
    } catch (const TMCException& e) {
      return e.GetCode() != MC_S_OK ? e.GetCode() : MC_E_CANNOTCREATE;
    } catch (...) {
      return MC_E_CANNOTCREATE;
    }
    if (!component) return MC_E_CLASSNOTAVAILABLE;
    component->SetControllingUnknown(outer);
    const MCResult result = component->QueryInterface(riid, object);
    if (result != MC_S_OK) {
      // Nothing was handed out: the component goes away whatever its outer does.
      component->SetControllingUnknown(nullptr);
    }
    // Drops the creation reference; aggregated, this balances the query's forwarded
    // AddRef and the component lives on until its outer releases it.
    component->Release();
    return result;
  }

 private:
  MCGUID fClassId;
};

}  // namespace

MC_EXPORT MCResult MCDllInit(IMCUnknown* root) {
  try {
    MCAcquireHostServices(root);
    Extension3DInit(root);
    return MC_S_OK;
  } catch (...) {
    return MC_E_FAIL;
  }
}

MC_EXPORT MCResult MCDllGetClassObject(const MCGUID& classId, const MCGUID& riid, void** factory) {
  if (!factory) return MC_E_INVALIDARG;
  ClassFactory* made = new ClassFactory(classId);
  if (!made) return MC_E_OUTOFMEMORY;
  const MCResult result = made->QueryInterface(riid, factory);
  made->Release();
  return result;
}

MC_EXPORT MCResult MCDllCanUnloadNow() { return TBasicUnknown::GetLiveComponentCount() == 0 ? 0 : 1; }

MC_EXPORT void MCDllCleanUp() {
  try {
    Extension3DCleanup();
  } catch (...) {
  }
  MCReleaseHostServices();
}
