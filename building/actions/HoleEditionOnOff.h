#pragma once
// Switches the hole-edition mode (2139): with the mode on, the hole points of every
// inserted object are shown, with it off they are hidden. Undo and redo switch the mode
// again and give the hole points exactly the bits the selection record holds, whatever
// they were before the first switch.

#include "building/actions/SelectionSetAction.h"

class HoleEditionOnOff final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler);

 private:
  explicit HoleEditionOnOff(BuildingModeler* modeler);
  ~HoleEditionOnOff() override = default;
  void Perform() override;
  void AfterSwap() override;
};
