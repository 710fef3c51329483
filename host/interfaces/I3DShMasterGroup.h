#pragma once
// What a master object answers when it is a group of other objects (a master group), as
// opposed to an object with geometry of its own.

#include "host/IMCUnknown.h"

struct I3DShMasterGroup : public IMCUnknown {
 protected:
  ~I3DShMasterGroup() = default;
};
