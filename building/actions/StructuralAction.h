#pragma once
// The base of the commands that change the building's structure (split, merge, delete,
// delete a level, replace walls): the whole building is their undo state, a snapshot
// taken as Do starts. A change that throws is logged under the command's context and the
// building is read back from the snapshot: no half-done change stays behind, and the
// command is not kept for undo. Undo and redo are the snapshot's swap.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"

class StructuralAction : public ModelerAction {
 public:
  MCResult Do() final;
  MCResult Undo() final;
  MCResult Redo() final;
  uint8 CanUndo() override { return fUndoable && fRecorder.HasSnapshot() ? 1 : 0; }

 protected:
  explicit StructuralAction(BuildingModeler* modeler);
  ~StructuralAction() override;

  // The command's change of the building, after the snapshot.
  virtual void Change() = 0;
  // The context under which a failure of the change is logged.
  virtual const char* Context() const = 0;

  BuildingRecorder fRecorder;

 private:
  uint8 fUndoable = 1;
};

// Takes the snapshot into `recorder` and runs `change` on `building`. An exception is
// logged under `context` and the building read back from the snapshot (through the
// modeler's swap when there is a modeler). Answers whether the command may be undone: a
// snapshot was taken and the change went through.
bool RunStructuralChange(BuildingModeler* modeler, BuildingPrim* building, BuildingRecorder& recorder,
                         const char* context, void (*change)(void*), void* what);
