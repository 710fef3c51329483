#pragma once
// The host's side of a primitive: the outer object under which a primitive extension is
// aggregated.

#include "host/IMCUnknown.h"

struct I3DShObject;

struct I3DShPrimitiveComponent : public IMCUnknown {
  // The scene object that holds the primitive, in the counted slot `object` (null when
  // the primitive belongs to no object yet).
  virtual MCResult GetOwnerObject(I3DShObject** object) = 0;

 protected:
  ~I3DShPrimitiveComponent() = default;
};
