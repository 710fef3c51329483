/*
 * Empties a caller's mesh slot, releasing what it held, and answers the renderable interface
 * before falling back on the base.
 */
#include "host/sdk/TCountedRenderable.h"

#include "host/interfaces/InterfaceIds.h"

MCResult TCountedRenderable::GetFMesh(float, FacetMesh** mesh) {
  if (mesh && *mesh) (*mesh)->Release();
  if (mesh) *mesh = nullptr;
  return MC_E_NOTIMPL;
}

void* TCountedRenderable::GetInterface(const MCGUID& riid) {
  if (riid == IID_I3DShRenderable) return static_cast<I3DShRenderable*>(this);
  return TBasicUnknown::GetInterface(riid);
}
