#pragma once
// The host's primitive of a scene object whose geometry a plug-in makes. The same host
// object answers I3DShExternalPrimitive, which hands out the plug-in's component, and
// I3DShObject.

#include "host/IMCUnknown.h"

struct I3DShPrimitive : public IMCUnknown {
  // Tells the host that the primitive's data changed, so it redraws and re-renders it.
  virtual MCResult PrimitiveChanged() = 0;

 protected:
  ~I3DShPrimitive() = default;
};
