/*
 * Holds the state of a modeling room's working box and turns it into renderables on request. The
 * setters only validate and store; nothing is drawn or read from disk until AddRenderables runs.
 * That call builds one grid with MakeGrid, then for each active image plane places the face with
 * ImageCorners, fetches its image through Picture and adds an outline. The box extents shape both
 * grids and image faces, while the placement moves only the grid lines.
 */
#include "runtime/WorkingBox.h"

#include <cmath>

#include "host/TMCString.h"
#include "runtime/FileFormatService.h"
#include "runtime/HostRenderable.h"

MCResult GridPlane::SetGridSpacing(float u, float v) {
  // The comparisons are negated so that NaN fails them along with zero and negatives. MakeGrid
  // divides by these values, so a refused call leaves the old spacing in place.
  if (!(u > 0) || !(v > 0) || !std::isfinite(u) || !std::isfinite(v)) return MC_E_INVALIDARG;
  fSpacingU = u;
  fSpacingV = v;
  return MC_S_OK;
}

MCResult GridPlane::GetGridSpacing(float& u, float& v) {
  u = fSpacingU;
  v = fSpacingV;
  return MC_S_OK;
}

MCResult GridPlane::SetImageFile(const TMCString& path) {
  // Only the path is stored. WorkingBox::Picture notices the change at the next draw by comparing
  // it with fPictureFile.
  fImage = path.StrGet();
  return MC_S_OK;
}

MCResult GridPlane::SetActive(uint8 active) {
  fActive = active ? 1 : 0;
  return MC_S_OK;
}

WorkingBox::WorkingBox(HostCallLog& log, const FileFormatService* importers)
    : THostObject(IID_I3DShWorkingBox), fLog(log), fImporters(importers) {
  for (TMCCountedPtr<GridPlane>& plane : fPlanes) plane.Adopt(new GridPlane());
  fBox.AddPoint({-10, -10, -5});
  fBox.AddPoint({10, 10, 5});
}

MCResult WorkingBox::GetPlane(I3DShGridPlane** plane, int32 index) {
  // The range is tested before the array is touched; a bad index puts null in the caller's slot
  // and returns an error.
  I3DShGridPlane* found = index >= 0 && index < kPlaneCount ? fPlanes[index].get() : nullptr;
  FillCountedSlot(reinterpret_cast<void**>(plane), found);
  return found ? MC_S_OK : MC_E_INVALIDARG;
}

MCResult WorkingBox::SetCurrentPlane(int32 index) {
  // Only the grid planes 0 to 2 can be current. AddRenderables relies on this when it replaces a
  // negative plane with fCurrent.
  if (index < 0 || index > 2) return MC_E_INVALIDARG;
  fCurrent = index;
  return MC_S_OK;
}

MCResult WorkingBox::SetBox(const TBBox3D& box) {
  // An empty box is refused and the old one kept, because the grid and corner code reads fMin and
  // fMax as real edges.
  if (box.IsEmpty()) return MC_E_INVALIDARG;
  fBox = box;
  return MC_S_OK;
}

MCResult WorkingBox::GetBox(TBBox3D& box) {
  box = fBox;
  return MC_S_OK;
}

MCResult WorkingBox::SetPlacement(const TTransform3D& placement) {
  fPlacement = placement;
  return MC_S_OK;
}

MCResult WorkingBox::GetPlacement(TTransform3D& placement) {
  placement = fPlacement;
  return MC_S_OK;
}

MCResult WorkingBox::Refresh() {
  fLog.Record("working box refreshed");
  return MC_S_OK;
}

void WorkingBox::MakeGrid(int32 plane, TSegmentMesh& mesh) const {
  // Plane axes: (a, b) span the plane, c is its normal axis.
  const int axes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
  // `plane` indexes the table unchecked, so callers must pass 0 to 2. Plane 1, for example, gives
  // a = 1 and b = 2.
  const int a = axes[plane][0], b = axes[plane][1];
  float spacingA = 1, spacingB = 1;
  fPlanes[plane]->GetGridSpacing(spacingA, spacingB);
  // Only the translation is used, so a rotation in the placement does not turn the grid.
  const TVector3 origin = fPlacement.fTranslation;
  // Lines through the origin, spacing apart, across the box; bounded so a tiny spacing
  // cannot flood the pane.
  constexpr int kMaxLines = 400;
  const auto lines = [&](int along, int across, float spacing) {
    const float from = fBox.fMin[across], to = fBox.fMax[across];
    // Rounds up to the first grid position inside the box. With origin 3, spacing 4 and an edge at
    // -10, ceil(-3.25) is -3 and the first line is at -9; up to 10 the lines are -9, -5, -1, 3 and
    // 7.
    const float first = origin[across] + std::ceil((from - origin[across]) / spacing) * spacing;
    int count = 0;
    // Each position is computed afresh from `first`, so rounding errors do not add up. The small
    // slack keeps a line that falls on the far edge, and the limit applies to each direction
    // separately.
    for (float t = first; t <= to + spacing * 1e-4f && count < kMaxLines; t = first + spacing * ++count) {
      TVector3 p, q;
      p[across] = q[across] = t;
      p[along] = fBox.fMin[along];
      q[along] = fBox.fMax[along];
      // Read before the two vertices are added, so the segment joins exactly those two even when
      // the mesh already holds lines.
      const uint32 index = mesh.fVertices.GetElemCount();
      mesh.fVertices.AddElem(p);
      mesh.fVertices.AddElem(q);
      mesh.fSegments.AddElem({index, index + 1});
      mesh.fColors.AddElem(kGridColor);
    }
  };
  // Lines running along a are spread over b and so take b's spacing, and the reverse for the
  // second call.
  lines(a, b, spacingB);
  lines(b, a, spacingA);
}

void WorkingBox::ImageCorners(int32 plane, TVector3 (&corners)[4]) const {
  // The face's normal axis and where it lies; the picture's rightward and upward axes.
  const int normal = plane == 3 ? 0 : plane == 4 ? 2 : 1;
  const float at = plane == 5 ? fBox.fMax[normal] : fBox.fMin[normal];
  const int right = plane == 3 ? 1 : 0, up = plane == 4 ? 1 : 2;
  // The order walks round the face, so neighbouring corners share an edge, which the outline
  // needs. For plane 3 and a box from (-10, -10, -5) to (10, 10, 5), the first corner is (-10,
  // -10, 5).
  const bool rightHigh[4] = {false, true, true, false}, upHigh[4] = {true, true, false, false};
  for (int corner = 0; corner < 4; ++corner) {
    TVector3& p = corners[corner];
    p[normal] = at;
    p[right] = rightHigh[corner] ? fBox.fMax[right] : fBox.fMin[right];
    p[up] = upHigh[corner] ? fBox.fMax[up] : fBox.fMin[up];
  }
}

const std::shared_ptr<const RasterImage>& WorkingBox::Picture(int32 plane) {
  GridPlane& grid = *fPlanes[plane];
  if (grid.fPictureFile != grid.fImage) {
    // The path is noted before the import is tried, so a failed file is neither retried nor logged
    // again until the path changes. The old picture is dropped too, so it cannot stand in for the
    // new file.
    grid.fPictureFile = grid.fImage;
    grid.fPicture.reset();
    std::string error = "no image importer";
    if (!grid.fImage.empty() && fImporters) grid.fPicture = fImporters->ImportImage(grid.fImage, error);
    if (!grid.fImage.empty() && !grid.fPicture)
      fLog.Record("working box: image plane " + std::to_string(plane) + " shows no picture of " + grid.fImage + ": " +
                  error);
  }
  return grid.fPicture;
}

MCResult WorkingBox::AddRenderables(TRenderableArray& list, int32 plane) {
  if (plane < 0) plane = fCurrent;
  if (plane > 2) return MC_E_INVALIDARG;
  TMCCountedPtr<HostRenderable> grid = HostRenderable::MakeSegments();
  MakeGrid(plane, grid->GetSegments());
  TRenderableAndTfm entry;
  entry.fRenderable = grid.get();
  list.AddElem(entry);
  for (int32 image = 3; image < kPlaneCount; ++image) {
    // Skipping here, before Picture, means an inactive plane's file is not imported.
    if (!fPlanes[image]->IsActive()) continue;
    TVector3 corners[4];
    ImageCorners(image, corners);
    if (const std::shared_ptr<const RasterImage>& picture = Picture(image)) {
      entry.fRenderable = HostRenderable::MakePicture(corners, picture, fPlanes[image]->GetImageFile()).get();
      list.AddElem(entry);
    }
    TMCCountedPtr<HostRenderable> outline = HostRenderable::MakeSegments();
    TSegmentMesh& mesh = outline->GetSegments();
    for (int corner = 0; corner < 4; ++corner) {
      mesh.fVertices.AddElem(corners[corner]);
      // The remainder closes the loop: 0-1, 1-2, 2-3, 3-0.
      mesh.fSegments.AddElem({static_cast<uint32>(corner), static_cast<uint32>((corner + 1) % 4)});
      mesh.fColors.AddElem({89, 140, 217, 255});
    }
    entry.fRenderable = outline.get();
    list.AddElem(entry);
  }
  return MC_S_OK;
}
