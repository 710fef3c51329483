#pragma once
// Root of the component model: interface query and reference counting.

#include "MCGUID.h"

struct IMCUnknown {
  // The out parameter is a counted slot: the callee releases what the slot holds,
  // stores the new interface and adds a reference to it.
  virtual MCResult QueryInterface(const MCGUID& riid, void** ppvObj) = 0;
  virtual uint32 AddRef() = 0;
  virtual uint32 Release() = 0;

 protected:
  ~IMCUnknown() = default;
};

// Fills a counted out-slot with `object` (which may be null) by the slot rule.
template <class T>
inline void FillCountedSlot(void** slot, T* object) {
  if (!slot) return;
  IMCUnknown* old = static_cast<IMCUnknown*>(*slot);
  if (object) object->AddRef();
  *slot = object;
  if (old) old->Release();
}
