#pragma once
// A component's own block in the host's documents. The host has read the keyword of the
// component's block; Read takes the block from its "{" on, Write writes its content.

#include "host/IMCUnknown.h"

struct IShTokenStream;
struct IStreamContext;

struct IExStreamIO : public IMCUnknown {
  virtual MCResult Read(IShTokenStream* stream) = 0;
  virtual MCResult Write(IShTokenStream* stream) = 0;
  // Runs once every component of the document has been read.
  virtual MCResult FinishRead(IStreamContext* context) = 0;

 protected:
  ~IExStreamIO() = default;
};
