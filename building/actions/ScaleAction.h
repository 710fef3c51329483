#pragma once
// The typed scale of the selection about the centre of its box.

#include "building/actions/PositionCommand.h"

class ScaleAction final : public PositionCommand {
 public:
  static void Create(IShAction** out, BuildingModeler* modeler, const TVector2& factors);

  // Factors that are zero, negative or not finite change nothing and keep no undo step.
  MCResult Do() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 4); }

 private:
  ScaleAction(BuildingModeler* modeler, const TVector2& factors);

  TVector2 fFactors;
};
