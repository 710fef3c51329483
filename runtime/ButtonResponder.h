#pragma once
// The panel part that sends a button event to a shader, known by its four-character id.

#include "host/interfaces/IMFResponder.h"
#include "runtime/HostObject.h"

class ButtonResponder final : public THostObject<IMFResponder> {
 public:
  explicit ButtonResponder(uint32 partId) : THostObject(IID_IMFResponder), fPartId(partId) {}

  uint32 GetSourceID() override { return fPartId; }

 private:
  uint32 fPartId;
};
