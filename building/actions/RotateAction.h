#pragma once
// The typed rotation of the selection about the centre of its box, given as a
// (cos, sin) pair.

#include "building/actions/PositionCommand.h"

class RotateAction final : public PositionCommand {
 public:
  static void Create(IShAction** out, BuildingModeler* modeler, const TVector2& rotation);

  // The pair is normalised; a zero or non-finite pair changes nothing and keeps no undo
  // step.
  MCResult Do() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 5); }

 private:
  RotateAction(BuildingModeler* modeler, const TVector2& rotation);

  TVector2 fRotation;
};
