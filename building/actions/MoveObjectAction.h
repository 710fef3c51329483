#pragma once
// The typed move of the selected inserted objects (under hole edition, of their selected
// outline points) by an offset in their own planes.

#include "building/actions/ObjectCommand.h"

class MoveObjectAction final : public ObjectCommand {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const TVector2& delta);

  MCResult Do() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 3); }

 private:
  MoveObjectAction(BuildingModeler* modeler, const TVector2& delta);

  TVector2 fDelta;
};
