#pragma once
// The host's drawing surface of a pane. Positions are pane pixels (x right, y down) with
// a depth that grows away from the eye; nearer drawing hides farther drawing, and
// segments and points show over the facets they lie on.

#include "host/IMCUnknown.h"
#include "host/TMCColor.h"
#include "host/TMCRect.h"
#include "host/TVector.h"

class TMCString;

// A text colour as the host's 16-bit channels (0 to 65535).
struct TMCColorRGB16 {
  uint16 red = 0, green = 0, blue = 0;
};

// Text placement options, bits: 2 centres the text (across the rectangle in the first
// option, along its height in the second). Without them text starts at the top left.
// A rectangle taller than wide holds its text turned a quarter turn counter-clockwise,
// reading up the rectangle, unless 32 in the second option keeps it upright.
constexpr uint32 kTextCentered = 2;
constexpr uint32 kTextUpright = 32;

inline bool TextRunsUp(const TMCRect& rect, uint32 verticalOptions) {
  return (verticalOptions & kTextUpright) == 0 && rect.Height() > rect.Width();
}

struct IMCGraphicContext : public IMCUnknown {
  // A triangle in its facet colour; `normal` (in view space, +z towards the eye) shades
  // it.
  virtual MCResult DrawTriangle(const TVector3* corners, const TVector3& normal, const TMCColorRGBA8& color) = 0;
  virtual MCResult DrawSegment(const TVector3& a, const TVector3& b, const TMCColorRGBA8& color) = 0;
  virtual MCResult DrawPoint(const TVector3& p, const TMCColorRGBA8& color) = 0;
  virtual MCResult SetTextColor(const TMCColorRGB16& color) = 0;
  virtual MCResult SetTextSize(int16 size) = 0;
  // The text in the rectangle, placed by the two options, over everything drawn.
  virtual MCResult DrawText(const TMCString& text, const TMCRect& rect, uint32 options, uint32 verticalOptions) = 0;
  // A rectangle's outline over everything (the marquee frame).
  virtual MCResult FrameRect(const TMCRect& rect, const TMCColorRGBA8& color) = 0;

 protected:
  ~IMCGraphicContext() = default;
};
