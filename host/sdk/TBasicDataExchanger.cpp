/*
 * Gives a data exchanger that has no parameter record and accepts notifications without acting on
 * them.
 */
#include "host/sdk/TBasicDataExchanger.h"

#include "host/interfaces/InterfaceIds.h"

MCResult TBasicDataExchanger::Clone(IExDataExchanger** out, IMCUnknown*) {
  // A null out is tolerated. The typed null lets the compiler deduce which interface the slot
  // holds.
  if (out) FillCountedSlot(reinterpret_cast<void**>(out), static_cast<IExDataExchanger*>(nullptr));
  return MC_E_NOTIMPL;
}

// Goes with GetParamsBufferSize: a class that returns a record here has to report its size there.
void* TBasicDataExchanger::GetExtensionDataBuffer() { return nullptr; }

MCResult TBasicDataExchanger::ExtensionDataChanged() { return MC_S_OK; }

MCResult TBasicDataExchanger::InitComponent() { return MC_S_OK; }

MCResult TBasicDataExchanger::HandleEvent(int32, IMFResponder*, void*) { return MC_S_OK; }

int16 TBasicDataExchanger::GetResID() { return -1; }

int32 TBasicDataExchanger::GetParamsBufferSize() { return 0; }

void* TBasicDataExchanger::GetInterface(const MCGUID& riid) {
  if (riid == IID_IExDataExchanger) return static_cast<IExDataExchanger*>(this);
  return TBasicUnknown::GetInterface(riid);
}
