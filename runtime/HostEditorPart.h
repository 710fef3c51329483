#pragma once
// The part "host" of a modeling room's window: it holds the view panes and the working
// box and keeps the room's scene size, magnitude, view values and view setting.

#include "host/interfaces/I3DEditorHostPart.h"
#include "runtime/HostPart.h"
#include "runtime/WorkingBox.h"

class HostEditorPart final : public HostPart, public I3DEditorHostPart {
 public:
  HostEditorPart(const PartTemplate& part, const PartContextPtr& context, int32 resourceId);

  HOST_UNKNOWN_FORWARD

  MCResult SetSceneSize(float size) override;
  MCResult GetWorkingBox(I3DShWorkingBox** box) override;
  MCResult SetMagnitude(float magnitude) override;
  MCResult GetViewValues(float& first, float& second) override;
  MCResult SetViewValues(float first, float second) override;
  uint32 GetViewSetting() override { return fViewSetting; }
  MCResult SetViewSetting(uint32 setting) override;
  MCResult SetResponder(IMFResponder* responder) override { return HostPart::SetResponder(responder); }
  MCResult Refresh() override;
  MCResult BuildMenus() override;

  WorkingBox& GetBox() { return *fBox; }

 protected:
  void* FindInterface(const MCGUID& riid) override;

 private:
  TMCCountedPtr<WorkingBox> fBox;
  float fSceneSize = 0;
  float fMagnitude = 1;
  float fViewValues[2] = {1, 1};
  uint32 fViewSetting = 0;
};
