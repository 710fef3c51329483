/*
 * Turns a mouse press into at most one command and one drag tool. The select and insert handlers
 * first build a Picking from the press point and decide by its element or type, while the wall
 * tool passes the point straight to its command. The actions made are held in counted pointers and
 * go through HandOver, which posts the command before it tracks the tool. The return value tells
 * the caller whether the press was used up; the insert handlers answer 0 when no command came out.
 */
#include "building/modeler/MMouseDown.h"

#include "building/actions/InsertLevelAction.h"
#include "building/actions/InsertObjectAction.h"
#include "building/actions/MBuildWallAction.h"
#include "building/actions/MMarqueeMouseAction.h"
#include "building/actions/MSelectionAction.h"
#include "building/actions/ObjectDragTools.h"
#include "building/actions/MoveMouseAction.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MPicking.h"
#include "building/modeler/ModelerIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/I3DEditorHostPanePart.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IShAction.h"
#include "host/interfaces/IShActionManager.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace MouseDown {

namespace {

// A room met from below its floor.
constexpr int32 kPickedRoomBelow = 5;

// The drag tool that follows a press on a picked element. Only the move tool of the
// ordinary elements exists so far; the object, profile, hole-point and wall-handle tools
// and the rotate and scale drags are not made.
void MakeDragTool(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                  const TMCPoint& point, int32 tool) {
  // The object tools get the first say; the switch below sees only picks they declined. Leaving
  // `out` unfilled is a normal result: the press then selects without starting a drag.
  if (MakeObjectDragTool(out, modeler, pane, picking, point, tool)) return;
  switch (picking.GetType()) {
    case kPickedWallObject:
    case kPickedRoomObject:
    case kPickedProfilePoint:
    case kPickedWallHolePoint:
    case kPickedRoomHolePoint:
    case kPickedWallHandle:
      return;
    default:
      if (tool == kHostMoveTool) MoveMouseAction::Create(out, modeler, pane, picking, point);
  }
}

}  // namespace

EWallType WallTypeOfTool(int32 tool) {
  // The range test comes first because the subtraction only makes sense for crenellated tools:
  // 3052 gives wall type 2, while 3001 would give -49 and is answered with the plain type instead.
  return tool >= kFirstCrenelWallTool && tool <= kLastCrenelWallTool ? static_cast<EWallType>(tool - 3050) : kPlainWall;
}

void HandOver(BuildingModeler* modeler, BuildingPanePart* pane, IShAction* command, int32 commandId,
              IShMouseAction* tool, const TMCPoint& point) {
  // Without an action manager nothing is posted or tracked, and the callers' counted pointers
  // release what was made.
  if (!gActionManager) return;
  // Posting comes before tracking, so a press that both selects and drags hands over its selection
  // first.
  if (command) gActionManager->PostAction(command, commandId, modeler->GetResponder());
  if (!tool) return;
  // The part stays null when the pane has no host part, and tracking is still started with it.
  TMCCountedPtr<IMFPart> part;
  if (I3DEditorHostPanePart* hostPane = pane->Get3DEditorHostPanePart())
    hostPane->QueryInterface(IID_IMFPart, part.AsSlot());
  gActionManager->TrackMouseAction(tool, kToolActionId, modeler->GetResponder(), part, point);
}

uint8 SelectTool(BuildingModeler* modeler, const TMCPoint& point, const TMCPlatformEvent& event,
                 BuildingPanePart* pane, int32 tool) {
  try {
    const bool noDrag = gActionManager && gActionManager->NoDragState();
    BuildingPrim* building = modeler->GetBuildingNoAddRef();
    const bool anySelected = building && building->GetStatus()->fAnySelected;
    const Picking picking(modeler, pane, point, pane->GetPickingFilter());
    TMCCountedPtr<IShAction> command;
    TMCCountedPtr<IShMouseAction> drag;
    if (picking.GetElement()) {
      // The selection command is made even in the no-drag state; only the drag tool depends on
      // that state.
      SelectionAction::Create(&command, modeler, picking, event, point);
      if (!noDrag) MakeDragTool(&drag, modeler, pane, picking, point, tool);
    } else {
      // Empty space deselects only what is selected, and only without the extend key.
      if (!event.fExtendSelection && anySelected) SelectionAction::Create(&command, modeler, picking, event, point);
      // The marquee does not depend on the extend key or on a present selection, so a press on
      // empty space can start one without posting any command.
      if (!noDrag) MarqueeMouseAction::Create(&drag, modeler, pane, point);
    }
    HandOver(modeler, pane, command, kToolActionId, drag, point);
  } catch (...) {
    // Exceptions end here and the press still counts as consumed. The other handlers let theirs
    // pass to the caller.
    HandleCurrentException("MouseDown::SelectTool");
  }
  return 1;
}

uint8 BuildWallTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool) {
  TMCCountedPtr<IShAction> command;
  BuildWallAction::Create(&command, modeler, pane, point, WallTypeOfTool(tool));
  HandOver(modeler, pane, command, kToolActionId, nullptr, point);
  return 1;
}

uint8 InsertObjectTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool) {
  const Picking picking(modeler, pane, point, pane->GetPickingFilter());
  const bool noDrag = gActionManager && gActionManager->NoDragState();
  const int32 type = picking.GetType();
  const bool roomTool = tool >= kFirstRoomObjectTool && tool <= kLastRoomObjectTool;
  // The wall tools 3007 to 3022 without 3015 and 3016.
  const int32 wallTool = tool - kFirstWindowTool;
  // Bits 8 and 9 of 0xFCFF are clear, which takes out two tools: 3015 gives index 8 and is
  // refused, 3014 gives index 7 and is accepted. The bounds are tested first because a shift by a
  // negative count is undefined.
  const bool wallObjectTool = wallTool >= 0 && wallTool < 16 && ((0xFCFF >> wallTool) & 1);
  TMCCountedPtr<IShAction> command;
  // Tool and target must belong together: a room tool on a wall, or a wall tool on a room, makes
  // no command and the press is answered with 0.
  if (((type == kPickedRoom || type == kPickedRoomBelow) && roomTool) || (type == kPickedWall && wallObjectTool))
    InsertObjectAction::Create(&command, modeler, pane, picking, point, noDrag ? 1 : 0, tool);
  if (!command) return 0;
  HandOver(modeler, pane, command, kToolActionId, nullptr, point);
  return 1;
}

uint8 InsertLevelTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool) {
  // Picks with the level filter instead of the pane's own, so the pane's current picking filter
  // has no influence on this tool.
  const Picking picking(modeler, pane, point, kPickLevels);
  if (picking.GetType() != kPickedLevelUpperHalf && picking.GetType() != kPickedLevelLowerHalf) return 0;
  // A tool that is neither the walled nor the empty one inserts a copied level.
  const int32 content = tool == kInsertWalledLevelTool  ? kLevelWalledAround
                        : tool == kInsertEmptyLevelTool ? kLevelEmpty
                                                        : kLevelCopied;
  TMCCountedPtr<IShAction> command;
  InsertLevelAction::Create(&command, modeler, picking, content);
  if (!command) return 0;
  HandOver(modeler, pane, command, kToolActionId, nullptr, point);
  return 1;
}

// The deletion command is not part of the modeler yet: its tool posts nothing and leaves
// the press to the host.
uint8 DeleteTool(BuildingModeler*, const TMCPoint&, BuildingPanePart*, int32) { return 0; }

}  // namespace MouseDown
