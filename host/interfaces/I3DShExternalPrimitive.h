#pragma once
// What a scene object answers when its geometry is a plug-in's primitive: such an object
// is shown through a standard instance rather than a scene instance.

#include "host/IMCUnknown.h"

struct I3DShExternalPrimitive : public IMCUnknown {
  // The plug-in's component that makes the geometry, in the counted slot; MC_S_FALSE and
  // null while the host has none for the object.
  virtual MCResult GetExtension(IMCUnknown** extension) = 0;

 protected:
  ~I3DShExternalPrimitive() = default;
};
