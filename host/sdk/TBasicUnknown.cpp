/*
 * Counts references and resolves interfaces for a component, alone or under an outer object. A
 * query tries the virtual GetInterface first and asks the outer only when that finds nothing. The
 * live count follows construction and destruction, not references.
 */
#include "host/sdk/TBasicUnknown.h"

#include "host/interfaces/InterfaceIds.h"

namespace {
std::atomic<int32> gLiveComponents{0};
}

TBasicUnknown::TBasicUnknown() { gLiveComponents.fetch_add(1, std::memory_order_relaxed); }

TBasicUnknown::~TBasicUnknown() { gLiveComponents.fetch_sub(1, std::memory_order_relaxed); }

int32 TBasicUnknown::GetLiveComponentCount() { return gLiveComponents.load(std::memory_order_relaxed); }

void* TBasicUnknown::GetInterface(const MCGUID& riid) {
  if (riid == IID_IMCUnknown) return static_cast<IMCUnknown*>(this);
  return nullptr;
}

MCResult TBasicUnknown::QueryInterface(const MCGUID& riid, void** ppvObj) {
  if (!ppvObj) return MC_E_INVALIDARG;
  if (void* found = GetInterface(riid)) {
    IMCUnknown* old = static_cast<IMCUnknown*>(*ppvObj);
    // The slot must come in null or holding a valid interface. Counting the new reference before
    // releasing the old one keeps this component alive when the slot held its last reference.
    AddRef();
    *ppvObj = found;
    if (old) old->Release();
    return MC_S_OK;
  }
  if (fOuter) return fOuter->QueryInterface(riid, ppvObj);
  IMCUnknown* old = static_cast<IMCUnknown*>(*ppvObj);
  *ppvObj = nullptr;
  if (old) old->Release();
  return MC_E_NOINTERFACE;
}

uint32 TBasicUnknown::AddRef() {
  if (fOuter) return fOuter->AddRef();
  return ++fRefCount;
}

uint32 TBasicUnknown::Release() {
  if (fOuter) {
    const uint32 answer = fOuter->Release();
    if (answer == kOuterReleasedInner) delete this;
    return answer;
  }
  if (fRefCount == 0) return 0;
  if (--fRefCount == 0) {
    delete this;
    return 0;
  }
  return fRefCount;
}
