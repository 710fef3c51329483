/*
 * Makes rooms from the selection on all levels after saving the building; undo and redo swap whole
 * states, so the selection is not evaluated again.
 */
#include "building/actions/MCreateRoomAction.h"

#include "building/primitive/ExceptionLog.h"

MCResult CreateRoomAction::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new CreateRoomAction(modeler);
  return MC_S_OK;
}

CreateRoomAction::CreateRoomAction(BuildingModeler* modeler) : ModelerAction(modeler) { fNotify = 1; }

CreateRoomAction::~CreateRoomAction() = default;

MCResult CreateRoomAction::Do() {
  try {
    if (fBuilding) {
      fRecorder.SaveBuilding(fBuilding);
      // Runs after the save, so the snapshot shows the building without the new rooms. The
      // extended selection is rebuilt afterwards because it has to take account of what was just
      // made.
      fMade = fBuilding->BuildRoomFromSelection(kAllLevels) ? 1 : 0;
      fBuilding->BuildExtendedSelection();
      fBuilding->InvalidateExtendedSelection(kAllLevels);
    }
  } catch (...) {
    HandleCurrentException("CreateRoomAction::Do");
  }
  // Reached after an exception too, so an edit that stopped halfway still goes through the base's
  // notification step.
  return ModelerAction::Do();
}

MCResult CreateRoomAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult CreateRoomAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  // The same exchange as in Undo: the snapshot now holds the state that the undo replaced.
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}
