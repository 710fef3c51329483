#pragma once
// Where a drag tool's pane puts the mouse: the pane's pick ray met with the tool's drag
// plane.

#include "host/MCTypes.h"
#include "host/TMCRect.h"
#include "host/TVector.h"

class BuildingPanePart;

// The camera type of the pane's host part, 0 without one.
int32 PaneCameraType(BuildingPanePart* pane);
// The point under pane pixel `current` on the plane through `through` with normal
// `normal`. False, with `at` untouched, without a host part or pick ray, or when the ray
// runs parallel to the plane.
bool PaneDragPoint(BuildingPanePart* pane, const TMCPoint& current, const TVector3& normal, const TVector3& through,
                   TVector3& at);
