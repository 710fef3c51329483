/*
 * Moves the selection, or one given point, by a stored delta: Do passes the result of
 * OffsetSelectionBy to the base class's Finish.
 */
#include "building/actions/MoveAction.h"

#include "building/actions/PositionEdits.h"

// The point is held as a plain pointer, so it must still exist when Do runs.
MoveAction::MoveAction(BuildingModeler* modeler, const TVector2& delta, CommonPoint* point)
    : PositionCommand(modeler), fDelta(delta), fPoint(point) {}

void MoveAction::Create(IShAction** out, BuildingModeler* modeler, const TVector2& delta, CommonPoint* point) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new MoveAction(modeler, delta, point);
}

MCResult MoveAction::Do() { return Finish(OffsetSelectionBy(fBuilding.get(), fRecord, fDelta, fPoint)); }
