#pragma once
// What a scene object answers when its geometry is a plug-in's primitive: such an object
// is shown through a standard instance rather than a scene instance.

#include "host/IMCUnknown.h"

struct I3DShExternalPrimitive : public IMCUnknown {
 protected:
  ~I3DShExternalPrimitive() = default;
};
