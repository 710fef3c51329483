#pragma once
// A renderable of the host's own (the working box's grid, the scene's objects in a pane
// without an extension): it holds its mesh.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShRenderable.h"
#include "runtime/HostObject.h"

class HostRenderable final : public THostObject<I3DShRenderable> {
 public:
  static TMCCountedPtr<HostRenderable> MakeSegments();
  static TMCCountedPtr<HostRenderable> MakeFacets(FacetMesh* mesh);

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

 private:
  explicit HostRenderable(EType type) : THostObject(IID_I3DShRenderable), fType(type) {}

  EType fType;
  TRenderableFlags fFlags = 0;
  TSegmentMesh fSegments;
  TMCCountedPtr<FacetMesh> fFacets;
};
