#include "building/modeler/MMouseDown.h"

#include "building/actions/MBuildWallAction.h"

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

// Wall-object tools as bits over tool - 3007: windows 3007 to 3014 and doors 3017 to 3022.
constexpr uint32 kWallObjectToolMask = 0xFCFF;
constexpr int32 kWallObjectToolCount = 16;

}  // namespace

EWallType WallTypeOfTool(int32 tool) {
  return tool >= kFirstCrenelWallTool && tool <= kLastCrenelWallTool ? static_cast<EWallType>(tool - 3050) : kPlainWall;
}

bool IsWallObjectTool(int32 tool) {
  const int32 bit = tool - kFirstWindowTool;
  return bit >= 0 && bit < kWallObjectToolCount && (kWallObjectToolMask >> bit) & 1;
}

bool IsRoomObjectTool(int32 tool) { return tool >= kFirstRoomObjectTool && tool <= kLastRoomObjectTool; }

int32 LevelContentOfTool(int32 tool) {
  if (tool == kInsertWalledLevelTool) return -3;
  if (tool == kInsertEmptyLevelTool) return -1;
  return -2;
}

void HandOver(BuildingModeler* modeler, BuildingPanePart* pane, IShAction* command, int32 commandId,
              IShMouseAction* tool, const TMCPoint& point) {
  if (!gActionManager) return;
  if (command) gActionManager->PostAction(command, commandId, modeler->GetResponder());
  if (!tool) return;
  TMCCountedPtr<IMFPart> part;
  if (I3DEditorHostPanePart* hostPane = pane->Get3DEditorHostPanePart())
    hostPane->QueryInterface(IID_IMFPart, part.AsSlot());
  gActionManager->TrackMouseAction(tool, kToolActionId, modeler->GetResponder(), part, point);
}

uint8 SelectTool(BuildingModeler* modeler, const TMCPoint& point, const TMCPlatformEvent& event,
                 BuildingPanePart* pane, int32 tool) {
  try {
    const uint8 noDrag = gActionManager ? gActionManager->NoDragState() : 0;
    BuildingPrim* building = modeler->GetBuildingNoAddRef();
    const bool anySelected = building && building->GetStatus()->fAnySelected;
    const Picking picking(modeler, pane, point, pane->GetPickingFilter());
    TMCCountedPtr<IShAction> command;
    TMCCountedPtr<IShMouseAction> drag;
    (void)noDrag;
    (void)anySelected;
    (void)event;
    (void)tool;
    HandOver(modeler, pane, command, kToolActionId, drag, point);
  } catch (...) {
    HandleCurrentException("MouseDown::SelectTool");
  }
  return 1;
}

uint8 BuildWallTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool) {
  TMCCountedPtr<IShAction> command;
  const EWallType type = tool >= 3051 && tool <= 3055 ? static_cast<EWallType>(tool - 3050) : kPlainWall;
  BuildWallAction::Create(&command, modeler, pane, point, type);
  HandOver(modeler, pane, command, kToolActionId, nullptr, point);
  return 1;
}

uint8 InsertObjectTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool) {
  const Picking picking(modeler, pane, point, pane->GetPickingFilter());
  const int32 kind = picking.GetType();
  const bool onRoom = (kind == kPickedRoom || kind == kPickedRoom + 1) && IsRoomObjectTool(tool);
  const bool onWall = kind == kPickedWall && IsWallObjectTool(tool);
  // The insertion commands are not part of this modeler yet: nothing is posted.
  (void)onRoom;
  (void)onWall;
  return 0;
}

uint8 InsertLevelTool(BuildingModeler* modeler, const TMCPoint& point, BuildingPanePart* pane, int32 tool) {
  const Picking picking(modeler, pane, point, kPickLevels);
  const int32 kind = picking.GetType();
  if (kind != kPickedLevelUpperHalf && kind != kPickedLevelLowerHalf) return 0;
  (void)tool;
  return 0;
}

uint8 DeleteTool(BuildingModeler*, const TMCPoint&, BuildingPanePart*, int32) { return 0; }

}  // namespace MouseDown
