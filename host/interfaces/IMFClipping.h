#pragma once
// A clipping on the host clipboard: a typed payload that the plug-in keeps in memory.

#include "host/IMCUnknown.h"

struct IMFClipping : public IMCUnknown {
  virtual uint32 GetType() = 0;
  // The payload, owned by the clipping.
  virtual void* GetData() = 0;
  virtual uint32 GetSize() = 0;
  // The type of the flattened form; "****" when the clipping is never flattened.
  virtual uint32 GetFlattenedType() = 0;
  virtual MCResult Flatten() = 0;

 protected:
  ~IMFClipping() = default;
};
