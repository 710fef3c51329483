/*
 * Describes a primitive with no geometry: derived classes replace the box, the levels and the
 * mesh, while parameter handling stays with TBasicDataExchanger.
 */
#include "host/sdk/TBasicPrimitive.h"

#include "host/FacetMesh.h"
#include "host/interfaces/InterfaceIds.h"

MCResult TBasicPrimitive::GetBoundingBox(TBBox3D& box) {
  box.SetEmpty();
  return MC_S_OK;
}

MCResult TBasicPrimitive::GetNbrLOD(int16& count) {
  count = 1;
  return MC_S_OK;
}

MCResult TBasicPrimitive::GetLOD(int16, float& lod) {
  // The index is ignored, as GetNbrLOD reports a single level.
  lod = 0;
  return MC_S_OK;
}

MCResult TBasicPrimitive::GetFacetMesh(uint32, FacetMesh** out) {
  if (!out) return MC_E_INVALIDARG;
  FacetMesh* mesh = new FacetMesh();
  if (!mesh) return MC_E_OUTOFMEMORY;
  // On entry the slot must hold null or a mesh the caller owns, because an old mesh is released
  // here. Creating the new one first leaves the slot untouched on the early returns.
  if (*out) (*out)->Release();
  *out = mesh;
  return MC_S_OK;
}

bool TBasicPrimitive::CanBeSplit() { return false; }

uint32 TBasicPrimitive::GetUVSpaceCount() { return 0; }

MCResult TBasicPrimitive::GetUVSpace(uint32, UVSpaceInfo*) { return MC_S_FALSE; }

bool TBasicPrimitive::AutoSwitchToModeler() { return false; }

void* TBasicPrimitive::GetInterface(const MCGUID& riid) {
  if (riid == IID_I3DExGeometricPrimitive) return static_cast<I3DExGeometricPrimitive*>(this);
  return TBasicDataExchanger::GetInterface(riid);
}
