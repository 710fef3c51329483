#include "runtime/HostRenderable.h"

TMCCountedPtr<HostRenderable> HostRenderable::MakeSegments() {
  TMCCountedPtr<HostRenderable> made;
  made.Adopt(new HostRenderable(kSegments));
  return made;
}

TMCCountedPtr<HostRenderable> HostRenderable::MakeFacets(FacetMesh* mesh) {
  TMCCountedPtr<HostRenderable> made;
  made.Adopt(new HostRenderable(kFacets));
  made->fFacets = mesh;
  return made;
}

MCResult HostRenderable::GetFMesh(float, FacetMesh** mesh) {
  if (!mesh) return MC_E_INVALIDARG;
  FacetMesh* old = *mesh;
  if (fFacets) fFacets->AddRef();
  *mesh = fFacets.get();
  if (old) old->Release();
  return fFacets ? MC_S_OK : MC_E_NOTIMPL;
}

MCResult HostRenderable::GetBoundingBox(TBBox3D& box) {
  box = TBBox3D();
  for (uint32 i = 0; i < fSegments.fVertices.GetElemCount(); ++i) box.AddPoint(fSegments.fVertices[i]);
  if (fFacets)
    for (uint32 i = 0; i < fFacets->GetVertexCount(); ++i) box.AddPoint(fFacets->fVertices[i]);
  return MC_S_OK;
}
