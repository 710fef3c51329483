#pragma once
// Where a click or a mouse move puts the end of the wall chain: onto a picked plan point,
// along a picked wall, or where the mouse ray meets the level's floor plane.

#include "host/MCTypes.h"
#include "host/TVector.h"

class BuildingPrim;
class CommonBase;
class VPoint;

// What lies under the mouse, as a pick found it.
struct PickedUnderMouse {
  int32 fType = 0;  // EPickedType
  CommonBase* fElement = nullptr;
  TVector3 fPosition;
};

// The pane's ray through the mouse; `fValid` false when the pane gave none.
struct MouseRay {
  bool fValid = false;
  TVector3 fOrigin;
  TVector3 fDirection;
};

// With `helper` and not `newPoint` the helper itself is moved and answered; otherwise the
// point for a click is answered: an existing point, a point split into a wall, or a new
// point of `level`. `snapped` tells whether the result lies on an existing point or
// wall. The answer carries no reference of its own (the level keeps the point); null
// when there is nowhere to place it.
VPoint* SnapPointPos(BuildingPrim* building, const PickedUnderMouse& picked, const MouseRay& ray, VPoint* helper,
                     int32 level, uint8 newPoint, uint8& snapped);
