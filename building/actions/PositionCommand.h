#pragma once
// Base of the typed move, scale and rotate commands: a position record that undo and
// redo swap, and the answer whether Do changed anything (a refused argument leaves no
// undo step).

#include "building/actions/MBuildingAction.h"
#include "building/actions/PositionRecorder.h"

class PositionCommand : public ModelerAction {
 public:
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fApplied; }

 protected:
  explicit PositionCommand(BuildingModeler* modeler);
  // Records the change's outcome, then the common notification.
  MCResult Finish(bool applied);

  PositionRecorder fRecord;

 private:
  void Swap();

  uint8 fApplied = 0;
};
