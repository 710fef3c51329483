#pragma once
// The typed move of the selection, or of one selected point alone, by a plan delta.

#include "building/actions/PositionCommand.h"

class CommonPoint;

class MoveAction final : public PositionCommand {
 public:
  // `point` (not kept counted; the caller passes a selected point) or null for the whole
  // selection.
  static void Create(IShAction** out, BuildingModeler* modeler, const TVector2& delta, CommonPoint* point);

  // A delta that is not finite changes nothing and keeps no undo step.
  MCResult Do() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 3); }

 private:
  MoveAction(BuildingModeler* modeler, const TVector2& delta, CommonPoint* point);

  TVector2 fDelta;
  CommonPoint* fPoint;
};
