#pragma once
// The menu's mirror of the selection along the axis of the working box's current grid
// plane. Undo and redo give back room orientation and wall sides as well as positions
// (SelectionFlip).

#include "building/actions/MBuildingAction.h"
#include "building/actions/PositionEdits.h"

class FlipAction final : public ModelerAction {
 public:
  static void Create(IShAction** out, BuildingModeler* modeler);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;

 private:
  explicit FlipAction(BuildingModeler* modeler);

  SelectionFlip fFlip;
};
