#pragma once
// A host object that sends events to a component, such as a panel button.

#include "host/IMCUnknown.h"

struct IMFResponder : public IMCUnknown {
  // The four-character id of the part that sent the event.
  virtual uint32 GetSourceID() = 0;
};
