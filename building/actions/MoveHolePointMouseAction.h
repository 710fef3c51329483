#pragma once
// The move tool on a hole point: the selected outline points follow the drag in their
// object's plane, along its larger axis unless the free modifier is held.

#include "building/actions/HolePointMouseAction.h"

// The step of a drag by `delta`: all of it when free, else only its larger component
// (y on a tie).
TVector2 HolePointStep(const TVector2& delta, uint8 freeMove);

class MoveHolePointMouseAction final : public HolePointMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

 protected:
  const char* TrackContext() const override { return "MoveHolePointMouseAction::Track"; }
  void TrackMove(const TVector3& drag, uint8 alternate, uint8 freeMove, uint8 direction) override;

 private:
  MoveHolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);
};
