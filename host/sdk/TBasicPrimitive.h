#pragma once
// The support library's geometric primitive: a data exchanger that also answers
// IID_I3DExGeometricPrimitive.
//
// Defaults: an empty box, one level of detail at 0, an empty mesh, not splittable, no
// shading domains (GetUVSpace answers 1), and no modeler of its own.

#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/sdk/TBasicDataExchanger.h"

class TBasicPrimitive : public TBasicDataExchanger, public I3DExGeometricPrimitive {
 public:
  MC_FORWARD_UNKNOWN(TBasicDataExchanger)

  MCResult GetBoundingBox(TBBox3D& box) override;
  MCResult GetNbrLOD(int16& count) override;
  MCResult GetLOD(int16 index, float& lod) override;
  MCResult GetFacetMesh(uint32 lod, FacetMesh** out) override;
  bool CanBeSplit() override;
  uint32 GetUVSpaceCount() override;
  MCResult GetUVSpace(uint32 index, UVSpaceInfo* info) override;
  bool AutoSwitchToModeler() override;

 protected:
  void* GetInterface(const MCGUID& riid) override;
};
