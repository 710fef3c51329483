#pragma once
// gShell3DUtilities: the 3D side of the host: scene document, modules, render-node test.

#include "host/IMCUnknown.h"

struct I3DShSceneDocument;
struct IChangeChannel;
struct IMFDocument;

struct I3DShUtilities : public IMCUnknown {
  // True in a render-only host process.
  virtual bool IsRenderingNode() = 0;
  // The current scene document in the counted slot `document`; MC_S_FALSE and null when
  // no document is open.
  virtual MCResult GetSceneDocument(I3DShSceneDocument** document) = 0;
  // A new channel of the caller's own, in the counted slot.
  virtual MCResult NewChangeChannel(IChangeChannel** channel) = 0;
  // The host module with the four-character id ("hier", "prop") for the document, in the
  // counted slot; MC_S_FALSE and null when the host has no such module.
  virtual MCResult GetModule(IMCUnknown** module, uint32 moduleId, IMFDocument* document) = 0;
};
