#pragma once
// Selects (2129) or deselects (2130) every element of every level that carries a name.

#include "building/actions/SelectionSetAction.h"

class SelectByNameAction final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const TMCString& name, uint8 select);

 private:
  SelectByNameAction(BuildingModeler* modeler, const TMCString& name, uint8 select);
  ~SelectByNameAction() override = default;
  void Perform() override;

  TMCDynamicString fName;
  uint8 fSelect;
};
