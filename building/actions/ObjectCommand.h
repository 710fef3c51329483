#pragma once
// Base of the typed move and scale of the selected inserted objects: their record, which
// undo and redo swap.

#include "building/actions/MBuildingAction.h"
#include "building/actions/ObjectPosRecorder.h"

class ObjectCommand : public ModelerAction {
 public:
  MCResult Undo() override;
  MCResult Redo() override;

 protected:
  // `recorderMode` 1 records centres, 0 outlines.
  ObjectCommand(BuildingModeler* modeler, uint8 recorderMode);

  ObjectPosRecorder fRecorder;

 private:
  void Swap();
};
