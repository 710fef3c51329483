#pragma once
// The host's geometric primitive extension: a box, levels of detail, a facet mesh and the
// shading domains (UV spaces) whose ids the mesh's triangles carry.

#include "host/IMCUnknown.h"
#include "host/TBBox.h"
#include "host/TMCString.h"

class FacetMesh;

// One shading domain of a primitive.
struct UVSpaceInfo {
  int32 fId = 0;
  uint8 fFlag1 = 0;
  uint8 fFlag2 = 0;
  TMCString31 fName;
};

struct I3DExGeometricPrimitive : public IMCUnknown {
  virtual MCResult GetBoundingBox(TBBox3D& box) = 0;
  virtual MCResult GetNbrLOD(int16& count) = 0;
  virtual MCResult GetLOD(int16 index, float& lod) = 0;
  // A new mesh in the counted slot `out`.
  virtual MCResult GetFacetMesh(uint32 lod, FacetMesh** out) = 0;
  virtual bool CanBeSplit() = 0;
  virtual uint32 GetUVSpaceCount() = 0;
  // 1 for an index at or beyond the count, `info` untouched.
  virtual MCResult GetUVSpace(uint32 index, UVSpaceInfo* info) = 0;
  // True: the host opens the component's own modeler when the user edits it.
  virtual bool AutoSwitchToModeler() = 0;

 protected:
  ~I3DExGeometricPrimitive() = default;
};
