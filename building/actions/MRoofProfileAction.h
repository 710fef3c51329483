#pragma once
// The roof-profile command (2033): a profile preset for the selected roofs.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/elements/PRoof.h"

// The whole building is its undo state; it is not undoable when the snapshot could not be
// taken or the change failed.
class RoofProfileAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, ERoofProfileID profile, uint8 top,
                         uint8 inside);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fUndoable; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 18); }

 private:
  RoofProfileAction(BuildingModeler* modeler, ERoofProfileID profile, uint8 top, uint8 inside);
  ~RoofProfileAction() override;

  BuildingRecorder fRecorder;
  ERoofProfileID fProfile;
  uint8 fTop;
  uint8 fInside;
  uint8 fUndoable = 1;
};
