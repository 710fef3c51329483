#pragma once
// Sets one real-valued dimension of the selected elements (2120): thicknesses, wall
// height, arc offset and segment count, crenel sizes, roof heights (EDimensionType). The
// whole building is the undo state; a value that is no finite number changes nothing and
// leaves no undo step.

#include "building/actions/BuildingDimensions.h"
#include "building/actions/RecordedBuildingCommand.h"

class DimensionAction final : public RecordedBuildingCommand {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, float value, int32 kind);

  MCResult Do() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, DimensionNameEntry(fKind)); }
  const TMCArray<float>& GetOldValues() const { return fOld; }

 private:
  DimensionAction(BuildingModeler* modeler, float value, int32 kind);
  ~DimensionAction() override = default;
  void AfterSwap() override;

  float fValue;
  int32 fKind;
  TMCArray<float> fOld;
};

// Marks what a dimension change makes stale: the box, the summary, the extended
// selection of every level.
void InvalidateAfterDimension(BuildingPrim* building);
