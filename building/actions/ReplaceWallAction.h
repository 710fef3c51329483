#pragma once
// The wall replacement command (menu): 2144 turns the selected walls into plain walls,
// 2145 into crenellated walls; any other command id changes nothing.

#include "building/actions/StructuralAction.h"

class ReplaceWallAction final : public StructuralAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 command);
  MCResult GetName(TMCString& name) override { return NameFromList(name, 64); }

 protected:
  void Change() override;
  const char* Context() const override { return "ReplaceWallAction::Do"; }

 private:
  ReplaceWallAction(BuildingModeler* modeler, int32 command) : StructuralAction(modeler), fCommand(command) {}

  int32 fCommand;
};
