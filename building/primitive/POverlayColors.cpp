/*
 * Picks an overlay colour from an element's flags by fixed priority and mixes colours byte by
 * byte. The plan point and wall functions first ask SelectionOverlayColor with kNormalColor as the
 * sign of no selection, then test their own flags. This works as long as the selection colours
 * differ from kNormalColor.
 */
#include "building/primitive/POverlayColors.h"

#include "building/elements/PWall.h"
#include "building/primitive/PCommonBase.h"

EDisplayColor SelectionOverlayColor(uint32 flags, EDisplayColor otherwise) {
  if (flags & kSelectedFlag) return kSelectedColor;
  if (flags & kExtendedSelectionFlag) return kExtendedSelectionColor;
  return otherwise;
}

EDisplayColor PlanPointOverlayColor(uint32 flags) {
  const EDisplayColor selection = SelectionOverlayColor(flags, kNormalColor);
  if (selection != kNormalColor) return selection;
  return (flags & kWallSnappedFlag) ? kSnappedColor : kNormalColor;
}

EDisplayColor WallOverlayColor(uint32 flags) {
  const EDisplayColor selection = SelectionOverlayColor(flags, kNormalColor);
  if (selection != kNormalColor) return selection;
  if (flags & kWallSnappedFlag) return kSnappedColor;
  if (flags & kWallBeingDrawnFlag) return kBeingDrawnColor;
  return kNormalColor;
}

EDisplayColor ObjectOverlayColor(uint32 flags, uint8 belowLevel) {
  if (belowLevel) return kLevelBelowObjectColor;
  return SelectionOverlayColor(flags, kObjectColor);
}

TMCColorRGBA8 HalfColor(const TMCColorRGBA8& c) {
  return {static_cast<uint8>(c.red / 2), static_cast<uint8>(c.green / 2), static_cast<uint8>(c.blue / 2),
          static_cast<uint8>(c.alpha / 2)};
}

// Halving before adding keeps the sum within a byte: 255 and 255 give 127 + 127 = 254, and 3 and 1
// give 1 + 0 = 1.
TMCColorRGBA8 MeanColor(const TMCColorRGBA8& a, const TMCColorRGBA8& b) {
  const TMCColorRGBA8 ha = HalfColor(a);
  const TMCColorRGBA8 hb = HalfColor(b);
  return {static_cast<uint8>(ha.red + hb.red), static_cast<uint8>(ha.green + hb.green),
          static_cast<uint8>(ha.blue + hb.blue), static_cast<uint8>(ha.alpha + hb.alpha)};
}
