/*
 * Builds counted renderables that hold either line segments or facets, and answers queries for
 * their mesh and bounds. A picture is a facet renderable too: its factory makes a two-triangle
 * quad, passes it to the facet factory and then attaches the image and its path.
 */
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

TMCCountedPtr<HostRenderable> HostRenderable::MakePicture(const TVector3 (&corners)[4],
                                                          std::shared_ptr<const RasterImage> picture, std::string path) {
  TMCCountedPtr<FacetMesh> quad = FacetMesh::Create();
  const TVector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The quad is taken as flat: all four vertices share this one normal, from the two edges that
  // leave corner 0.
  TVector3 normal = CrossProduct(corners[1] - corners[0], corners[3] - corners[0]);
  normal.Normalize();
  for (int i = 0; i < 4; ++i) {
    quad->fVertices.AddElem(corners[i]);
    quad->fNormals.AddElem(normal);
    quad->fUV.AddElem(uv[i]);
  }
  quad->fFacets.AddElem({0, 1, 2});
  quad->fFacets.AddElem({0, 2, 3});
  TMCCountedPtr<HostRenderable> made = MakeFacets(quad.get());
  made->fPicture = std::move(picture);
  made->fPicturePath = std::move(path);
  return made;
}

MCResult HostRenderable::GetFMesh(float, FacetMesh** mesh) {
  if (!mesh) return MC_E_INVALIDARG;
  FacetMesh* old = *mesh;
  // The new reference is taken before the old one is released, so a slot that already holds this
  // mesh cannot drop its last reference. The slot must hold null or a counted mesh on entry.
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
