#pragma once
// gShell3DUtilities: the 3D side of the host: scene document, modules, render-node test.

#include "host/IMCUnknown.h"

struct I3DShUtilities : public IMCUnknown {
  // True in a render-only host process.
  virtual bool IsRenderingNode() = 0;
};
