/*
 * Turns the selection by the pair kept since creation: Do passes it with the inherited record to
 * RotateSelectionBy, and the answer goes to Finish, which settles whether undo swaps.
 */
#include "building/actions/RotateAction.h"

#include "building/actions/PositionEdits.h"

RotateAction::RotateAction(BuildingModeler* modeler, const TVector2& rotation)
    : PositionCommand(modeler), fRotation(rotation) {}

void RotateAction::Create(IShAction** out, BuildingModeler* modeler, const TVector2& rotation) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new RotateAction(modeler, rotation);
}

MCResult RotateAction::Do() { return Finish(RotateSelectionBy(fBuilding.get(), fRecord, fRotation)); }
