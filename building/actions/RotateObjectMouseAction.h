#pragma once
// The rotate tool on an inserted object's handle: the selected objects turn in their own
// planes by the angle the drag sweeps about the picked object's centre, snapped to the
// building's rotation step unless the free modifier is held. A wall object's press and
// drag points are taken on its own plane (facing the viewer when the plane is seen
// edge-on), a room object's on the horizontal plane through the press. Moves within
// 2 pixels (|dx| + |dy|) of where the drag began change nothing.

#include "building/actions/ObjectMouseAction.h"

class RotateObjectMouseAction final : public ObjectMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

 protected:
  const char* TrackContext() const override { return "RotateObjectMouseAction::Track"; }
  void Press() override;
  void Move(const TMCPoint& first, const TMCPoint& current) override;

 private:
  RotateObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  float fAngleStep = 0;
  TVector2 fCentre;
  uint8 fWallObject = 0;
};
