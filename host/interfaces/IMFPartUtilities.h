#pragma once
// gPartUtilities: user-interface parts and messages.

#include "host/IMCUnknown.h"

class TMCString;

struct IMFPartUtilities : public IMCUnknown {
  // Shows a message to the user; the headless host records it and never blocks.
  virtual MCResult ShowMessage(const TMCString& message) = 0;
};
