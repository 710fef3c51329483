#pragma once
// Reference counting and queries for host objects that answer several interfaces: a
// derived class answers its interfaces from FindInterface and forwards the IMCUnknown
// operations of all its bases with HOST_UNKNOWN_FORWARD.

#include "host/IMCUnknown.h"
#include "host/interfaces/InterfaceIds.h"

class HostUnknown {
 public:
  HostUnknown() = default;
  HostUnknown(const HostUnknown&) = delete;
  HostUnknown& operator=(const HostUnknown&) = delete;
  virtual ~HostUnknown() = default;

 protected:
  // The interface for `riid`, or null; IID_IMCUnknown included.
  virtual void* FindInterface(const MCGUID& riid) = 0;

  MCResult QueryHost(const MCGUID& riid, void** slot) {
    if (!slot) return MC_E_INVALIDARG;
    void* found = FindInterface(riid);
    IMCUnknown* old = static_cast<IMCUnknown*>(*slot);
    if (found) ++fRefCount;
    *slot = found;
    if (old) old->Release();
    return found ? MC_S_OK : MC_E_NOINTERFACE;
  }
  uint32 AddRefHost() { return ++fRefCount; }
  uint32 ReleaseHost() {
    if (fRefCount == 0) return 0;
    if (--fRefCount == 0) {
      delete this;
      return 0;
    }
    return fRefCount;
  }

 private:
  uint32 fRefCount = 1;
};

#define HOST_UNKNOWN_FORWARD                                                                                   \
  MCResult QueryInterface(const MCGUID& riid, void** slot) override { return QueryHost(riid, slot); }         \
  uint32 AddRef() override { return AddRefHost(); }                                                            \
  uint32 Release() override { return ReleaseHost(); }
