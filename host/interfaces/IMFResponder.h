#pragma once
// A host object that sends events to a component, such as a panel button.

#include "host/IMCUnknown.h"

struct IMFResponder : public IMCUnknown {
  // The four-character id of the part that sent the event.
  virtual uint32 GetSourceID() = 0;
};

// The message a part sends when a person changed its value.
constexpr int32 kPartValueChangedMessage = 5;

// What a plug-in's part extension implements to hear the messages of the parts below
// its own: the host passes each message up from the sending part, extension by
// extension, until one answers 0 (handled).
struct IMFExResponder : public IMCUnknown {
  virtual MCResult Receive(int32 message, IMFResponder* source, void* data) = 0;
};
