#include "building/actions/SelectionSetAction.h"

SelectionSetAction::SelectionSetAction(BuildingModeler* modeler, int32 nameEntry, uint8 notify)
    : ModelerAction(modeler), fNameEntry(nameEntry) {
  fNotify = notify;
}

MCResult SelectionSetAction::Do() {
  if (fBuilding) {
    fRecorder.SaveSelection(fBuilding);
    Perform();
  }
  return ModelerAction::Do();
}

MCResult SelectionSetAction::Undo() {
  if (fBuilding) {
    fRecorder.SwapSelection(fBuilding);
    AfterSwap();
  }
  return ModelerAction::Undo();
}

MCResult SelectionSetAction::Redo() {
  if (fBuilding) {
    fRecorder.SwapSelection(fBuilding);
    AfterSwap();
  }
  return ModelerAction::Redo();
}
