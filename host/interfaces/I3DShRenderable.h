#pragma once
// What a pane hands the host to draw: facet, segment and point renderables.

#include "host/FacetMesh.h"
#include "host/IMCUnknown.h"
#include "host/TBBox.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"
#include "host/TTransform.h"

using TRenderableFlags = uint64;

struct I3DShRenderable : public IMCUnknown {
  enum EType : int32 { kPoints = 0, kSegments = 1, kFacets = 2 };

  virtual EType GetGeometryType() = 0;
  // The meshes stay the renderable's; null when it has none of that kind.
  virtual TPointMesh* GetPointMesh() = 0;
  virtual TSegmentMesh* GetSegmentMesh() = 0;
  // The facet mesh in a counted slot.
  virtual MCResult GetFMesh(float lod, FacetMesh** mesh) = 0;
  virtual TRenderableFlags GetRenderableFlags() = 0;
  virtual MCResult SetRenderableFlags(TRenderableFlags flags) = 0;
  virtual MCResult GetBoundingBox(TBBox3D& box) = 0;
  virtual uint32 GetUVSpaceCount() = 0;

 protected:
  ~I3DShRenderable() = default;
};

// A renderable with its placement; no transform means the building's own coordinates.
struct TRenderableAndTfm {
  TMCCountedPtr<I3DShRenderable> fRenderable;
  uint8 fHasTransform = 0;
  TTransform3D fTransform;
};

using TRenderableArray = TMCClassArray<TRenderableAndTfm>;
// The host's drawing list of a pane, made from the renderables by the display object.
using TRenderable2DArray = TMCClassArray<TRenderableAndTfm>;
