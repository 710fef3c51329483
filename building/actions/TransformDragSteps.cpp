#include "building/actions/TransformDragSteps.h"

#include "building/actions/PositionRecorder.h"
#include "building/primitive/PBuildingPrim.h"

namespace {

void BackToStart(BuildingPrim* building, const PositionRecorder& start) {
  building->SetSelectionPos(start.GetPositions(), kAllLevels);
  building->SetSelectionObjPos(start.GetCentres(), kAllLevels);
}

void Follow(BuildingPrim* building) {
  building->CheckExtendedSelection(kAllLevels);
  building->InvalidateExtendedSelection(kAllLevels);
}

}  // namespace

void ScaleDragStep(BuildingPrim* building, const PositionRecorder& start, const TVector2& factors,
                   const TVector2& centre, EOptionMode mode) {
  BackToStart(building, start);
  building->ScaleSelection(factors, centre, mode, kAllLevels);
  Follow(building);
}

void RotateDragStep(BuildingPrim* building, const PositionRecorder& start, const TVector2* rotation,
                    const TVector2& centre) {
  BackToStart(building, start);
  if (rotation) building->RotateSelection(*rotation, centre, kAllLevels);
  Follow(building);
}
