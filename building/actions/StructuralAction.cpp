/*
 * Runs a structural change under a snapshot of the whole building and puts the building back if
 * the change throws. Do passes the derived class's Change to the shared runner and keeps the
 * answer as its undoable mark. Undo and Redo both swap the snapshot with the building.
 */
#include "building/actions/StructuralAction.h"

#include "building/primitive/ExceptionLog.h"

bool RunStructuralChange(BuildingModeler* modeler, BuildingPrim* building, BuildingRecorder& recorder,
                         const char* context, void (*change)(void*), void* what) {
  try {
    recorder.SaveBuilding(building);
    change(what);
    return recorder.HasSnapshot();
  } catch (...) {
    HandleCurrentException(context);
  }
  // If taking the snapshot itself threw, there may be nothing to read back.
  if (recorder.HasSnapshot()) {
    try {
      if (modeler)
        recorder.SwapBuilding(modeler, building);
      else
        recorder.SwapBuilding(building);
    } catch (...) {
      // A failure while reading back is logged too and does not leave this function; the answer is
      // still false.
      HandleCurrentException(context);
    }
  }
  return false;
}

StructuralAction::StructuralAction(BuildingModeler* modeler) : ModelerAction(modeler) { fNotify = 1; }

StructuralAction::~StructuralAction() = default;

MCResult StructuralAction::Do() {
  if (!fBuilding) {
    fUndoable = 0;
    return ModelerAction::Do();
  }
  // The lambda captures nothing, so it converts to a plain function pointer; the command itself
  // travels as the void pointer.
  fUndoable = RunStructuralChange(fModeler, fBuilding, fRecorder, Context(),
                                  [](void* self) { static_cast<StructuralAction*>(self)->Change(); }, this)
                  ? 1
                  : 0;
  // A failed change was read back from the snapshot: the panes and the host must hear of
  // the new levels even though no undo step is kept.
  if (!fUndoable) NotifyModelerChange(fModeler, fBuilding, fNotify, fInvalidateStatus);
  return ModelerAction::Do();
}

MCResult StructuralAction::Undo() {
  // Refuses before touching the building or calling the base class.
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult StructuralAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}
