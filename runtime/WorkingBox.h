#pragma once
// The working box of a modeling room: three grid planes through the placement's origin
// (0 the x-y plane, 1 the y-z plane, 2 the x-z plane), the box they span and the three
// reference-image planes 3 (right), 4 (top) and 5 (front), which show a file while active.

#include <string>

#include "host/FacetMesh.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class GridPlane final : public THostObject<I3DShGridPlane> {
 public:
  GridPlane() : THostObject(IID_I3DShGridPlane) {}

  MCResult SetGridSpacing(float u, float v) override;
  MCResult GetGridSpacing(float& u, float& v) override;
  MCResult SetImageFile(const TMCString& path) override;
  MCResult SetActive(uint8 active) override;
  uint8 IsActive() override { return fActive; }

  const std::string& GetImageFile() const { return fImage; }

 private:
  float fSpacingU = 1;
  float fSpacingV = 1;
  std::string fImage;
  uint8 fActive = 0;
};

class WorkingBox final : public THostObject<I3DShWorkingBox> {
 public:
  static constexpr int32 kPlaneCount = 6;
  // Colour of the grid lines in the panes.
  static constexpr TMCColorRGBA8 kGridColor{199, 204, 214, 255};

  explicit WorkingBox(HostCallLog& log);

  MCResult GetPlane(I3DShGridPlane** plane, int32 index) override;
  MCResult SetCurrentPlane(int32 index) override;
  int32 GetCurrentPlane() override { return fCurrent; }
  MCResult SetBox(const TBBox3D& box) override;
  MCResult GetBox(TBBox3D& box) override;
  MCResult SetPlacement(const TTransform3D& placement) override;
  MCResult GetPlacement(TTransform3D& placement) override;
  MCResult Refresh() override;
  MCResult AddRenderables(TRenderableArray& list, int32 plane) override;

  GridPlane& GetGridPlane(int32 index) { return *fPlanes[index]; }
  // The lines of a grid plane across the box, `spacing` apart through the placement's
  // origin.
  void MakeGrid(int32 plane, TSegmentMesh& mesh) const;

 private:
  HostCallLog& fLog;
  TMCCountedPtr<GridPlane> fPlanes[kPlaneCount];
  int32 fCurrent = 0;
  TBBox3D fBox;
  TTransform3D fPlacement;
};
