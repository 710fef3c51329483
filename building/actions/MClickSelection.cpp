/*
 * Turns a picked element and the two click modes into a new selection on the building. The
 * element's selected flag is read first, a double click may then widen the selection through
 * SelectWhole, and the toggle or replace step follows. Only a click that counts as a change
 * reaches the rebuilding of the extended selection at the end.
 */
#include "building/actions/MClickSelection.h"

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPickedType.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

// The second kind under which a room may be picked (the host's own room kind).
constexpr int32 kPickedRoomAlternate = 5;

// The double-click selection of a connected whole; false for kinds that have none.
bool SelectWhole(int32 kind, CommonBase* element) {
  // The kind picks the branch and the cast confirms it: an element of another class gives false
  // and nothing is selected.
  if (kind == kPickedRoom || kind == kPickedRoomAlternate) {
    Room* room = dynamic_cast<Room*>(element);
    if (room) room->SetCompleteSelection();
    return room != nullptr;
  }
  if (kind == kPickedWall) {
    Wall* wall = dynamic_cast<Wall*>(element);
    if (wall) wall->SetCompleteSelection();
    return wall != nullptr;
  }
  if (kind == kPickedRoof) {
    Roof* roof = dynamic_cast<Roof*>(element);
    if (!roof || !roof->GetLevel()) return false;
    roof->GetLevel()->SetSelection(true);
    return true;
  }
  return false;
}

}  // namespace

bool ApplyClickSelection(BuildingPrim* building, int32 kind, CommonBase* element, bool extend, bool whole) {
  bool changed = true;
  if (!element) {
    if (extend) return false;
    building->SetSelection(false);
  } else {
    // Read before SelectWhole, which may set this flag itself and so spoil the toggle and replace
    // decisions below.
    const bool wasSelected = element->HasFlag(kSelectedFlag);
    changed = !wasSelected || extend;
    // For a plain double click on a selected wall, changed starts as false and becomes true here.
    // Neither branch below then runs, so the whole network stays selected.
    if (whole && SelectWhole(kind, element)) changed = true;
    if (extend) {
      element->SetSelection(!wasSelected);
      building->GetData().fStatusValid = 0;
    } else if (!wasSelected) {
      building->SetSelection(false);
      element->SetSelection(true);
    }
  }
  if (!changed) return false;
  building->BuildExtendedSelection();
  building->GetData().fStatusValid = 0;
  if (gMenuUtilities) gMenuUtilities->InvalidateMenus();
  return true;
}
