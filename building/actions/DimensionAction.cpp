/*
 * Sets one dimension on the selected elements after saving the whole building for undo. The same
 * invalidation follows the change and a swap, because both alter sizes behind the cached results.
 */
#include "building/actions/DimensionAction.h"

#include <cmath>

#include "building/modeler/MenuCommandFactory.h"

void InvalidateAfterDimension(BuildingPrim* building) {
  building->InvalidateBoundingBox();
  building->GetData().fStatusValid = 0;
  building->InvalidateExtendedSelection(kAllLevels);
}

MCResult DimensionAction::Create(IShAction** out, BuildingModeler* modeler, float value, int32 kind) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new DimensionAction(modeler, value, kind);
  return MC_S_OK;
}

DimensionAction::DimensionAction(BuildingModeler* modeler, float value, int32 kind)
    : RecordedBuildingCommand(modeler), fValue(value), fKind(kind) {}

MCResult DimensionAction::Do() {
  // NaN and infinity stop here, before a snapshot is taken. Zero and negative numbers pass on to
  // SetSelectionDimension.
  fApplied = fBuilding && std::isfinite(fValue) ? 1 : 0;
  if (fApplied) {
    fRecorder.SaveBuilding(fBuilding);
    // Emptied so that a repeated Do does not start with the values of the run before.
    fOld.SetElemCount(0);
    SetSelectionDimension(fBuilding, fKind, fValue, fOld);
    InvalidateAfterDimension(fBuilding);
  }
  return ModelerAction::Do();
}

void DimensionAction::AfterSwap() { InvalidateAfterDimension(fBuilding); }

MCResult MakeSetDimensionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return DimensionAction::Create(out, modeler, args.value, args.kind);
}
