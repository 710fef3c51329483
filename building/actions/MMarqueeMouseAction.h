#pragma once
// The drag tool of a press on nothing with the selection tools: a rubber-band rectangle
// drawn over the pane (a host frame part) selects what its frustum covers, each step
// relative to the selection at the press, so dragging back and forth never accumulates.
// Undone by swapping its selection record.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MSelectionRecorder.h"
#include "host/TMCRect.h"

struct IMFPart;

class MarqueeMouseAction final : public ModelerMouseAction {
 public:
  // Releases what `out` held and stores the new tool for `pane`, starting at `start`
  // (pane pixels); throws 0x80010002 when it cannot be made.
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& start);

  MCResult Undo() override;
  MCResult Redo() override;
  // False until the mouse moved: a press and release without motion keeps no undo step.
  uint8 CanUndo() override { return fMoved; }
  MCResult GetName(TMCString& name) override;

 protected:
  MCResult TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                      TMCPoint& current, uint8 moved, IShMouseAction** next) override;
  const char* TrackContext() const override { return "MarqueeMouseAction::Track"; }

 private:
  MarqueeMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& start);
  ~MarqueeMouseAction() override;

  void Press();
  void Drag(const TMCPoint& first, const TMCPoint& current);
  void EndDrag();
  // What the tool leaves behind when it ends, normally or not: the frame part out of
  // the pane and no saved-selection mark on any element.
  void ClearTransientState();

  SelectionRecorder fRecorder;
  TMCPoint fStart;
  // The pane's working level at creation: -1 for all visible levels, else one level.
  int32 fSelector = -1;
  TMCCountedPtr<IMFPart> fFrame;
  uint8 fMoved = 0;
};
