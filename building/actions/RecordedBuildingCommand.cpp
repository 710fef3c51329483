/*
 * Swaps the whole building with its snapshot for undo and redo, running AfterSwap before the
 * common notification goes out.
 */
#include "building/actions/RecordedBuildingCommand.h"

#include "building/primitive/ExceptionLog.h"

RecordedBuildingCommand::RecordedBuildingCommand(BuildingModeler* modeler) : ModelerAction(modeler) { fNotify = 1; }

MCResult RecordedBuildingCommand::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  AfterSwap();
  return ModelerAction::Undo();
}

MCResult RecordedBuildingCommand::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  AfterSwap();
  return ModelerAction::Redo();
}

void RecordedBuildingCommand::FailDo(TMCException& failure, const char* context) {
  HandleException(&failure, TMCString63(context));
  if (fRecorder.HasSnapshot()) fRecorder.SwapBuilding(fModeler, fBuilding);
  // After the swap above the snapshot holds the failed state; clearing fApplied makes CanUndo
  // refuse to bring it back.
  fApplied = 0;
}
