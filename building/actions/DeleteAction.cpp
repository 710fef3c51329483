/*
 * Deletes either the whole selection or one picked element, as told by a flag that the two Create
 * forms set. The pick is made at creation and kept, so Change acts on what was under the click at
 * that time. The elements' own methods do the removing; this code chooses the method and refreshes
 * the extended selection after a picked deletion.
 */
#include "building/actions/DeleteAction.h"

#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/PPoint.h"

namespace {

// A wall picked by its axis edge, and a room seen from below.
constexpr int32 kPickedWallEdge = 8;
constexpr int32 kPickedRoomBelow = 5;

// The menu form's empty picking: no pane, so nothing is picked.
Picking NoPicking(BuildingModeler* modeler) { return Picking(modeler, nullptr, TMCPoint{0, 0}, 0); }

}  // namespace

DeleteAction::DeleteAction(BuildingModeler* modeler, const Picking& picking, uint8 deleteSelection)
    : StructuralAction(modeler), fDeleteSelection(deleteSelection), fPicking(picking) {}

MCResult DeleteAction::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new DeleteAction(modeler, NoPicking(modeler), 1);
  return MC_S_OK;
}

MCResult DeleteAction::Create(IShAction** out, BuildingModeler* modeler, const TMCPoint& point,
                              BuildingPanePart* pane) {
  // Without a pane the filter is 0 and, as in the menu form, nothing is picked.
  const Picking picking(modeler, pane, point, pane ? pane->GetPickingFilter() : 0);
  TMCCountedCreateHelper<IShAction> result(out);
  result = new DeleteAction(modeler, picking, 0);
  return MC_S_OK;
}

void DeleteAction::Change() {
  if (fDeleteSelection) {
    fBuilding->DeleteSelection(kAllLevels);
    return;
  }
  DeletePicked();
  // Marking comes before building: the other way round, the extended selection just built would be
  // stale again at once.
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  fBuilding->BuildExtendedSelection();
}

// The pick's type says which class to expect and the dynamic_cast confirms it, so a null element
// or one of another class deletes nothing. The type alone would not be enough to call the class's
// method.
void DeleteAction::DeletePicked() {
  // Each deletion may drop the last reference its building held to the element.
  const TMCCountedPtr<CommonBase> element(fPicking.GetElement());
  switch (fPicking.GetType()) {
    case kPickedWall:
    case kPickedWallEdge:
      if (Wall* wall = dynamic_cast<Wall*>(element.get())) {
        // Done while the wall is still part of the plan, since after DeleteWall what surrounds it
        // might no longer be reachable through it.
        wall->InvalidateTessellation(true);
        wall->DeleteWall();
      }
      return;
    case kPickedWallObject:
      // An inserted object is deleted by taking it off its wall. The wall may have held the last
      // reference, so the counted pointer above keeps the object alive until its own method has
      // returned.
      if (WallSubObject* object = dynamic_cast<WallSubObject*>(element.get())) object->SetOnWall(nullptr);
      return;
    case kPickedRoom:
    case kPickedRoomBelow:
      if (Room* room = dynamic_cast<Room*>(element.get())) {
        // As with a wall, the room is marked before it leaves the plan.
        room->InvalidateTessellation(true);
        room->DeleteRoom();
      }
      return;
    case kPickedRoomObject:
      if (RoomSubObject* object = dynamic_cast<RoomSubObject*>(element.get())) object->SetInRoom(nullptr);
      return;
    case kPickedRoof:
      if (Roof* roof = dynamic_cast<Roof*>(element.get())) roof->DeleteRoof();
      return;
    case kPickedPlanPoint:
      if (VPoint* point = dynamic_cast<VPoint*>(element.get())) point->DeletePoint();
      return;
    case kPickedRoofPoint:
      if (RoofPoint* point = dynamic_cast<RoofPoint*>(element.get())) point->DeleteRoofPoint();
      return;
    case kPickedProfilePoint:
      if (ProfilePoint* point = dynamic_cast<ProfilePoint*>(element.get())) point->DeleteProfilePoint();
      return;
    default:
      return;
  }
}

MCResult MakeDeleteSelectionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs&) {
  return DeleteAction::Create(out, modeler);
}
