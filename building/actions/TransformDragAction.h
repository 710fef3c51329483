#pragma once
// The base of the drags that move, scale or turn the selection from the start recorded at
// the press (the scale and rotate tools' drags and the three profile drags): every mouse
// move starts again from that start, the room objects the drag carries included, and undo
// and redo swap it with the live positions. A press and release without a move leaves
// nothing to undo.

#include "building/actions/DragStart.h"
#include "building/actions/MBuildingAction.h"
#include "building/modeler/MPicking.h"

class TransformDragAction : public ModelerMouseAction {
 public:
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fMoved; }

 protected:
  TransformDragAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  MCResult TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                      TMCPoint& current, uint8 moved, IShMouseAction** next) override;
  // Called once the start is recorded.
  virtual void PressPhase() = 0;
  // Called for each move of the mouse, once the drag is marked as moved.
  virtual void MovePhase(const TMCPoint& current) = 0;
  // Called once the carried objects' new places are noted.
  virtual void ReleasePhase() { EndUpdate(); }

  DragStart fRecorder;
  Picking fPicking;

 private:
  uint8 fMoved = 0;
};
