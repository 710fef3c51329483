#pragma once
// The modeler panes plughost lays out for plan views and picks: a top view (camera type 3)
// and a perspective view, each W x H pixels. Pixels are the panes' own points, y down.

#include "host/TBBox.h"
#include "host/TVector.h"
#include "runtime/CameraPane.h"

struct TopViewLayout {
  int32 fWidth = 400;
  int32 fHeight = 400;
  float fScale = 20;  // pixels a unit
  TVector2 fCentre;   // the view-plane point at the pane's centre
};

// The view-plane point of pixel (px, py) of a top view: north (+y) up.
TVector2 TopViewPoint(const TopViewLayout& layout, float px, float py);
// The pixel of a view-plane point: the inverse of TopViewPoint.
TVector2 TopViewPixel(const TopViewLayout& layout, const TVector2& point);
// The layout centred on the plan of `box`.
TopViewLayout CentredTopView(const TBBox3D& box, int32 width, int32 height);

// Orthographic rays straight down from above everything.
class TopViewPane final : public CameraPane {
 public:
  explicit TopViewPane(const TopViewLayout& layout)
      : CameraPane(kCameraTop, layout.fWidth, layout.fHeight), fLayout(layout) {}
  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override;

 private:
  TopViewLayout fLayout;
};

// A camera looking at the centre of `box` from the south-west, above it, with a 60 degree
// field of view across the pane's width.
class PerspectivePane final : public CameraPane {
 public:
  PerspectivePane(const TBBox3D& box, int32 width, int32 height);
  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override;

 private:
  int32 fWidth;
  int32 fHeight;
  TVector3 fEye;
  TVector3 fForward;
  TVector3 fRight;
  TVector3 fUp;
};
