#pragma once
// The roof command of the menu (2038 to 2046 and 2077): a roof of the command's shape made
// the only selection.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"

// The command; the whole building is its undo state. It stays undoable when no roof was
// made (the undo then changes nothing), unless the snapshot could not be taken.
class CreateRoofAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 command);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fUndo && fRecorder.HasSnapshot() ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 18); }

 private:
  CreateRoofAction(BuildingModeler* modeler, int32 command);
  ~CreateRoofAction() override;

  BuildingRecorder fRecorder;
  uint8 fUndo = 1;
  int32 fCommand;
};
