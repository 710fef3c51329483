#pragma once
// The move tool on a wall handle (picked kind 14, plan panes): the selected walls bend
// into arcs whose offset is the distance of the mouse, on the horizontal plane through
// the press, from the picked wall's chord; closer than 5 % of the wall's straight length
// the walls snap straight. A picked wall without a length (2^-14 or less) names no
// chord: the drag leaves the walls alone.

#include "building/actions/MBuildingAction.h"
#include "building/actions/WallCurveRecorder.h"
#include "building/modeler/MPicking.h"

class MoveWallHandleMouseAction final : public ModelerMouseAction {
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
  const char* TrackContext() const override { return "MoveWallHandleMouseAction::Track"; }

 private:
  MoveWallHandleMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase();
  void MovePhase(const TMCPoint& current);
  void ReleasePhase();

  WallCurveRecorder fRecorder;
  Picking fPicking;
  TVector3 fPress;
  uint8 fMoved = 0;
  TVector2 fWallNormal;
  TVector2 fWallMiddle;
};
