/*
 * Passes the work to the SelectionFlip it owns: Do mirrors through it, and Undo and Redo go back
 * to the same object, which therefore has to live as long as the command.
 */
#include "building/actions/FlipAction.h"

#include "host/interfaces/I3DShWorkingBox.h"

FlipAction::FlipAction(BuildingModeler* modeler) : ModelerAction(modeler) { fNotify = 1; }

void FlipAction::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new FlipAction(modeler);
}

MCResult FlipAction::Do() {
  I3DShWorkingBox* box = fModeler->GetWorkingBox();
  // Without a working box the flip uses plane 0.
  fFlip.Do(fBuilding.get(), box ? box->GetCurrentPlane() : 0);
  return ModelerAction::Do();
}

MCResult FlipAction::Undo() {
  fFlip.Undo(fBuilding.get());
  return ModelerAction::Undo();
}

MCResult FlipAction::Redo() {
  fFlip.Redo(fBuilding.get());
  return ModelerAction::Redo();
}
