#pragma once
// The mouse-down handlers of the modeler's tools: each looks at what lies under the press,
// makes at most one command and one drag tool, hands them to the host's action manager
// (commands under 1007, deletions under 4330) and keeps no reference. Each answers whether
// the press was consumed.

#include "building/elements/PLevel.h"
#include "host/TMCPlatformEvent.h"
#include "host/TMCRect.h"

class BuildingModeler;
class BuildingPanePart;
struct IShAction;
struct IShMouseAction;

namespace MouseDown {

// The host's move (18003), rotate (18004) and scale (18005) tools: select what lies under
// the press and drag it, or deselect and draw a marquee. Always true.
uint8 SelectTool(BuildingModeler* modeler, const TMCPoint& point, const TMCPlatformEvent& event,
                 BuildingPanePart* pane, int32 tool);
// A click of a wall tool (3001, 3051 to 3055). Always true.
uint8 BuildWallTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool);
// An object tool on a wall or a room; true when a command was posted. The new object
// follows the mouse unless the host is in its no-drag state.
uint8 InsertObjectTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool);
// A level tool on a level; true when a command was posted.
uint8 InsertLevelTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool);
// The delete tool; true when a command was made and posted (none is made yet).
uint8 DeleteTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool);

// The wall type of a wall tool: tool - 3050 for the crenellated ones, else plain.
EWallType WallTypeOfTool(int32 tool);
// Posts `command` (when made) with `commandId`, then tracks `tool` (when made) in the
// pane's host part at `point`.
void HandOver(BuildingModeler* modeler, BuildingPanePart* pane, IShAction* command, int32 commandId,
              IShMouseAction* tool, const TMCPoint& point);

}  // namespace MouseDown
