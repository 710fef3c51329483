#pragma once
// gClipboardUtilities: the host's clipboard, which holds one clipping.

#include "host/IMCUnknown.h"

struct IMFClipping;

struct IShClipboardUtilities : public IMCUnknown {
  // Replaces the clipboard's clipping; null empties it.
  virtual MCResult PutClipping(IMFClipping* clipping) = 0;
  // The clipping when it has the type, in the counted slot; MC_S_FALSE and null otherwise.
  virtual MCResult GetClipping(IMFClipping** clipping, uint32 type) = 0;

 protected:
  ~IShClipboardUtilities() = default;
};
