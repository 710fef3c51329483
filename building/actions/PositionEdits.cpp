/*
 * Moves, scales, turns and mirrors the selection for the typed commands. The first three check the
 * argument, record the positions, change the building and invalidate the extended selection, in
 * that order: a refusal must leave the record untouched, and a record made after the change would
 * hold the new positions. The flip also keeps its centre, axis and wall marks, which its undo and
 * redo need.
 */
#include "building/actions/PositionEdits.h"

#include "building/actions/TransformArguments.h"
#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PCommonPoint.h"

namespace {

TVector2 SelectionCentre(BuildingPrim* building) {
  const TVector3 centre = building->GetStatus()->fSelectionBox.GetCenter();
  return TVector2(centre.x, centre.y);
}

}  // namespace

bool OffsetSelectionBy(BuildingPrim* building, PositionRecorder& record, const TVector2& delta, CommonPoint* point) {
  if (!IsUsableOffset(delta)) return false;
  // The whole selection is recorded even when only `point` moves, so the undo swap reaches `point`
  // only if it is selected.
  record.SavePosition(building);
  if (point) {
    point->SetPosition(point->GetPosition() + delta);
    point->InvalidateTessellation(1);
  } else {
    building->OffsetSelection(delta, kAllLevels);
  }
  building->InvalidateExtendedSelection(kAllLevels);
  return true;
}

bool ScaleSelectionBy(BuildingPrim* building, PositionRecorder& record, const TVector2& factors) {
  if (!IsUsableScale(factors)) return false;
  record.SavePosition(building);
  building->ScaleSelection(factors, SelectionCentre(building), kScaleAboutCentre, kAllLevels);
  building->InvalidateExtendedSelection(kAllLevels);
  return true;
}

bool RotateSelectionBy(BuildingPrim* building, PositionRecorder& record, const TVector2& rotation) {
  TVector2 unit;
  if (!NormaliseRotation(rotation, unit)) return false;
  record.SavePosition(building);
  building->RotateSelection(unit, SelectionCentre(building), kAllLevels);
  building->InvalidateExtendedSelection(kAllLevels);
  return true;
}

void SelectionFlip::Do(BuildingPrim* building, int32 gridPlane) {
  fRecord.SavePosition(building);
  TBBox3D box;
  building->GetBoundingBox(box, 0, 1);
  const TVector3 centre = box.GetCenter();
  fCentre = TVector2(centre.x, centre.y);
  fAxis = FlipAxisForGridPlane(gridPlane);
  fWalls.ArrayFree();
  fExplicitDomains.ArrayFree();
  for (uint32 l = 0; l < building->GetLevelCount(); ++l) {
    for (Wall* wall : building->GetLevel(l)->GetPlan().GetWalls()) {
      if (!wall->HasFlag(kSelectedFlag)) continue;
      fWalls.AddElem(wall);
      // Added in step with fWalls, so index i names the same wall in both arrays; Undo relies on
      // that. Hidden levels are visited here too, unlike in the position record.
      fExplicitDomains.AddElem(wall->HasFlag(kWallExplicitDomainsFlag) ? 1 : 0);
    }
  }
  building->FlipSelection(fCentre, fAxis, kAllLevels);
}

void SelectionFlip::Undo(BuildingPrim* building) {
  // The mirror has to come before the recorded positions are written, or it would move them again.
  // With the centre at x = 10, a point at 4 went to 16; this brings it back to 4, and the record
  // then sets the exact value.
  building->FlipSelection(fCentre, fAxis, kAllLevels);
  building->SetSelectionPos(fRecord.GetPositions(), kAllLevels);
  building->SetSelectionObjPos(fRecord.GetCentres(), kAllLevels);
  for (uint32 i = 0; i < fWalls.GetElemCount(); ++i) {
    if (fExplicitDomains[i])
      fWalls[i]->SetFlag(kWallExplicitDomainsFlag);
    else
      fWalls[i]->ClearFlag(kWallExplicitDomainsFlag);
  }
  building->InvalidateExtendedSelection(kAllLevels);
}

void SelectionFlip::Redo(BuildingPrim* building) {
  // Undo only reads the record and leaves fCentre and fAxis as Do set them, so the same mirror can
  // be repeated without measuring the box again.
  building->FlipSelection(fCentre, fAxis, kAllLevels);
}
