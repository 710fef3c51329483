#pragma once
// gShell3DUtilities: the 3D side of the host: scene document, modules, render-node test.

#include "host/IMCUnknown.h"

struct I3DShSceneDocument;

struct I3DShUtilities : public IMCUnknown {
  // True in a render-only host process.
  virtual bool IsRenderingNode() = 0;
  // The current scene document in the counted slot `document`; MC_S_FALSE and null when
  // no document is open.
  virtual MCResult GetSceneDocument(I3DShSceneDocument** document) = 0;
};
