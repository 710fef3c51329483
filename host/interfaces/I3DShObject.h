#pragma once
// A host scene object, such as the one that owns a primitive.

#include "host/IMCUnknown.h"

struct I3DShObject : public IMCUnknown {
  // Tells the host that the object's geometry or parameters changed.
  virtual MCResult Changed() = 0;

 protected:
  ~I3DShObject() = default;
};
