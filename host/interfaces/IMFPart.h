#pragma once
// A part of the host's user interface: a window, a pane, a dialog or one of their
// controls, found by its four-character id.

#include "host/IMCUnknown.h"
#include "host/TMCPlatformEvent.h"
#include "host/TMCRect.h"

class TMCString;
struct IMFResponder;

// Typed part values; the value pointer points at a float, an int32, a uint8 or a
// TMCString.
constexpr uint32 kPartValueReal32 = 0x72653332;  // "re32"
constexpr uint32 kPartValueInt32 = 0x696e3332;   // "in32"
constexpr uint32 kPartValueBool = 0x626f6f6c;    // "bool"
constexpr uint32 kPartValueString = 0x73747220;  // "str "

// Bits of the host's answer to a press.
constexpr uint32 kMouseDownConsumed = 0x1;
constexpr uint32 kMouseDownHandled = 0x3;

struct IMFPart : public IMCUnknown {
  virtual uint32 GetIMFPartID() = 0;
  virtual MCResult SetIMFPartID(uint32 id) = 0;
  // The first part of this part's subtree (itself excluded) with the id, or null; the
  // answer carries no reference.
  virtual IMFPart* FindChildNoAddRef(uint32 id) = 0;
  // The same in a counted slot; MC_S_FALSE and null when there is none.
  virtual MCResult FindChildPart(IMFPart** part, uint32 id) = 0;
  virtual uint32 GetChildCount() = 0;
  virtual IMFPart* GetChildNoAddRef(uint32 index) = 0;
  virtual MCResult AddChild(IMFPart* child) = 0;
  virtual MCResult RemoveFromParent() = 0;

  // MC_E_INVALIDARG, the value untouched, when the part holds no value of that type.
  // A text part converts its text to a number on request and back; a popup answers
  // its chosen index as "in32" and the chosen option's text as "str ".
  virtual MCResult GetPartValue(void* value, uint32 type) = 0;
  virtual MCResult SetPartValue(const void* value, uint32 type, uint8 notify, uint8 redraw) = 0;

  virtual MCResult ShowPart(uint8 show, uint8 redraw) = 0;
  virtual uint8 IsShown() = 0;
  virtual MCResult EnablePart(uint8 enable, uint8 redraw) = 0;
  virtual uint8 IsEnabled() = 0;
  virtual MCResult GetBounds(TMCRect& bounds) = 0;
  virtual MCResult SetBounds(const TMCRect& bounds, uint8 redraw) = 0;
  virtual MCResult Redraw() = 0;

  virtual MCResult SetCursor(uint32 cursorId) = 0;
  virtual uint32 GetCursor() = 0;
  virtual MCResult SetResponder(IMFResponder* responder) = 0;
  // The host's own handling of a press (for a 3D pane: its camera tools); the answer's
  // bit 0 says it consumed the press.
  virtual uint32 HostMouseDown(const TMCPoint& point, const TMCPlatformEvent& event) = 0;
  // The plug-in's extension of the part, in the counted slot; null when it has none.
  virtual MCResult GetExtension(IMCUnknown** extension) = 0;

 protected:
  ~IMFPart() = default;
};
