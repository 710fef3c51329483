#pragma once
// The support library's renderable: a counted component of one geometry type.
//
// Defaults: no meshes (null, and GetFMesh empties its slot with MC_E_NOTIMPL), the flags
// as last set (0 at construction), an empty bounding box, no UV spaces. Queries answer
// IID_I3DShRenderable.

#include "host/interfaces/I3DShRenderable.h"
#include "host/sdk/TBasicUnknown.h"

class TCountedRenderable : public TBasicUnknown, public I3DShRenderable {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  explicit TCountedRenderable(EType type) : fType(type) {}

  EType GetGeometryType() override { return fType; }
  TPointMesh* GetPointMesh() override { return nullptr; }
  TSegmentMesh* GetSegmentMesh() override { return nullptr; }
  MCResult GetFMesh(float lod, FacetMesh** mesh) override;
  TRenderableFlags GetRenderableFlags() override { return fFlags; }
  MCResult SetRenderableFlags(TRenderableFlags flags) override {
    fFlags = flags;
    return MC_S_OK;
  }
  MCResult GetBoundingBox(TBBox3D& box) override {
    box = TBBox3D();
    return MC_S_OK;
  }
  uint32 GetUVSpaceCount() override { return 0; }

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  EType fType;
  TRenderableFlags fFlags = 0;
};
