#pragma once
// The base of the clipboard's edit commands (cut, copy, paste, duplicate, cut and paste):
// the whole building is their undo state, they tell the host the primitive changed, and
// they name themselves nothing. A command that changed nothing keeps no undo step.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"

class ClipboardEditAction : public ModelerAction {
 public:
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fChanged && fRecorder.HasSnapshot() ? 1 : 0; }

 protected:
  explicit ClipboardEditAction(BuildingModeler* modeler);
  ~ClipboardEditAction() override;

  BuildingRecorder fRecorder;
  // Whether Do copied or pasted anything.
  uint8 fChanged = 0;
};
