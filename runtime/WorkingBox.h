#pragma once
// The working box of a modeling room: three grid planes through the placement's origin
// (0 the x-y plane, 1 the y-z plane, 2 the x-z plane), the box they span and the three
// reference-image planes 3 (right), 4 (top) and 5 (front), which show a file while active.
// Each picture lies on the box's face that is farthest from the view it belongs to (x
// low, z low, y high), upright and unmirrored as that view sees it, framed by its outline.

#include <memory>
#include <string>

#include "host/FacetMesh.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"
#include "runtime/RasterImage.h"

class FileFormatService;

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
  friend class WorkingBox;

  float fSpacingU = 1;
  float fSpacingV = 1;
  std::string fImage;
  uint8 fActive = 0;
  // The picture of the file last imported, and that file: a file is read once, however
  // often the panes draw.
  std::shared_ptr<const RasterImage> fPicture;
  std::string fPictureFile;
};

class WorkingBox final : public THostObject<I3DShWorkingBox> {
 public:
  static constexpr int32 kPlaneCount = 6;
  // Colour of the grid lines in the panes.
  static constexpr TMCColorRGBA8 kGridColor{199, 204, 214, 255};

  // Pictures are read through `importers`' image importer; without it the image planes
  // show their outlines alone.
  explicit WorkingBox(HostCallLog& log, const FileFormatService* importers = nullptr);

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
  // The corners of image plane `plane` (3 to 5): its picture's top left, top right,
  // bottom right and bottom left.
  void ImageCorners(int32 plane, TVector3 (&corners)[4]) const;

 private:
  // The picture of an image plane's file, imported the first time it is asked for; a
  // file that cannot be imported is logged once and gives null.
  const std::shared_ptr<const RasterImage>& Picture(int32 plane);

  HostCallLog& fLog;
  const FileFormatService* fImporters;
  TMCCountedPtr<GridPlane> fPlanes[kPlaneCount];
  int32 fCurrent = 0;
  TBBox3D fBox;
  TTransform3D fPlacement;
};
