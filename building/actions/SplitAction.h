#pragma once
// The split command (menu): each selected wall is cut at its midpoint and the selected
// outline edges of inserted objects are split.

#include "building/actions/StructuralAction.h"

class SplitAction final : public StructuralAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler);
  MCResult GetName(TMCString& name) override { return NameFromList(name, 37); }

 protected:
  void Change() override;
  const char* Context() const override { return "SplitAction::Do"; }

 private:
  explicit SplitAction(BuildingModeler* modeler) : StructuralAction(modeler) {}
};
