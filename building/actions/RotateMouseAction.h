#pragma once
// The rotate tool's drag of the selection (tool 18004): each mouse move puts the selection
// back at its start and turns it about the centre of its box by the angle from the press
// point to the current point, seen from the centre; unless the free modifier is held the
// angle is rounded to the building's rotation step. A press or drag point on the centre
// names no turn: the selection stays at its start for that move. A press and release
// without a move leaves nothing to undo.

#include "building/actions/TransformDragAction.h"

class RotateMouseAction final : public TransformDragAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

  MCResult GetName(TMCString& name) override;

 protected:
  const char* TrackContext() const override { return "RotateMouseAction::Track"; }

 private:
  RotateMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase() override;
  void MovePhase(const TMCPoint& current) override;
  void ReleasePhase() override;

  float fAngleStep = 15;
  TVector3 fPlaneNormal{0, 0, 1};
  TVector3 fPress;
  TVector2 fCentre;
};
