/*
 * Lets one reference count serve both base interfaces: a query picks the base to hand out, and a
 * release through either base can delete the object.
 */
#include "runtime/HostShaderComponent.h"

#include "host/interfaces/I3DExShader.h"
#include "host/interfaces/InterfaceIds.h"

MCResult HostShaderComponent::QueryInterface(const MCGUID& riid, void** ppvObj) {
  if (!ppvObj) return MC_E_INVALIDARG;
  // IMCUnknown is answered through the same base each time, so queries for it give one pointer to
  // compare.
  if (riid == IID_IMCUnknown || riid == IID_IShParameterComponent) {
    FillCountedSlot(ppvObj, static_cast<IShParameterComponent*>(this));
    return MC_S_OK;
  }
  if (riid == IID_I3DShShader) {
    FillCountedSlot(ppvObj, static_cast<I3DShShader*>(this));
    return MC_S_OK;
  }
  FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
  return MC_E_NOINTERFACE;
}

uint32 HostShaderComponent::Release() {
  if (fRefCount == 0) return 0;
  if (--fRefCount == 0) {
    delete this;
    return 0;
  }
  return fRefCount;
}

uint32 HostShaderComponent::GetImplementedOutput() {
  return kShaderOutputValue | kShaderOutputColor | kShaderOutputVector | kShaderOutputFullShading;
}
