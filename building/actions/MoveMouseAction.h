#pragma once
// The move tool's drag of the selection (tool 18003, on a picked point, wall, room, roof
// or level): each mouse move puts the selection back at its start and moves it by the
// delta from the press point on the drag plane, snapped through the anchor point of the
// picked element. A press and release without a move leaves nothing to undo.

#include "building/actions/MBuildingAction.h"
#include "building/actions/SelectionDrag.h"
#include "building/modeler/MPicking.h"

class MoveMouseAction final : public ModelerMouseAction {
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
  const char* TrackContext() const override { return "MoveMouseAction::Track"; }

 private:
  MoveMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase();
  void MovePhase(const TMCPoint& current);
  void ReleasePhase();

  Picking fPicking;
  uint8 fMoved = 0;
  SelectionDrag fDrag;
};
