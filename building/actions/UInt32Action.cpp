/*
 * A command that sets a dimension value on the selected walls and can be undone. Do settles
 * whether the command applies, records the building, changes it and invalidates it; AfterSwap
 * repeats that invalidation once a swap has replaced the state.
 */
#include "building/actions/UInt32Action.h"

#include "building/actions/DimensionAction.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/PWallValueVisitors.h"

MCResult UInt32Action::Create(IShAction** out, BuildingModeler* modeler, uint32 value, int32 kind) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new UInt32Action(modeler, value, kind);
  return MC_S_OK;
}

UInt32Action::UInt32Action(BuildingModeler* modeler, uint32 value, int32 kind)
    : RecordedBuildingCommand(modeler), fValue(value), fKind(kind) {}

MCResult UInt32Action::Do() {
  const bool shape = fKind == kCrenelShapeDimension;
  // The shape test guards the crenel kind alone; a building is needed for either.
  fApplied = fBuilding && (!shape || IsCrenelShape(fValue)) ? 1 : 0;
  if (fApplied) {
    // Saved before the visitor runs, or undo would bring back the changed walls.
    fRecorder.SaveBuilding(fBuilding);
    if (shape) SetWallCrenelShapeVisitor(fValue).TraverseSelection(fBuilding, kAllLevels);
    InvalidateAfterDimension(fBuilding);
  }
  return ModelerAction::Do();
}

void UInt32Action::AfterSwap() { InvalidateAfterDimension(fBuilding); }

// The value travels as the shape's option code.
MCResult MakeSetUInt32ValueCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return UInt32Action::Create(out, modeler, args.code, args.kind);
}
