/*
 * Gives undo and redo one shared step, the swap of the record with the present positions; a
 * derived Do must fill fRecorder first.
 */
#include "building/actions/ObjectCommand.h"

ObjectCommand::ObjectCommand(BuildingModeler* modeler, uint8 recorderMode)
    : ModelerAction(modeler), fRecorder(recorderMode) {
  fNotify = 1;
}

void ObjectCommand::Swap() {
  fRecorder.SwapPosition(fBuilding);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
}

MCResult ObjectCommand::Undo() {
  Swap();
  return ModelerAction::Undo();
}

MCResult ObjectCommand::Redo() {
  Swap();
  return ModelerAction::Redo();
}
