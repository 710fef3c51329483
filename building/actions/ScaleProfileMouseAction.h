#pragma once
// The scale tool on a roof profile point (picked kind 11): the selected profile points
// scale about the profile origin of the edge on which the picked point is shown
// (GetOIJ), by the ratio of the current drag vector in that edge's profile plane to the
// one at the press (CheckScaleValue settles the factors).

#include "building/actions/TransformDragAction.h"

class ScaleProfileMouseAction final : public TransformDragAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

  MCResult GetName(TMCString& name) override;

 protected:
  const char* TrackContext() const override { return "ScaleProfileMouseAction::Track"; }

 private:
  ScaleProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase() override;
  void MovePhase(const TMCPoint& current) override;

  TVector3 fPress;
  TVector2 fCentre;
  TVector3 fO;
  TVector3 fI{1, 0, 0};
  TVector3 fJ{0, 1, 0};
  TVector2 fReference;
};
