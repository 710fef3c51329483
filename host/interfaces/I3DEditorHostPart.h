#pragma once
// The part "host" of a modeling room's window: it holds the view panes, the working box
// and the room's view settings.

#include "host/IMCUnknown.h"

struct I3DShWorkingBox;
struct IMFResponder;

struct I3DEditorHostPart : public IMCUnknown {
  // The size of the room's scene, in units (the first setting of the part).
  virtual MCResult SetSceneSize(float size) = 0;
  virtual MCResult GetWorkingBox(I3DShWorkingBox** box) = 0;
  virtual MCResult SetMagnitude(float magnitude) = 0;
  // The current pair of view values (the first is the magnitude).
  virtual MCResult GetViewValues(float& first, float& second) = 0;
  virtual MCResult SetViewValues(float first, float second) = 0;
  // An opaque view setting, kept by the building between openings.
  virtual uint32 GetViewSetting() = 0;
  virtual MCResult SetViewSetting(uint32 setting) = 0;
  virtual MCResult SetResponder(IMFResponder* responder) = 0;
  virtual MCResult Refresh() = 0;
  virtual MCResult BuildMenus() = 0;

 protected:
  ~I3DEditorHostPart() = default;
};
