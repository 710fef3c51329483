/*
 * Sets one placement type on the building for all levels and keeps a whole-building snapshot for
 * undo. Do takes the snapshot before the change; Undo and Redo run the same swap of snapshot and
 * live building, so they have to alternate.
 */
#include "building/actions/PlaceObjectChildAction.h"

#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/ExceptionLog.h"

MCResult PlaceObjectChildAction::Create(IShAction** out, BuildingModeler* modeler, EPlacementType type) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new PlaceObjectChildAction(modeler, type);
  return MC_S_OK;
}

PlaceObjectChildAction::PlaceObjectChildAction(BuildingModeler* modeler, EPlacementType type)
    : ModelerAction(modeler), fType(type) {
  fNotify = 1;
}

MCResult PlaceObjectChildAction::Do() {
  try {
    if (fBuilding) {
      fRecorder.SaveBuilding(fBuilding);
      fBuilding->SetPlacementType(fType, kAllLevels);
      fBuilding->InvalidateExtendedSelection(kAllLevels);
    }
  } catch (...) {
    // The exception ends here, so the common notification below runs whether or not the change
    // went through.
    HandleCurrentException("PlaceObjectChildAction::Do");
  }
  return ModelerAction::Do();
}

MCResult PlaceObjectChildAction::Undo() {
  // There is no snapshot when Do found no building, so the swap is refused before it can use one.
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult PlaceObjectChildAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}

MCResult MakeSetObjectPlacementTypeCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return PlaceObjectChildAction::Create(out, modeler, static_cast<EPlacementType>(args.kind));
}
