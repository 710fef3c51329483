#pragma once
// A view of one building for a host that draws the modeler's panes: the display cache bound
// to the building, as the modeler owns one.

#include "building/primitive/IBuildingModelerView.h"
#include "building/primitive/PBuildingCache.h"
#include "host/sdk/TBasicUnknown.h"

class BuildingModelerView : public TBasicUnknown, public IBuildingModelerView {
 public:
  // A new view of `building` into the slot `out` (its old content released).
  static MCResult Create(BuildingPrim* building, void** out);

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult GetPlanOverlay(int32 level, int32 units, const TSegmentMesh** segments, const TPointMesh** points,
                          const Quotation** labels) override;
  MCResult Pick(int32 mask, I3DEditorHostPanePart* pane, const TMCPoint& point, int32 level, uint8 plan,
                PickAnswer& answer) override;
  int32 GetLevelCount() override;
  MCResult GetModelerMesh(uint8 flat, uint8 activeLevel, FacetMesh** out) override;

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  explicit BuildingModelerView(BuildingPrim* building) { fCache.SetPrimitive(building); }

  BuildingCache fCache;
  // The plan overlay is filled for one level and unit at a time.
  bool fPlanFilled = false;
  int32 fPlanLevel = 0;
};

// Names a picked element by its kind and its places in its level's lists, for example
// "wall 2 of level 0" or "hole point 1 of wall object 0 of wall 3 of level 1".
void DescribePickedElement(BuildingPrim& building, CommonBase* element, int32 type, TMCString& text);
