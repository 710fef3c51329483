#pragma once
// One offset, scale or rotation component ("POfX" to "PRoZ") of how the linked scene
// objects of the selected inserted objects sit in their holes (2048). The whole building
// is its undo state.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"

class CustomPlaceObjectChildAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, real32 value, int32 component);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fRecorder.HasSnapshot() ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 38); }

 private:
  CustomPlaceObjectChildAction(BuildingModeler* modeler, real32 value, int32 component);

  BuildingRecorder fRecorder;
  real32 fValue;
  int32 fComponent;
};
