#pragma once
// The support library's command and drag tool.
//
// Defaults: Do answers 0 and changes nothing; Undo and Redo answer MC_E_NOTIMPL; the
// action will cause a change and can be undone; no part to redraw; no name
// (MC_E_NOTIMPL) for a command, "No Name" for a drag tool; menus are prepared after it.
// A drag tool's Track keeps tracking and does nothing. Queries answer IID_IShAction (and
// IID_IShMouseAction for a drag tool) besides what TBasicUnknown answers.

#include "host/interfaces/IShAction.h"
#include "host/sdk/TBasicUnknown.h"

class TBasicAction : public TBasicUnknown, public IShAction {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 WillCauseChange() override;
  uint8 CanUndo() override;
  MCResult GetPartToRedraw(IMFPart** part) override;
  MCResult GetName(TMCString& name) override;
  uint8 NeedsToPrepareMenus() override;

 protected:
  void* GetInterface(const MCGUID& riid) override;
};

class TBasicMouseAction : public TBasicUnknown, public IShMouseAction {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 WillCauseChange() override;
  uint8 CanUndo() override;
  MCResult GetPartToRedraw(IMFPart** part) override;
  MCResult GetName(TMCString& name) override;
  uint8 NeedsToPrepareMenus() override;
  MCResult Track(IMCGraphicContext* context, int16 phase, TMCPoint& first, TMCPoint& previous, TMCPoint& current,
                 uint8 moved, IShMouseAction** next) override;

 protected:
  void* GetInterface(const MCGUID& riid) override;
};
