#pragma once
// The frame shared by the drag tools of inserted objects and of their outline points:
// the objects' record (reset before each step, swapped by undo and redo), the picking
// that started the tool, the press point, the plane frame of the picked object, and the
// update bracket from press to release. A press and release without a move leaves
// nothing to undo.

#include "building/actions/MBuildingAction.h"
#include "building/actions/ObjectDragGeometry.h"
#include "building/actions/ObjectPosRecorder.h"
#include "building/modeler/MPicking.h"

class SubObject;

class ObjectMouseAction : public ModelerMouseAction {
 public:
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fMoved; }
  MCResult GetName(TMCString& name) override;

  const ObjectPosRecorder& GetRecord() const { return fRecorder; }
  const ObjectFrame& GetFrame() const { return fFrame; }

 protected:
  // `recorderMode` 1 records centres, 0 outlines; `nameIndex` is the entry of list 157.
  ObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking, uint8 recorderMode,
                    int16 nameIndex);

  MCResult TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                      TMCPoint& current, uint8 moved, IShMouseAction** next) override;
  // The press: by default the record, the press point and the update bracket.
  virtual void Press();
  // One real move of the mouse; `first` is where the drag began.
  virtual void Move(const TMCPoint& first, const TMCPoint& current) = 0;

  // The pane's pick ray through `point`; false without one.
  bool PickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) const;
  // The end of every step that changed the objects: extended selection stale, overlays
  // and colours stale, the selection channel told, the panes redrawn.
  void FinishStep();

  ObjectPosRecorder fRecorder;
  Picking fPicking;
  uint8 fMoved = 0;
  TVector3 fPress;
  ObjectFrame fFrame;
  int16 fNameIndex;
};

// The plane frame of `object` (its GetBase).
ObjectFrame FrameOf(SubObject* object);
