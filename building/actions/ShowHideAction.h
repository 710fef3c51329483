#pragma once
// Shows or hides a kind of element on every level (the show and hide menu commands), by
// its EShowHideOption.

#include "building/actions/SelectionSetAction.h"

class ShowHideAction final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 option);

 private:
  ShowHideAction(BuildingModeler* modeler, int32 option);
  ~ShowHideAction() override = default;
  void Perform() override;
  // The meshes leave out what is hidden: they follow the swapped bits.
  void AfterSwap() override { fBuilding->InvalidateAll(kAllLevels); }

  int32 fOption;
};
