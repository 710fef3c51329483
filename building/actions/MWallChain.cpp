/*
 * Advances, ends or drops the open wall chain by keeping four things in step: the draw flags on
 * the point and wall, the building's chain-end pointer, the chain's own fields and the snapping
 * lines. In the checked paths an outgoing element loses its flag before its consistency check
 * runs.
 */
#include "building/actions/MWallChain.h"

#include "building/elements/PWall.h"
#include "building/modeler/PointSnapping.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

// Tells the point's building which point ends the open chain (null: none), so that no
// record holds it.
void MarkChainEnd(VPoint* point, VPoint* end) {
  Level* level = point ? point->GetLevel() : nullptr;
  if (BuildingPrim* building = level ? level->GetBuilding() : nullptr) building->SetWallChainEnd(end);
}

}  // namespace

uint8 WallChain::SetPointHelper(VPoint* point, bool checked) {
  if (point) point->SetFlag(kDrawHelperFlag);
  uint8 changed = 0;
  // The counted copy keeps the old point alive through its check and the reassignment of
  // fPointHelper below.
  const TMCCountedPtr<VPoint> previous = fPointHelper;
  // Passing the current point again must not clear the flag just set on it.
  if (previous && previous.get() != point) {
    previous->ClearFlag(kDrawHelperFlag);
    if (checked) changed = previous->CheckConsistency(1);
  }
  // The old end is cleared before the new one is set; in the reverse order, two points of one
  // building would leave it with no chain end.
  MarkChainEnd(previous, nullptr);
  MarkChainEnd(point, point);
  fPointHelper = point;
  fSnappingLines.SetElemCount(0);
  PreparePointConstraints(point, fSnappingLines);
  return changed;
}

void WallChain::SetDrawnWall(Wall* wall, bool checked) {
  if (wall) wall->SetFlag(kWallBeingDrawnFlag);
  const TMCCountedPtr<Wall> previous = fDrawnWall;
  if (previous && previous.get() != wall) {
    previous->ClearFlag(kWallBeingDrawnFlag);
    if (checked) previous->CheckConsistency(true);
  }
  fDrawnWall = wall;
}

void WallChain::End() {
  if (const TMCCountedPtr<VPoint> helper = fPointHelper) {
    MarkChainEnd(helper, nullptr);
    // The field is emptied before the check, which can merge the point, so the chain no longer
    // refers to it by then.
    fPointHelper = nullptr;
    helper->ClearFlag(kDrawHelperFlag);
    helper->CheckConsistency(1);
  }
  fSnappingLines.SetElemCount(0);
  if (const TMCCountedPtr<Wall> wall = fDrawnWall) {
    fDrawnWall = nullptr;
    wall->ClearFlag(kWallBeingDrawnFlag);
    wall->CheckConsistency(true);
  }
}

void WallChain::Drop() {
  MarkChainEnd(fPointHelper, nullptr);
  if (fPointHelper) fPointHelper->ClearFlag(kDrawHelperFlag);
  fPointHelper = nullptr;
  fSnappingLines.SetElemCount(0);
  if (fDrawnWall) fDrawnWall->ClearFlag(kWallBeingDrawnFlag);
  fDrawnWall = nullptr;
}
