/*
 * Writes one placement value to the building's selection on every level, with the whole building
 * as the undo state. Do takes the snapshot and then makes the change; Undo and Redo both swap the
 * snapshot with the live building, so each call turns one state into the other.
 */
#include "building/actions/CustomPlaceObjectChildAction.h"

#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/ExceptionLog.h"

MCResult CustomPlaceObjectChildAction::Create(IShAction** out, BuildingModeler* modeler, real32 value,
                                              int32 component) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new CustomPlaceObjectChildAction(modeler, value, component);
  return MC_S_OK;
}

CustomPlaceObjectChildAction::CustomPlaceObjectChildAction(BuildingModeler* modeler, real32 value, int32 component)
    : ModelerAction(modeler), fValue(value), fComponent(component) {
  fNotify = 1;
}

MCResult CustomPlaceObjectChildAction::Do() {
  try {
    if (fBuilding) {
      // The save has to come first: a snapshot taken after SetPlacement would already hold the new
      // value, and undo would bring nothing back.
      fRecorder.SaveBuilding(fBuilding);
      fBuilding->SetPlacement(fValue, fComponent, kAllLevels);
      fBuilding->InvalidateExtendedSelection(kAllLevels);
    }
  } catch (...) {
    HandleCurrentException("CustomPlaceObjectChildAction::Do");
  }
  return ModelerAction::Do();
}

MCResult CustomPlaceObjectChildAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult CustomPlaceObjectChildAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}

// The component is a four-character code; a handler may hand it as the code or the kind.
MCResult MakeSetObjectPlacementCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  // A code of 0 counts as not given, so code 0 with kind 5 yields component 5, while a nonzero
  // code wins over the kind.
  const int32 component = args.code != 0 ? static_cast<int32>(args.code) : args.kind;
  return CustomPlaceObjectChildAction::Create(out, modeler, args.value, component);
}
