#pragma once
// gFileFormatUtilities: the host's importers, used to locate and read reference images.

#include "host/IMCUnknown.h"

struct IShFileFormatUtilities : public IMCUnknown {
  // The number of importers the host has of a kind ("imag" for images).
  virtual uint32 CountImporters(uint32 kind) = 0;
};
