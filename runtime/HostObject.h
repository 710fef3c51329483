#pragma once
// Reference counting and interface queries for the headless host's own objects.

#include "host/IMCUnknown.h"
#include "host/interfaces/InterfaceIds.h"

// A counted host object answering IMCUnknown and one interface.
template <class Interface>
class THostObject : public Interface {
 public:
  explicit THostObject(const MCGUID& iid) : fIid(iid) {}
  THostObject(const THostObject&) = delete;
  THostObject& operator=(const THostObject&) = delete;
  virtual ~THostObject() = default;

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    if (!ppvObj) return MC_E_INVALIDARG;
    if (riid == IID_IMCUnknown || riid == fIid) {
      FillCountedSlot(ppvObj, static_cast<Interface*>(this));
      return MC_S_OK;
    }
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
  MCGUID fIid;
  uint32 fRefCount = 1;
};
