/*
 * Turns a click in a host pane into a pick ray with two sets of frustum planes around it.
 */
#include "building/primitive/PPickRay.h"

#include "building/elements/PGeometry.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

bool MakePickRay(I3DEditorHostPanePart* pane, const TMCPoint& point, FatRay& ray) {
  if (!pane) return false;
  TVector3 origin;
  TVector3 direction;
  if (pane->GetPickRay(point, origin, direction) != MC_S_OK) return false;
  const float length = direction.GetLength();
  // Written this way round to refuse a NaN length as well as zero.
  if (!(length > 0)) return false;
  ray.fOrigin = origin;
  ray.fDirection = direction / length;
  ray.fOuterPlanes.SetElemCount(0);
  ray.fInnerPlanes.SetElemCount(0);
  // With half 2 a click at (10, 10) gives the box (8, 8) to (12, 12).
  const auto box = [&](int32 half, TMCArray<Plane>& planes) {
    MakeRayPlanes(planes, pane, TMCPoint{point.x - half, point.y - half}, TMCPoint{point.x + half, point.y + half},
                  ray.fOrigin, ray.fDirection);
  };
  box(kOuterPickBoxHalf, ray.fOuterPlanes);
  box(kInnerPickBoxHalf, ray.fInnerPlanes);
  return true;
}
