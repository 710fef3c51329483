#include "runtime/HostTabPart.h"

// Answers the tab interface itself, leaves other queries to HostPart, and stores the selected tab.
void* HostTabPart::FindInterface(const MCGUID& riid) {
  if (riid == IID_IMFTabPart) return static_cast<IMFTabPart*>(this);
  return HostPart::FindInterface(riid);
}

MCResult HostTabPart::SelectTab(int32 tab) {
  if (tab < 1) return MC_E_INVALIDARG;
  fTab = tab;
  return MC_S_OK;
}
