#pragma once
// Sets one integer-valued dimension of the selected elements (2120): the crenel shape
// ("Opt0" to "Opt4") of the selected crenellated walls, the only kind it acts on. The
// whole building is the undo state; a shape outside those codes changes nothing and
// leaves no undo step.

#include "building/actions/BuildingDimensions.h"
#include "building/actions/RecordedBuildingCommand.h"

class UInt32Action final : public RecordedBuildingCommand {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, uint32 value, int32 kind);

  MCResult Do() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, fKind == kCrenelShapeDimension ? 62 : 34); }

 private:
  UInt32Action(BuildingModeler* modeler, uint32 value, int32 kind);
  ~UInt32Action() override = default;
  void AfterSwap() override;

  uint32 fValue;
  int32 fKind;
};
