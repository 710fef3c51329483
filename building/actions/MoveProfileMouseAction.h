#pragma once
// The move tool on a roof profile point (picked kind 11): the selected profile points move
// in the vertical plane of the roof edge on which the picked point is shown (GetOIJ),
// along that edge's horizontal axis or up; unless the free modifier is held only the
// larger of the two components of the drag is kept (vertical on a tie). Each move starts
// again from the recorded positions and centres.

#include "building/actions/TransformDragAction.h"

class MoveProfileMouseAction final : public TransformDragAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

  MCResult GetName(TMCString& name) override;

 protected:
  const char* TrackContext() const override { return "MoveProfileMouseAction::Track"; }

 private:
  MoveProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase() override;
  void MovePhase(const TMCPoint& current) override;

  TVector3 fPress;
  TVector3 fO;
  TVector3 fI{1, 0, 0};
  TVector3 fJ{0, 1, 0};
};
