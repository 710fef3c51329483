#pragma once
// The room command (2037): rooms from the selected walls or points. The whole building is
// its undo state; a command that made no room is not undoable.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"

class CreateRoomAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fMade && fRecorder.HasSnapshot() ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 10); }

 private:
  explicit CreateRoomAction(BuildingModeler* modeler);
  ~CreateRoomAction() override;

  BuildingRecorder fRecorder;
  uint8 fMade = 1;
};
