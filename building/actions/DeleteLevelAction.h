#pragma once
// The level deletion command (menu): the level at an index goes with its content, the
// levels above move down, elevations are recomputed and the levels beside the gap
// rebuilt. The active level and the ground level stay on their storeys (deleting a level
// below them moves their indices down with them); an active index past the end falls to
// the new top level.

#include "building/actions/StructuralAction.h"

class DeleteLevelAction final : public StructuralAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 level);
  MCResult GetName(TMCString& name) override { return NameFromList(name, 8); }

 protected:
  void Change() override;
  const char* Context() const override { return "DeleteLevelAction::Do"; }

 private:
  DeleteLevelAction(BuildingModeler* modeler, int32 level) : StructuralAction(modeler), fLevel(level) {}

  int32 fLevel;
};
