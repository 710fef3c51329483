#pragma once
// Drag and drop of parts: the candidate that travels with the mouse and the area of a
// pane that receives it. Both are the plug-in's components, which the host makes through
// the bundle's factory on request (gDragAndDropUtilities).

#include "host/IMCUnknown.h"
#include "host/TMCRect.h"

constexpr uint32 kDragDropTypeMove = 0;

struct IMFDropCandidate : public IMCUnknown {
  // `data` is the address of a 32-bit int: the candidate writes exactly 4 bytes there,
  // or nothing when it carries no data of that flavour.
  virtual MCResult GetData(uint32 flavour, uint32 dragDropType, void* data) = 0;

 protected:
  ~IMFDropCandidate() = default;
};

struct IMFDropArea : public IMCUnknown {
  virtual uint8 AcceptsDrop(IMFDropCandidate* candidate) = 0;
  virtual int32 ReceiveDrop(IMFDropCandidate* candidate, uint32& flags, uint32 dragDropType,
                            const TMCPoint& point) = 0;

 protected:
  ~IMFDropArea() = default;
};
