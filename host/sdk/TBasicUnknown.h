#pragma once
// The support library's unknown: reference counting, interface queries and aggregation
// under a controlling outer object, shared by every component base.
//
// Aggregation convention: while an outer object is set, AddRef and Release forward to
// it, and the component destroys itself when the outer's Release answers 0xffffffff
// (the outer is going away). Alone, the component counts for itself from 1 and is
// destroyed at 0; a Release past zero is ignored and answered with 0, since no
// exception may reach the host.

#include <atomic>

#include "host/IMCUnknown.h"
#include "host/TMCObject.h"

constexpr uint32 kOuterReleasedInner = 0xffffffffu;

class TBasicUnknown : public TMCObject, public IMCUnknown {
 public:
  TBasicUnknown();
  TBasicUnknown(const TBasicUnknown&) = delete;
  TBasicUnknown& operator=(const TBasicUnknown&) = delete;
  ~TBasicUnknown() override;

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override;
  uint32 Release() override;

  void SetControllingUnknown(IMCUnknown* outer) { fOuter = outer; }
  IMCUnknown* GetControllingUnknown() const { return fOuter; }
  uint32 GetOwnRefCount() const { return fRefCount; }

  // Components of this bundle alive right now; MCDllCanUnloadNow answers from it.
  static int32 GetLiveComponentCount();

 protected:
  // The interface pointer this component answers for `riid`, or null. Derived classes
  // add theirs and fall back on their base's answer.
  virtual void* GetInterface(const MCGUID& riid);

 private:
  IMCUnknown* fOuter = nullptr;  // not counted: the outer owns us, not the reverse
  uint32 fRefCount = 1;
};

// Lets a class that also derives from host interfaces (each with its own IMCUnknown
// base) route all of them to its TBasicUnknown.
#define MC_FORWARD_UNKNOWN(Base)                                                                  \
  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {                          \
    return Base::QueryInterface(riid, ppvObj);                                                    \
  }                                                                                               \
  uint32 AddRef() override { return Base::AddRef(); }                                             \
  uint32 Release() override { return Base::Release(); }
