#pragma once
// Base of the commands whose undo state is the whole building: a snapshot taken by Do,
// exchanged with the live building by Undo and Redo. A command that refused its arguments
// or could not take its snapshot leaves no undo step.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"

class RecordedBuildingCommand : public ModelerAction {
 public:
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fApplied && fRecorder.HasSnapshot() ? 1 : 0; }

 protected:
  explicit RecordedBuildingCommand(BuildingModeler* modeler);
  // Runs after each swap.
  virtual void AfterSwap() {}
  // Takes the snapshot and makes the change. A change that throws TMCException is logged
  // under `context` and the building is put back as the snapshot holds it; then, as when
  // no snapshot could be taken (nothing is changed then), no undo step is left. Answers
  // whether the change was made.
  template <typename F>
  bool RecordAndChange(const char* context, F&& change) {
    try {
      if (fRecorder.SaveBuilding(fBuilding) != MC_S_OK) {
        fApplied = 0;
        return false;
      }
      change();
      return true;
    } catch (TMCException& failure) {
      FailDo(failure, context);
      return false;
    }
  }
  void FailDo(TMCException& failure, const char* context);

  BuildingRecorder fRecorder;
  uint8 fApplied = 1;
};
