/*
 * Turns pixels of the two modeler panes into pick rays. The top view maps the pixel to the view
 * plane through its layout and sends a parallel ray down; the perspective view works out its eye
 * and three unit axes once, in the constructor, and combines them for each pixel. Both flip y,
 * because pixel rows run downwards.
 */
#include "plughost/ModelerPanes.h"

#include <cmath>

#include "host/interfaces/InterfaceIds.h"

namespace {

// Rays of the top view start this high above the plane of the pane.
constexpr float kTopViewEyeHeight = 1e4f;

// A zero vector comes back as it is, which avoids a division by zero.
TVector3 Unit(const TVector3& v) {
  const float length = v.GetLength();
  return length > 0 ? v / length : v;
}

}  // namespace

// With the default 400 x 400 layout at 20 pixels a unit centred on (0, 0), pixel (300, 100) gives
// (5, 5). fScale must not be zero.
TVector2 TopViewPoint(const TopViewLayout& layout, float px, float py) {
  return TVector2((px - layout.fWidth * 0.5f) / layout.fScale + layout.fCentre.x,
                  (layout.fHeight * 0.5f - py) / layout.fScale + layout.fCentre.y);
}

TVector2 TopViewPixel(const TopViewLayout& layout, const TVector2& point) {
  return TVector2((point.x - layout.fCentre.x) * layout.fScale + layout.fWidth * 0.5f,
                  layout.fHeight * 0.5f - (point.y - layout.fCentre.y) * layout.fScale);
}

TopViewLayout CentredTopView(const TBBox3D& box, int32 width, int32 height) {
  TopViewLayout layout;
  layout.fWidth = width;
  layout.fHeight = height;
  // Only the centre follows the box; the scale keeps its default whatever the building's size.
  if (!box.IsEmpty()) layout.fCentre = TVector2((box.fMin.x + box.fMax.x) * 0.5f, (box.fMin.y + box.fMax.y) * 0.5f);
  return layout;
}

MCResult TopViewPane::GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) {
  const TVector2 p = TopViewPoint(fLayout, static_cast<float>(point.x), static_cast<float>(point.y));
  origin = TVector3(p.x, p.y, kTopViewEyeHeight);
  direction = TVector3(0, 0, -1);
  return MC_S_OK;
}

PerspectivePane::PerspectivePane(const TBBox3D& box, int32 width, int32 height)
    : CameraPane(kCameraPerspective, width, height), fWidth(width), fHeight(height) {
  TVector3 centre;
  float radius = 1;
  if (!box.IsEmpty()) {
    centre = (box.fMin + box.fMax) * 0.5f;
    // Half the box's diagonal, but at least 1, so that a box of no size still leaves the eye away
    // from the centre.
    radius = std::fmax(1.0f, (box.fMax - box.fMin).GetLength() * 0.5f);
  }
  fEye = centre + Unit(TVector3(-1, -1.5f, 1)) * (radius * 2.5f);
  fForward = Unit(centre - fEye);
  // The view slants down and is never parallel to Z, so this product is not zero. The order of the
  // factors here and in fUp makes fUp point upwards.
  fRight = Unit(CrossProduct(fForward, TVector3(0, 0, 1)));
  fUp = CrossProduct(fRight, fForward);
}

MCResult PerspectivePane::GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) {
  const float halfWidth = std::tan(30.0f * 3.14159265f / 180.0f);
  // Both axes are divided by half the width, which keeps pixels square: in a 400 x 200 pane x
  // reaches 0.577 at the side and y 0.289 at the top.
  const float x = (point.x - fWidth * 0.5f) / (fWidth * 0.5f) * halfWidth;
  const float y = (fHeight * 0.5f - point.y) / (fWidth * 0.5f) * halfWidth;
  origin = fEye;
  direction = Unit(fForward + fRight * x + fUp * y);
  return MC_S_OK;
}
