#pragma once
// A group of the scene tree: a tree element (I3DShTreeElement) that only holds children.

#include "host/IMCUnknown.h"

struct I3DShGroup : public IMCUnknown {
 protected:
  ~I3DShGroup() = default;
};
