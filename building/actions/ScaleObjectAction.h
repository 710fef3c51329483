#pragma once
// The typed scale of the selected inserted objects (under hole edition, of their selected
// outline points) by a pair of factors in their own planes.

#include "building/actions/ObjectCommand.h"

class ScaleObjectAction final : public ObjectCommand {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const TVector2& factors);

  MCResult Do() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 4); }

 private:
  ScaleObjectAction(BuildingModeler* modeler, const TVector2& factors);

  TVector2 fFactors;
};
