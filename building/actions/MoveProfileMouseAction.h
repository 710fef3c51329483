#pragma once
// The move tool on a roof profile point (picked kind 11): the selected profile points move
// in the vertical plane of the roof edge on which the picked point is shown (GetOIJ),
// along that edge's horizontal axis or up; unless the free modifier is held only the
// larger of the two components of the drag is kept (vertical on a tie). Each move starts
// again from the recorded positions and centres.

#include "building/actions/MBuildingAction.h"
#include "building/actions/DragStart.h"
#include "building/modeler/MPicking.h"

class MoveProfileMouseAction final : public ModelerMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fMoved; }
  MCResult GetName(TMCString& name) override;

 protected:
  MCResult TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                      TMCPoint& current, uint8 moved, IShMouseAction** next) override;
  const char* TrackContext() const override { return "MoveProfileMouseAction::Track"; }

 private:
  MoveProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase();
  void MovePhase(const TMCPoint& current);

  DragStart fRecorder;
  Picking fPicking;
  uint8 fMoved = 0;
  TVector3 fPress;
  TVector3 fO;
  TVector3 fI{1, 0, 0};
  TVector3 fJ{0, 1, 0};
};
