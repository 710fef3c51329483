#pragma once
// The modeler panes plughost lays out for plan views and picks: a top view (camera type 3)
// and a perspective view, each W x H pixels. Pixels are the panes' own points, y down.

#include "host/TBBox.h"
#include "host/TVector.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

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

// A pane that is no COM object of its own: it lives on the caller's stack and counts
// nothing.
class StackPane : public I3DEditorHostPanePart {
 public:
  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }

 protected:
  ~StackPane() = default;
};

// Orthographic rays straight down from above everything.
class TopViewPane final : public StackPane {
 public:
  explicit TopViewPane(const TopViewLayout& layout) : fLayout(layout) {}
  MCResult GetPickRay(const TMCPoint& point, TVector3& origin, TVector3& direction) override;

 private:
  TopViewLayout fLayout;
};

// A camera looking at the centre of `box` from the south-west, above it, with a 60 degree
// field of view across the pane's width.
class PerspectivePane final : public StackPane {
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
