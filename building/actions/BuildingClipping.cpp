/*
 * Wraps clipboard data as a reference-counted clipping for the host. Create builds it from the
 * caller's lists, and GetInterface hands out either the host's interface or the object itself.
 */
#include "building/actions/BuildingClipping.h"

#include "building/primitive/BuildingClassIds.h"
#include "host/interfaces/InterfaceIds.h"

BuildingClipping::BuildingClipping(const ClipboardData& data) {
  fData.fLevels = data.fLevels;
  fData.fWallObjects = data.fWallObjects;
  fData.fRoomObjects = data.fRoomObjects;
  for (int32 list = 0; list < 4; ++list) fData.fProfilePoints[list] = data.fProfilePoints[list];
}

MCResult BuildingClipping::Create(BuildingClipping** out, const ClipboardData& data) {
  if (!out) return MC_E_INVALIDARG;
  BuildingClipping* clipping = new BuildingClipping(data);
  if (!clipping) return MC_E_OUTOFMEMORY;
  // The caller's pointer must be null or own a reference: the old clipping is released only after
  // the new one is in place.
  BuildingClipping* old = *out;
  *out = clipping;
  if (old) old->Release();
  return MC_S_OK;
}

void* BuildingClipping::GetInterface(const MCGUID& riid) {
  if (riid == IID_IMFClipping) return static_cast<IMFClipping*>(this);
  if (riid == CLSID_BuildingClip) return this;
  return TBasicUnknown::GetInterface(riid);
}
