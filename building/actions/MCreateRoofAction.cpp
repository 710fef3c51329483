/*
 * Records the building, then makes the roof; undo and redo exchange the record with the live
 * building instead of running the roof code again.
 */
#include "building/actions/MCreateRoofAction.h"

#include "building/actions/MRoofForCommand.h"
#include "building/primitive/ExceptionLog.h"

MCResult CreateRoofAction::Create(IShAction** out, BuildingModeler* modeler, int32 command) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new CreateRoofAction(modeler, command);
  return MC_S_OK;
}

CreateRoofAction::CreateRoofAction(BuildingModeler* modeler, int32 command)
    : ModelerAction(modeler), fCommand(command) {
  // Makes the base notification tell the host primitive as well as the modeler.
  fNotify = 1;
}

CreateRoofAction::~CreateRoofAction() = default;

MCResult CreateRoofAction::Do() {
  try {
    if (fBuilding) {
      // The snapshot has to precede the roof, or undo would restore a building that already
      // contains it.
      fRecorder.SaveBuilding(fBuilding);
      BuildRoofForCommand(fBuilding, fCommand);
    }
  } catch (...) {
    HandleCurrentException("CreateRoofAction::Do");
  }
  return ModelerAction::Do();
}

MCResult CreateRoofAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  // The notification follows the swap so that panes and host see the restored state. A swap keeps
  // a snapshot whether or not it succeeds, so the base's own CanUndo test still finds one.
  return ModelerAction::Undo();
}

MCResult CreateRoofAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}
