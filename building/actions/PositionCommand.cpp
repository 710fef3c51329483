/*
 * Serves undo and redo with one Swap, since exchanging record and live positions twice gives back
 * the start. Finish keeps the outcome that decides whether they swap; the notification follows
 * either way.
 */
#include "building/actions/PositionCommand.h"

PositionCommand::PositionCommand(BuildingModeler* modeler) : ModelerAction(modeler) { fNotify = 1; }

MCResult PositionCommand::Finish(bool applied) {
  fApplied = applied ? 1 : 0;
  return ModelerAction::Do();
}

void PositionCommand::Swap() {
  fRecord.SwapPosition(fBuilding.get());
  fBuilding->InvalidateExtendedSelection(kAllLevels);
}

MCResult PositionCommand::Undo() {
  if (CanUndo()) Swap();
  return ModelerAction::Undo();
}

MCResult PositionCommand::Redo() {
  if (CanUndo()) Swap();
  return ModelerAction::Redo();
}
