#pragma once
// The host's module object of a modeler: its document, its window, its preferences
// buffer and whether its room is the active one. It is also a change channel, on which
// the host announces preference edits.

#include "host/IMCUnknown.h"

struct IMFDocument;
struct IMFPart;

struct I3DShModule : public IMCUnknown {
  virtual MCResult GetDocument(IMFDocument** document) = 0;
  // A window part built from window resource `id` of the plug-in's resource file, in
  // the counted slot; MC_E_CANNOTCREATE and null when the file has no such window.
  virtual MCResult CreateWindowFromResource(IMFPart** window, int32 id) = 0;
  // The host keeps one buffer per module, of the size the module asks for.
  virtual void* GetPrefsBuffer() = 0;
  virtual uint32 GetPrefsBufferSize() = 0;
  virtual uint8 IsRoomActive() = 0;

 protected:
  ~I3DShModule() = default;
};
