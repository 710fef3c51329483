#pragma once
// The host's 3D editor pane, as the building's picking and marquee selection use it.

#include "host/IMCUnknown.h"
#include "host/TMCRect.h"
#include "host/TVector.h"

struct I3DEditorHostPanePart : public IMCUnknown {
  // The pick ray through a point of the pane, in the building's coordinates.
  virtual MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) = 0;

 protected:
  ~I3DEditorHostPanePart() = default;
};
