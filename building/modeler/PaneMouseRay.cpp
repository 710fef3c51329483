/*
 * Asks a pane's 3D host part for its pick ray; fValid keeps its initial false when the pane or
 * host part is null.
 */
#include "building/modeler/PaneMouseRay.h"

#include "building/modeler/MBuildingPanePart.h"

MouseRay GetMouseRay(BuildingPanePart* pane, const TMCPoint& point) {
  MouseRay ray;
  I3DEditorHostPanePart* host = pane ? pane->Get3DEditorHostPanePart() : nullptr;
  if (host) ray.fValid = host->GetPickRay(point, ray.fOrigin, ray.fDirection) == MC_S_OK;
  return ray;
}
