#pragma once
// The merge command (menu): the selected points are merged, or, with the merge flag
// clear, only the selection's consistency is checked (each selected point merges with a
// point it coincides with or splits a wall it lies on).

#include "building/actions/StructuralAction.h"

class MergeAction final : public StructuralAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, uint8 merge);
  MCResult GetName(TMCString& name) override { return NameFromList(name, 41); }

 protected:
  void Change() override;
  const char* Context() const override { return "MergeAction::Do"; }

 private:
  MergeAction(BuildingModeler* modeler, uint8 merge) : StructuralAction(modeler), fMerge(merge) {}

  uint8 fMerge;
};
