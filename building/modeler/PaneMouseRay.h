#pragma once
// The mouse ray of a modeler pane, as the wall chain's placement takes it.

#include "building/modeler/SnapPointPos.h"
#include "host/TMCRect.h"

class BuildingPanePart;

// The host pane's ray through `point`; not valid without a pane, a host pane or a ray.
MouseRay GetMouseRay(BuildingPanePart* pane, const TMCPoint& point);
