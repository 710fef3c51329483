/*
 * Scales the selected inserted objects by a stored pair of factors in a single step, then lets the
 * base action complete the command. The menu entry point takes the factors from the vector
 * argument.
 */
#include "building/actions/ScaleObjectAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult ScaleObjectAction::Create(IShAction** out, BuildingModeler* modeler, const TVector2& factors) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new ScaleObjectAction(modeler, factors);
  return MC_S_OK;
}

MCResult MakeScaleObjectCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return ScaleObjectAction::Create(out, modeler, args.vector);
}

ScaleObjectAction::ScaleObjectAction(BuildingModeler* modeler, const TVector2& factors)
    : ObjectCommand(modeler, 0), fFactors(factors) {}

MCResult ScaleObjectAction::Do() {
  // Saved before ScaleObj runs, or the record would hold the scaled positions as the start.
  fRecorder.SavePosition(fBuilding);
  fBuilding->ScaleObj(fFactors, kAllLevels);
  fRecorder.NotePlaces(fBuilding);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  return ModelerAction::Do();
}
