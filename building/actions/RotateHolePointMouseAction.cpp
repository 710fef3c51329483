/*
 * Turns objects with the mouse by following one outline point around the centre of its object's
 * selection box. PrepareMove fixes centre, start direction and angle step, so it has to run before
 * TrackMove.
 */
#include "building/actions/RotateHolePointMouseAction.h"

#include "building/elements/PSubObject.h"
#include "building/primitive/POutlinePoint.h"

RotateHolePointMouseAction::RotateHolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                       const Picking& picking)
    : HolePointMouseAction(modeler, pane, picking, 5) {}

void RotateHolePointMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                        const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new RotateHolePointMouseAction(modeler, pane, picking);
}

void RotateHolePointMouseAction::PrepareMove(OutlinePoint* point, SubObject* object) {
  fCentre = object->GetSelectionBox().GetCenter();
  // A direction from the centre, not a position: a point at (5, 2) with the centre at (3, 2) gives
  // (2, 0).
  fReference = point->GetPosition() - fCentre;
  fAngleStep = fBuilding->GetData().fAngleStep;
}

void RotateHolePointMouseAction::TrackMove(const TVector3& drag, uint8, uint8 freeMove, uint8) {
  TVector2 turn;
  // A point on the centre gives no direction: the points stay at their start.
  if (!TurnBetween(fReference, fFrame.Coordinates(drag) - fCentre, turn)) return;
  // The turn is measured from the start direction on each call, so snapping does not add up
  // rounding over the drag; a nonzero freeMove keeps the exact angle.
  if (!freeMove) SnapTurn(turn, fAngleStep);
  fBuilding->RotateObj(turn, kAllLevels);
}
