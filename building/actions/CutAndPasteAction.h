#pragma once
// Cut and paste onto the same level (2136), the level above (2137) or below (2138): the
// selected plan elements are deleted and pasted that many levels away, selected. A
// selection of inserted objects or profile points only has no level to go to: the command
// then deletes nothing and keeps no undo step.

#include "building/actions/ClipboardEditAction.h"

class CutAndPasteAction final : public ClipboardEditAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 offset);

  // 1 when no plan element is selected.
  MCResult Do() override;

 private:
  CutAndPasteAction(BuildingModeler* modeler, int32 offset);

  int32 fOffset;
};
