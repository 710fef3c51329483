#pragma once
// gResourceUtilities: the plug-in's resources, reached by number inside its resource context.

#include "host/IMCUnknown.h"

class TMCString;

struct IShResourceUtilities : public IMCUnknown {
  // Contexts nest; every Enter must be matched by one Leave.
  virtual MCResult EnterResourceContext(uint32 resourceType, uint32 creator) = 0;
  virtual MCResult LeaveResourceContext() = 0;
  // Entry `index` (from 1) of string list `listId`; only inside a context. On failure the
  // text is emptied.
  virtual MCResult LoadStringFromList(TMCString& text, int32 listId, int32 index) = 0;
};
