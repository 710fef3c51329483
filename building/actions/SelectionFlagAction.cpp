/*
 * Sets or clears one kind of flag on the selected elements and takes the change back from a flat
 * list of bytes. Do and Redo both run the building's setter, which fills the list; Undo walks the
 * selection again and hands the bytes out by position. Nothing in the list says which element a
 * byte belongs to, so undo is right only while the selection, the hidden levels and the element
 * order are as they were when the setter ran.
 */
#include "building/actions/SelectionFlagAction.h"

#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/MenuCommandFactory.h"

namespace {

// Hands out the saved bytes in order.
class SavedBytes {
 public:
  // Holds bare pointers into the array, so the array must outlive this object and must not be
  // resized meanwhile.
  explicit SavedBytes(const TMCArray<uint8>& saved) : fNext(saved.begin()), fEnd(saved.end()) {}
  // Once the bytes are used up this answers false and leaves `on` alone; the callers then leave
  // the element as it is.
  bool Next(bool& on) {
    if (fNext == fEnd) return false;
    on = *fNext++ != 0;
    return true;
  }

 private:
  const uint8* fNext;
  const uint8* fEnd;
};

void SetBit(CommonBase* element, uint32 bit, bool on) {
  if (on)
    element->SetFlag(bit);
  else
    element->ClearFlag(bit);
}

template <typename T, typename F>
void ForEachSelected(const TMCCountedPtrArray<T>& list, F&& f) {
  for (T* element : list)
    if (element->HasFlag(kSelectedFlag)) f(element);
}

}  // namespace

void RestoreSelectionFlags(BuildingPrim* building, int32 type, const TMCArray<uint8>& saved) {
  SavedBytes bytes(saved);
  bool on = false;
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    Level* level = building->GetLevel(i);
    // A hidden level must be passed over without taking a byte, or the elements of later levels
    // would get values that belong to others.
    if (level->HasFlag(kHiddenFlag)) continue;
    Plan& plan = level->GetPlan();
    switch (type) {
      case kNoCeilingFlagType:
        ForEachSelected(plan.GetRooms(), [&](Room* room) {
          if (!bytes.Next(on)) return;
          SetBit(room, kRoomNoCeilingFlag, on);
          room->InvalidateTessellation(false);
        });
        break;
      case kExtraHeightFlagType:
        ForEachSelected(plan.GetWalls(), [&](Wall* wall) {
          if (bytes.Next(on)) wall->ExtraHeight(on);
        });
        break;
      case kAutoFlipFlagType: {
        const auto flip = [&](SubObject* object) {
          if (!bytes.Next(on)) return;
          SetBit(object, kObjectAutoFlipFlag, on);
          // The placement of the linked object follows the flag: as after the setter,
          // everything computed from it is stale.
          object->Invalidate();
        };
        // Room objects come before wall objects within each level. With two selected room objects
        // and one selected wall object, the bytes 1, 0, 1 give 1 and 0 to the room objects and 1
        // to the wall object.
        for (Room* room : plan.GetRooms()) ForEachSelected(room->GetObjects(), flip);
        for (Wall* wall : plan.GetWalls()) ForEachSelected(wall->GetObjects(), flip);
        break;
      }
      default:
        return;
    }
  }
}

MCResult SelectionFlagAction::Create(IShAction** out, BuildingModeler* modeler, uint8 on, int32 type) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SelectionFlagAction(modeler, on, type);
  return MC_S_OK;
}

SelectionFlagAction::SelectionFlagAction(BuildingModeler* modeler, uint8 on, int32 type)
    : ModelerAction(modeler), fOn(on), fType(type) {
  fNotify = 1;
}

void SelectionFlagAction::SetFlag() {
  // Each run records afresh: undo gives back the values from before the latest run.
  fOld.SetElemCount(0);
  switch (fType) {
    case kNoCeilingFlagType:
      fBuilding->SetNoCeiling(fOn, fOld, kAllLevels);
      break;
    case kExtraHeightFlagType:
      fBuilding->SetWallExtraHeight(fOn, fOld, kAllLevels);
      break;
    case kAutoFlipFlagType:
      fBuilding->SetAutoFlipObjects(fOn, fOld, kAllLevels);
      break;
    // An unknown type changes no flag and leaves the record empty.
    default:
      break;
  }
  Invalidate();
}

void SelectionFlagAction::Invalidate() {
  fBuilding->InvalidateBoundingBox();
  fBuilding->GetData().fStatusValid = 0;
  fBuilding->InvalidateExtendedSelection(kAllLevels);
}

MCResult SelectionFlagAction::Do() {
  if (fBuilding) SetFlag();
  return ModelerAction::Do();
}

MCResult SelectionFlagAction::Undo() {
  if (fBuilding) {
    RestoreSelectionFlags(fBuilding, fType, fOld);
    Invalidate();
  }
  return ModelerAction::Undo();
}

MCResult SelectionFlagAction::Redo() {
  // Runs the setter again instead of replaying bytes, so the record is refilled with the values
  // that the undo had put back.
  if (fBuilding) SetFlag();
  return ModelerAction::Redo();
}

MCResult MakeSetSelectionFlagCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return SelectionFlagAction::Create(out, modeler, args.flag ? 1 : 0, args.kind);
}
