#pragma once
// The rotate tool on a roof profile point (picked kind 11): the selected profile points
// turn about the profile origin of the edge on which the picked point is shown (GetOIJ)
// by the exact angle, in that edge's profile plane, between the press and the current
// point (no rotation step). A press or drag point on the origin names no turn: the
// selection stays at its start for that move.

#include "building/actions/TransformDragAction.h"

class RotateProfileMouseAction final : public TransformDragAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

  MCResult GetName(TMCString& name) override;

 protected:
  const char* TrackContext() const override { return "RotateProfileMouseAction::Track"; }

 private:
  RotateProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase() override;
  void MovePhase(const TMCPoint& current) override;

  TVector3 fPress;
  // The press seen from the profile origin, in profile coordinates (not normalised:
  // RotationBetween takes the direction).
  TVector2 fReference;
  TVector3 fO;
  TVector3 fI{1, 0, 0};
  TVector3 fJ{0, 1, 0};
};
