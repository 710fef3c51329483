#pragma once
// An undoable host action (a command), and a drag tool that the host tracks with the
// mouse before it performs it.

#include "host/IMCUnknown.h"
#include "host/TMCRect.h"

class TMCString;
struct IMCGraphicContext;
struct IMFPart;

struct IShAction : public IMCUnknown {
  virtual MCResult Do() = 0;
  virtual MCResult Undo() = 0;
  virtual MCResult Redo() = 0;
  virtual uint8 WillCauseChange() = 0;
  // 1: the host keeps the action for undo after Do.
  virtual uint8 CanUndo() = 0;
  virtual MCResult GetPartToRedraw(IMFPart** part) = 0;
  virtual MCResult GetName(TMCString& name) = 0;
  virtual uint8 NeedsToPrepareMenus() = 0;

 protected:
  ~IShAction() = default;
};

// Track phases.
constexpr int16 kTrackPress = 0;
constexpr int16 kTrackMove = 1;
constexpr int16 kTrackRelease = 2;

struct IShMouseAction : public IShAction {
  // `first` is where the drag began, `previous` the point of the last call, `current`
  // the mouse now; `moved` is 1 when the mouse moved since the last call. A tool may
  // hand over the tool that continues the drag in `next`.
  virtual MCResult Track(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous,
                         TMCPoint& current, uint8 moved, IShMouseAction** next) = 0;

 protected:
  ~IShMouseAction() = default;
};
