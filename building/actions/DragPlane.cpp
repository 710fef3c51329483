#include "building/actions/DragPlane.h"

#include "building/modeler/MBuildingPanePart.h"
#include "host/Intersection3D.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

int32 PaneCameraType(BuildingPanePart* pane) {
  return pane && pane->Get3DEditorHostPanePart() ? pane->GetCameraType() : 0;
}

bool PaneDragPoint(BuildingPanePart* pane, const TMCPoint& current, const TVector3& normal, const TVector3& through,
                   TVector3& at) {
  I3DEditorHostPanePart* hostPane = pane ? pane->Get3DEditorHostPanePart() : nullptr;
  if (!hostPane) return false;
  TVector3 origin;
  TVector3 direction;
  if (hostPane->GetPickRay(current, origin, direction) != MC_S_OK) return false;
  TVector3 hit;
  if (!IntersectLinePlane2(origin, direction, normal, through, hit)) return false;
  // On an axis plane the axis it is normal to stays exactly where the press was, whatever
  // the rounding of the intersection.
  if (normal.x == 0 && normal.y == 0) hit.z = through.z;
  if (normal.x == 0 && normal.z == 0) hit.y = through.y;
  if (normal.y == 0 && normal.z == 0) hit.x = through.x;
  at = hit;
  return true;
}
