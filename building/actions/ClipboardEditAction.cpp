/*
 * Undo and Redo do the same work: each swaps the live building with the snapshot, so a subclass's
 * Do must save one and set fChanged beforehand.
 */
#include "building/actions/ClipboardEditAction.h"

ClipboardEditAction::ClipboardEditAction(BuildingModeler* modeler) : ModelerAction(modeler) { fNotify = 1; }

ClipboardEditAction::~ClipboardEditAction() = default;

MCResult ClipboardEditAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult ClipboardEditAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}
