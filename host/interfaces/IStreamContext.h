#pragma once
// What the host knows about the document being read, handed to FinishRead.

#include "host/IMCUnknown.h"

struct IStreamContext : public IMCUnknown {
 protected:
  ~IStreamContext() = default;
};
