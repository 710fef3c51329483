#pragma once
// The working box of a modeling room: three grid planes (0 to 2), the box and its
// placement, and the reference-image planes 3 to 5.

#include "host/IMCUnknown.h"
#include "host/TBBox.h"
#include "host/TTransform.h"
#include "host/interfaces/I3DShRenderable.h"

class TMCString;

struct I3DShGridPlane : public IMCUnknown {
  virtual MCResult SetGridSpacing(float u, float v) = 0;
  virtual MCResult GetGridSpacing(float& u, float& v) = 0;
  // A reference-image plane shows the image file; an empty path removes it.
  virtual MCResult SetImageFile(const TMCString& path) = 0;
  virtual MCResult SetActive(uint8 active) = 0;
  virtual uint8 IsActive() = 0;

 protected:
  ~I3DShGridPlane() = default;
};

struct I3DShWorkingBox : public IMCUnknown {
  // Plane 0 to 5 in the counted slot; MC_E_INVALIDARG and null for another index.
  virtual MCResult GetPlane(I3DShGridPlane** plane, int32 index) = 0;
  virtual MCResult SetCurrentPlane(int32 index) = 0;
  virtual int32 GetCurrentPlane() = 0;
  virtual MCResult SetBox(const TBBox3D& box) = 0;
  virtual MCResult GetBox(TBBox3D& box) = 0;
  virtual MCResult SetPlacement(const TTransform3D& placement) = 0;
  virtual MCResult GetPlacement(TTransform3D& placement) = 0;
  virtual MCResult Refresh() = 0;
  // Appends the grid of plane 0 to 2 (-1: the current plane) and the outlines of the
  // active image planes.
  virtual MCResult AddRenderables(TRenderableArray& list, int32 plane) = 0;

 protected:
  ~I3DShWorkingBox() = default;
};
