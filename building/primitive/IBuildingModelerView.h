#pragma once
// The modeling room's view of one building, for a host that draws the modeler's panes
// itself: the display cache's meshes and the pick of a pane point. A building answers a
// query for it with a new view of its own, bound to it; each view keeps one display cache.

#include "building/primitive/PDimension.h"
#include "host/FacetMesh.h"
#include "host/IMCUnknown.h"
#include "host/TMCRect.h"
#include "host/TMCString.h"

// What a pick found: its EPickedType (0 nothing), the hit position and the element, named
// by its kind and its places in its level's lists.
struct I3DEditorHostPanePart;

struct PickAnswer {
  int32 fType = 0;
  TVector3 fPosition;
  TMCString255 fElement;
};

struct IBuildingModelerView : public IMCUnknown {
  // The plan overlay of `level` (lines, then points, objects after the level's own) and its
  // dimension labels valued in `units`, as the cache holds them: valid until the next
  // call or the view's release.
  virtual MCResult GetPlanOverlay(int32 level, int32 units, const TSegmentMesh** segments, const TPointMesh** points,
                                  const Quotation** labels) = 0;
  // The pick of the click at `point` in `pane` for the EPickMask `mask`: a plan pane
  // (`plan` set) after the plan overlay of `level`, a 3D pane after the 3D overlay.
  virtual MCResult Pick(int32 mask, I3DEditorHostPanePart* pane, const TMCPoint& point, int32 level, uint8 plan,
                       PickAnswer& answer) = 0;
  // The levels of the building.
  virtual int32 GetLevelCount() = 0;
  // The cache's facet mesh with its colours, into the counted slot `out`.
  virtual MCResult GetModelerMesh(uint8 flat, uint8 activeLevel, FacetMesh** out) = 0;

 protected:
  ~IBuildingModelerView() = default;
};
