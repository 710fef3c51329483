#pragma once
// The scale tool on a roof profile point (picked kind 11): the selected profile points
// scale about the profile origin of the edge on which the picked point is shown
// (GetOIJ), by the ratio of the current drag vector in that edge's profile plane to the
// one at the press (CheckScaleValue settles the factors).

#include "building/actions/MBuildingAction.h"
#include "building/actions/DragStart.h"
#include "building/modeler/MPicking.h"

class ScaleProfileMouseAction final : public ModelerMouseAction {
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
  const char* TrackContext() const override { return "ScaleProfileMouseAction::Track"; }

 private:
  ScaleProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase();
  void MovePhase(const TMCPoint& current);

  DragStart fRecorder;
  Picking fPicking;
  uint8 fMoved = 0;
  TVector3 fPress;
  TVector2 fCentre;
  TVector3 fO;
  TVector3 fI{1, 0, 0};
  TVector3 fJ{0, 1, 0};
  TVector2 fReference;
};
