#pragma once
// gActionManager: posts the modeler's commands and tracks its drag tools.

#include "host/IMCUnknown.h"
#include "host/TMCRect.h"

struct IShAction;
struct IShMouseAction;
struct IMFResponder;
struct IMFPart;

struct IShActionManager : public IMCUnknown {
  // Runs the action's Do at once and keeps it for undo under `commandId` when its CanUndo
  // answers 1 (the redo list is then cleared). Posted while another action's Do runs, it
  // waits until that Do has returned and its action is kept. Answers Do's result.
  virtual MCResult PostAction(IShAction* action, int32 commandId, IMFResponder* responder) = 0;
  // Runs the tool's press phase and returns; the host then delivers the moves and the
  // release, calls Do and keeps the tool as PostAction does.
  virtual MCResult TrackMouseAction(IShMouseAction* tool, int32 commandId, IMFResponder* responder, IMFPart* part,
                                    const TMCPoint& point) = 0;
  // Made before a select-family press; the host's preparation of tracking.
  virtual MCResult PrepareForMouseAction() = 0;
  // While true, a press starts no drag tool.
  virtual uint8 NoDragState() = 0;
  virtual uint8 FreeMoveModifier() = 0;
  virtual uint8 DirectionSnapModifier() = 0;
  virtual uint8 AlternateModifier() = 0;

 protected:
  ~IShActionManager() = default;
};
