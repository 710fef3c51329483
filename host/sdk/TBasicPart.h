#pragma once
// The support library's part extension, and the drop candidate and drop area built on
// it.
//
// TBasicPart defaults: the part it extends is kept (counted) from SetHostPart until
// SelfPrepareToDestroy; presses are not consumed (0); keys and menu commands are not
// used (0); cursor 0; no drop area (MC_E_NOTIMPL, slot emptied); everything else answers
// 0 and does nothing. Queries answer IID_IMFExPart and IID_IMFResponder.
// TBasicDropCandidate: carries no data (GetData writes nothing, MC_E_NOTIMPL); queries
// also answer IID_IMFDropCandidate. TBasicDropArea: accepts every candidate and inserts
// nothing (0); queries answer IID_IMFDropArea.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMFDragAndDrop.h"
#include "host/interfaces/IMFExPart.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFResponder.h"
#include "host/sdk/TBasicUnknown.h"

class TBasicPart : public TBasicUnknown, public IMFExPart, public IMFResponder {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult SetShown(uint8 shown) override;
  MCResult BaseWindowBecameVisible(uint8 shown) override;
  MCResult SelfMouseMoved(const TMCPoint& point, const TMCModifiers& modifiers) override;
  MCResult SelfMouseEntering(const TMCPoint& point) override;
  MCResult SelfMouseStillInside(const TMCPoint& point) override;
  MCResult SelfMouseLeaving() override;
  uint32 SelfMouseDown(const TMCPoint& point, const TMCPlatformEvent& event) override;
  MCResult SelfDraw(IMCGraphicContext* context, const TMCRect& rect) override;
  MCResult SelfPrepareToDestroy() override;
  int32 SelfMenuAction(int32 command) override;
  MCResult SelfPrepareMenus() override;
  uint8 SelfKeyDown(const TMCPlatformEvent& event) override;
  uint32 GetCursorID() override;
  MCResult GetDropArea(const TMCPoint& point, IMFDropCandidate* candidate, uint32 flags, IMFDropArea** area) override;
  MCResult SetHostPart(IMFPart* part) override;
  MCResult FinishCreateFromResource() override;
  MCResult SelfActivate(uint8 active) override;

  uint32 GetSourceID() override;

  IMFPart* GetHostPartNoAddRef() const { return fHostPart.get(); }

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  TMCCountedPtr<IMFPart> fHostPart;
};

class TBasicDropCandidate : public TBasicPart, public IMFDropCandidate {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  MCResult GetData(uint32 flavour, uint32 dragDropType, void* data) override;

 protected:
  void* GetInterface(const MCGUID& riid) override;
};

class TBasicDropArea : public TBasicUnknown, public IMFDropArea {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  uint8 AcceptsDrop(IMFDropCandidate* candidate) override;
  int32 ReceiveDrop(IMFDropCandidate* candidate, uint32& flags, uint32 dragDropType, const TMCPoint& point) override;

 protected:
  void* GetInterface(const MCGUID& riid) override;
};
