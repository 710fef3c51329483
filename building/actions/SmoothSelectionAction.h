#pragma once
// Smooths (or sharpens) the selected hole-outline points of every level, hidden ones
// included (2140). Undo and redo exchange both the selection and the points' smoothing.

#include "building/actions/SelectionSetAction.h"
#include "building/actions/SmoothingRecorder.h"

class SmoothSelectionAction final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, uint8 on);

 private:
  SmoothSelectionAction(BuildingModeler* modeler, uint8 on) : SelectionSetAction(modeler, 54, 1), fOn(on) {}
  ~SmoothSelectionAction() override = default;
  void Perform() override;
  void AfterSwap() override { fSmoothing.SwapSmoothing(fBuilding); }

  SmoothingRecorder fSmoothing;
  uint8 fOn;
};
