#pragma once
// The drag tool of a press with the host's move, rotate or scale tool on an inserted
// object's handle or, under hole edition, on one of its outline points.

#include "host/MCTypes.h"
#include "host/TMCRect.h"

class BuildingModeler;
class BuildingPanePart;
class Picking;
struct IShMouseAction;

// False, `out` left alone, when the picked kind is neither an object handle nor a hole
// point; otherwise true, with the tool for `tool` in `out` (none for other tools).
bool MakeObjectDragTool(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                        const Picking& picking, const TMCPoint& point, int32 tool);
