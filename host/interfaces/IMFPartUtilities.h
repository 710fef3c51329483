#pragma once
// gPartUtilities: user-interface parts and messages.

#include "host/IMCUnknown.h"

class TMCString;
struct IMFPart;

constexpr uint32 kResourceTypeNode = 0x4e6f6465;    // "Node"
constexpr uint32 kResourceTypeDialog = 0x446c6f67;  // "Dlog"

struct IMFPartUtilities : public IMCUnknown {
  // Shows a message to the user; the headless host records it and never blocks.
  virtual MCResult ShowMessage(const TMCString& message) = 0;
  // The part tree of resource (type, id) of the calling bundle's resource file, in the
  // counted slot; MC_E_CANNOTCREATE and null when the file has no such resource.
  virtual MCResult CreatePartFromResource(IMFPart** part, uint32 type, int16 id) = 0;
  // A bare part of one of the host's classes ("TMFFramePart").
  virtual MCResult CreatePartByClassName(IMFPart** part, const TMCString& className, uint8 visible,
                                         uint8 enabled) = 0;

 protected:
  ~IMFPartUtilities() = default;
};
