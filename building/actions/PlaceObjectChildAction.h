#pragma once
// How the linked scene objects of the selected inserted objects fit their holes (2048).
// The whole building is its undo state.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/elements/PSubObject.h"

class PlaceObjectChildAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, EPlacementType type);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fRecorder.HasSnapshot() ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 38); }

 private:
  PlaceObjectChildAction(BuildingModeler* modeler, EPlacementType type);

  BuildingRecorder fRecorder;
  EPlacementType fType;
};
