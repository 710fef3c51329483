/*
 * Drags the selection in plan, letting one anchor point decide how the whole move snaps. Press
 * records the start positions, the anchor, its constraint lines and the drag plane, so it has to
 * come before the other calls. MoveAlong turns a mouse ray into an offset from the press, and
 * MoveBy applies that offset from the recorded start. Release clears the marks of the drag, and
 * Swap works on the same position records afterwards.
 */
#include "building/actions/SelectionDrag.h"

#include "building/actions/MoveAnchor.h"
#include "building/elements/PWall.h"
#include "building/modeler/PointSnapping.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPickedType.h"
#include "building/primitive/PPoint.h"
#include "host/Intersection3D.h"

void SelectionDrag::Press(BuildingPrim* building, int32 pickedType, CommonBase* element, const TVector3& press,
                          int32 cameraType) {
  fPositions.SavePosition(building);
  fCarried.SaveUnselectedRoomObjects(building);
  fPress = press;
  fReleaseCleanup = pickedType != kPickedRoofPoint;
  fAnchor = FindMoveAnchor(pickedType, element, press);
  fAnchorHadSnapMark = fAnchor && fAnchor->HasFlag(kPointSnappedFlag);
  building->SetSelectionHelper(1, kAllLevels);
  // Lines from an earlier press must not constrain this one.
  fLines.ArrayFree();
  PreparePointConstraints(fAnchor.get(), fLines);
  fPlaneNormal = SelectionDragPlaneNormal(cameraType);
}

bool SelectionDrag::MoveAlong(BuildingPrim* building, const TVector3& origin, const TVector3& direction,
                              uint8 freeMove, uint8 directionSnap) {
  TVector3 at;
  // False tells the caller that the ray gave no point and nothing was moved.
  if (!IntersectLinePlane2(origin, direction, fPlaneNormal, fPress, at)) return false;
  // The drag planes are axis planes: a drag in a front or side view must leave the axis
  // it looks along exactly where it was, whatever the rounding of the intersection.
  if (fPlaneNormal.x != 0) at.x = fPress.x;
  if (fPlaneNormal.y != 0) at.y = fPress.y;
  MoveBy(building, TVector2(at.x - fPress.x, at.y - fPress.y), freeMove, directionSnap);
  return true;
}

void SelectionDrag::MoveBy(BuildingPrim* building, const TVector2& rawDelta, uint8 freeMove, uint8 directionSnap) {
  TVector2 delta = rawDelta;
  // The offset is the full distance from the press, so each move begins at the start: offsets of 3
  // and then 5 leave the selection at 5, not 8.
  building->SetSelectionPos(fPositions.GetPositions(), kAllLevels);
  // Free movement skips the snapping unless direction snap is also held.
  if (fAnchor && (!freeMove || directionSnap)) {
    const TVector2 start = fAnchor->GetPosition();
    // The anchor is moved first as a trial so that snapping can correct it. From a start of (10,
    // 0), a raw offset of (4.8, 0) that snaps to (15, 0) becomes (5, 0) for the whole selection.
    fAnchor->SetPosition(start + delta);
    // Marks from the previous move are cleared before snapping, so they do not outlast the snap
    // that set them.
    building->ClearPointFlag(kPointSnappedFlag, kAllLevels);
    building->ClearWallFlag(kWallSnappedFlag, kAllLevels);
    SnapCommonPoint(fAnchor.get(), fLines, directionSnap, freeMove, SnapSettings(building->GetData()));
    delta = fAnchor->GetPosition() - start;
    // Put back before the common offset below, which would otherwise add to the trial move if the
    // anchor is selected.
    fAnchor->SetPosition(start);
  }
  if (!fCarried.IsEmpty()) fCarried.ResetPosition(building);
  building->SetSelectionObjPos(fPositions.GetCentres(), kAllLevels);
  // With no offset the restored start is already the result, but the check and redraw calls below
  // still run.
  if (delta.x != 0 || delta.y != 0) building->OffsetSelection(delta, kAllLevels);
  building->CheckExtendedSelection(kAllLevels);
  building->InvalidateExtendedSelection(kAllLevels);
}

void SelectionDrag::Release(BuildingPrim* building) {
  building->SetSelectionHelper(0, kAllLevels);
  if (fReleaseCleanup) {
    // The cast skips a missing anchor and anchors of other kinds, which have no wall list to go
    // through.
    if (VPoint* anchor = dynamic_cast<VPoint*>(fAnchor.get())) {
      if (!anchor->HasFlag(kWallsOrderedFlag)) anchor->OrderWalls();
      for (uint32 i = 0; i < anchor->GetWallCount(); ++i) anchor->GetWallAt(i)->ClearFlag(kWallBeingDrawnFlag);
    }
  }
  building->ClearPointFlag(kPointSnappedFlag, kAllLevels);
  building->ClearWallFlag(kWallSnappedFlag, kAllLevels);
  if (fAnchor && !fAnchorHadSnapMark) fAnchor->ClearFlag(kPointSnappedFlag);
  // Noted last, once the drag has left the carried objects in their final places.
  fCarried.NotePlaces(building);
}

void SelectionDrag::Swap(BuildingPrim* building) {
  fPositions.SwapPosition(building);
  if (!fCarried.IsEmpty()) fCarried.SwapPosition(building);
  building->InvalidateExtendedSelection(kAllLevels);
}
