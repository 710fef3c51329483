/*
 * Scales the selection by a stored pair of factors in one command: the scaling helper works with
 * the position record, and Finish receives its result.
 */
#include "building/actions/ScaleAction.h"

#include "building/actions/PositionEdits.h"

ScaleAction::ScaleAction(BuildingModeler* modeler, const TVector2& factors)
    : PositionCommand(modeler), fFactors(factors) {}

void ScaleAction::Create(IShAction** out, BuildingModeler* modeler, const TVector2& factors) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new ScaleAction(modeler, factors);
}

MCResult ScaleAction::Do() { return Finish(ScaleSelectionBy(fBuilding.get(), fRecord, fFactors)); }
