/*
 * Chooses the drag action for a press in two stages. The picked kind selects the family, whole
 * object or outline point, and the tool id selects move, rotate or scale within it. Wall and room
 * kinds share a family, since the action receives the picking and can tell them apart itself.
 */
#include "building/actions/ObjectDragTools.h"

#include "building/actions/MoveHolePointMouseAction.h"
#include "building/actions/RotateHolePointMouseAction.h"
#include "building/actions/ScaleHolePointMouseAction.h"
#include "building/actions/MoveObjectMouseAction.h"
#include "building/actions/RotateObjectMouseAction.h"
#include "building/actions/ScaleObjectMouseAction.h"
#include "building/modeler/ModelerIds.h"

bool MakeObjectDragTool(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                        const Picking& picking, const TMCPoint& point, int32 tool) {
  switch (picking.GetType()) {
    case kPickedWallObject:
    case kPickedRoomObject:
      if (tool == kHostMoveTool) MoveObjectMouseAction::Create(out, modeler, pane, picking, point);
      if (tool == kHostRotateTool) RotateObjectMouseAction::Create(out, modeler, pane, picking, point);
      if (tool == kHostScaleTool) ScaleObjectMouseAction::Create(out, modeler, pane, picking, point);
      // True speaks for the picked kind alone: an object handle with some other tool gets here
      // with nothing created, so callers must look at `out` as well.
      return true;
    case kPickedWallHolePoint:
    case kPickedRoomHolePoint:
      if (tool == kHostMoveTool) MoveHolePointMouseAction::Create(out, modeler, pane, picking, point);
      if (tool == kHostRotateTool) RotateHolePointMouseAction::Create(out, modeler, pane, picking, point);
      if (tool == kHostScaleTool) ScaleHolePointMouseAction::Create(out, modeler, pane, picking, point);
      return true;
    default:
      return false;
  }
}
