#pragma once
// A renderable of the host's own (the working box's grid, the scene's objects in a pane
// without an extension): it holds its mesh.

#include <memory>
#include <string>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShRenderable.h"
#include "runtime/HostObject.h"
#include "runtime/RasterImage.h"

class HostRenderable final : public THostObject<I3DShRenderable> {
 public:
  static TMCCountedPtr<HostRenderable> MakeSegments();
  static TMCCountedPtr<HostRenderable> MakeFacets(FacetMesh* mesh);
  // A picture on the quad of `corners` (its top left, top right, bottom right and bottom
  // left); to anyone but the host's panes it is that quad's two facets.
  static TMCCountedPtr<HostRenderable> MakePicture(const TVector3 (&corners)[4],
                                                   std::shared_ptr<const RasterImage> picture, std::string path);

  EType GetGeometryType() override { return fType; }
  TPointMesh* GetPointMesh() override { return nullptr; }
  TSegmentMesh* GetSegmentMesh() override { return fType == kSegments ? &fSegments : nullptr; }
  MCResult GetFMesh(float lod, FacetMesh** mesh) override;
  TRenderableFlags GetRenderableFlags() override { return fFlags; }
  MCResult SetRenderableFlags(TRenderableFlags flags) override {
    fFlags = flags;
    return MC_S_OK;
  }
  MCResult GetBoundingBox(TBBox3D& box) override;
  uint32 GetUVSpaceCount() override { return 0; }

  TSegmentMesh& GetSegments() { return fSegments; }
  // The picture and its file, null for every other renderable; its quad is the facet
  // mesh's four vertices, in the order given.
  const std::shared_ptr<const RasterImage>& GetPicture() const { return fPicture; }
  const std::string& GetPicturePath() const { return fPicturePath; }

 private:
  explicit HostRenderable(EType type) : THostObject(IID_I3DShRenderable), fType(type) {}

  EType fType;
  TRenderableFlags fFlags = 0;
  TSegmentMesh fSegments;
  TMCCountedPtr<FacetMesh> fFacets;
  std::shared_ptr<const RasterImage> fPicture;
  std::string fPicturePath;
};
