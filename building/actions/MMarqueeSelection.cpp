/*
 * Turns a marquee drag into a selection: the two corners become an ordered rectangle, the
 * rectangle and a pick ray give the frustum planes, and the building selects by those planes.
 */
#include "building/actions/MMarqueeSelection.h"

#include <algorithm>

#include "building/elements/PGeometry.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DEditorHostPanePart.h"

// Sorting each axis lets the drag run in any direction: (50, 80) to (20, 100) gives left 20, top
// 80, right 50, bottom 100.
TMCRect MarqueeRectangle(const TMCPoint& first, const TMCPoint& current) {
  TMCRect rect;
  rect.left = std::min(first.x, current.x);
  rect.top = std::min(first.y, current.y);
  rect.right = std::max(first.x, current.x);
  rect.bottom = std::max(first.y, current.y);
  return rect;
}

TMCRect ApplyMarqueeFrame(BuildingPrim* building, I3DEditorHostPanePart* pane, const TMCPoint& start,
                          const TMCPoint& first, const TMCPoint& current, int32 selector) {
  const TMCRect rect = MarqueeRectangle(first, current);
  const TMCPoint centre{(start.x + current.x) / 2, (start.y + current.y) / 2};
  TVector3 origin;
  TVector3 direction;
  pane->GetPickRay(centre, origin, direction);
  TMCArray<Plane> planes;
  MakeRayPlanes(planes, pane, TMCPoint{rect.left, rect.top}, TMCPoint{rect.right, rect.bottom}, origin, direction);
  building->SetMarquee(planes, 0, selector);
  return rect;
}
