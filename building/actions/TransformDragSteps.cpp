/*
 * Both steps compute from the recorded start, not from the previous move, so rounding does not
 * pile up. Successive factors of 2 and 3 therefore give 3 times the start, not 6.
 */
#include "building/actions/TransformDragSteps.h"

#include "building/actions/DragStart.h"
#include "building/primitive/PBuildingPrim.h"

namespace {

void Follow(BuildingPrim* building) {
  building->CheckExtendedSelection(kAllLevels);
  building->InvalidateExtendedSelection(kAllLevels);
}

}  // namespace

void ScaleDragStep(BuildingPrim* building, DragStart& start, const TVector2& factors,
                   const TVector2& centre, EOptionMode mode) {
  start.BackToStart(building);
  building->ScaleSelection(factors, centre, mode, kAllLevels);
  Follow(building);
}

void RotateDragStep(BuildingPrim* building, DragStart& start, const TVector2* rotation,
                    const TVector2& centre) {
  start.BackToStart(building);
  // Without a rotation the restore and refresh still run, which takes back an earlier turn.
  if (rotation) building->RotateSelection(*rotation, centre, kAllLevels);
  Follow(building);
}
