/*
 * Turns a tool or menu id into an object kind, makes the object in the picked wall or room, and
 * shrinks it until its host accepts it. Do runs in a fixed order: snapshot, Insert, Select, then
 * StartDrag. Insert settles the insertion point in fInsertion and reports the level and the
 * picking type, which Select and StartDrag use afterwards. Undo and Redo swap the whole building
 * with the snapshot.
 */
#include "building/actions/InsertObjectAction.h"

#include "building/actions/MoveObjectMouseAction.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/modeler/ModelerIds.h"
#include "building/primitive/ExceptionLog.h"

namespace {

// A room met from below its floor.
constexpr int32 kPickedRoomBelow = 5;

}  // namespace

int32 InsertedObjectKind(int32 id) {
  struct Entry {
    int32 id;
    int32 kind;
  };
  // The window tools 3010 to 3014 and the door tools 3019 to 3022 do not follow the
  // kind order.
  static constexpr Entry kKinds[] = {
      {3007, 0},  {3008, 1},  {3009, 2},  {3010, 4},  {3011, 5},  {3012, 6},  {3013, 7},
      {3014, 3},  {3017, 8},  {3018, 9},  {3019, 11}, {3020, 12}, {3021, 13}, {3022, 10},
      {3027, 14}, {3028, 15}, {3029, 16}, {3030, 17}, {2007, 0},  {2008, 8},  {2017, 14},
  };
  // Several ids may share a kind: 3007 and 2007 both give 0. The answer -1 is what Create turns
  // into MC_E_INVALIDARG.
  for (const Entry& entry : kKinds)
    if (entry.id == id) return entry.kind;
  return -1;
}

// The first placement is at full size and up to 21 retries follow, 22 checked placements in all.
// As each retry scales by 0.9, the last one tries about 11 % of the original size (0.9 to the
// power 21).
bool FitInsertedObject(SubObject* object, const TVector3& at) {
  if (object->SetCenter(at, true)) return true;
  for (int32 tries = 1; tries < kInsertFitTries; ++tries) {
    // Retries 1 to 10 shrink the object where it stands. From retry 11 on it is first put at the
    // point unchecked, so that the shrinking and the next check start from there.
    if (tries >= kInsertForcedFromTry) object->SetCenter(at, false);
    object->ScalePolyline(TVector2(0.9f, 0.9f), false);
    if (object->SetCenter(at, true)) return true;
  }
  return false;
}

MCResult InsertObjectAction::Create(IShAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                    const Picking& picking, const TMCPoint& click, uint8 noDrag, int32 id) {
  // The id is checked before anything is made, so an unknown one creates no action.
  const int32 kind = InsertedObjectKind(id);
  if (kind < 0) return MC_E_INVALIDARG;
  TMCCountedCreateHelper<IShAction> result(out);
  result = new InsertObjectAction(modeler, pane, picking, click, noDrag, static_cast<EObjectType>(kind));
  return MC_S_OK;
}

MCResult MakeInsertObjectCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  if (!args.picking) return MC_E_INVALIDARG;
  // A menu command has no pane and no click point; the null pane alone is enough to make StartDrag
  // do nothing.
  return InsertObjectAction::Create(out, modeler, nullptr, *args.picking, TMCPoint{}, args.noDrag ? 1 : 0, args.command);
}

InsertObjectAction::InsertObjectAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                                       const TMCPoint& click, uint8 noDrag, EObjectType kind)
    : ModelerAction(modeler), fPane(pane), fPicking(picking), fClick(click), fKind(kind), fNoDrag(noDrag) {
  fNotify = 1;
}

InsertObjectAction::~InsertObjectAction() = default;

SubObject* InsertObjectAction::Insert(int32& levelIndex, int32& dragType) {
  fInsertion = fPicking.GetPosition();
  SubObject* object = nullptr;
  switch (fPicking.GetType()) {
    case kPickedRoom:
    case kPickedRoomBelow: {
      Room* room = dynamic_cast<Room*>(fPicking.GetElement());
      if (!room) return nullptr;
      object = fBuilding->MakeRoomSubObject(room, fKind);
      levelIndex = room->GetLevel() ? room->GetLevel()->GetIndex() : kAllLevels;
      dragType = kPickedRoomObject;
      break;
    }
    case kPickedWall: {
      Wall* wall = dynamic_cast<Wall*>(fPicking.GetElement());
      if (!wall) return nullptr;
      // The snapped point replaces the picked one in the member, because both the fitting below
      // and the later drag must start from where the object really goes.
      fInsertion = wall->GetSnappedPosOnWall(fInsertion, fKind);
      object = fBuilding->MakeWallSubObject(wall, fKind);
      levelIndex = wall->GetLevel() ? wall->GetLevel()->GetIndex() : kAllLevels;
      dragType = kPickedWallObject;
      break;
    }
    default:
      return nullptr;
  }
  if (!object) return nullptr;
  if (FitInsertedObject(object, fInsertion)) return object;
  // An object its host cannot hold at any size leaves it again.
  if (WallSubObject* wallObject = dynamic_cast<WallSubObject*>(object))
    wallObject->SetOnWall(nullptr);
  else if (RoomSubObject* roomObject = dynamic_cast<RoomSubObject*>(object))
    roomObject->SetInRoom(nullptr);
  // With this at 0 CanUndo answers 0, so Undo and Redo leave the building alone.
  fChanged = 0;
  return nullptr;
}

void InsertObjectAction::Select(SubObject* object, int32 levelIndex) {
  fBuilding->SetSelection(0);
  object->SetSelection(1);
  // The extended selection is built while the object is still selected, so the invalidation takes
  // it in even under hole edition, which deselects it below.
  fBuilding->BuildExtendedSelection();
  fBuilding->InvalidateExtendedSelection(levelIndex);
  // Under hole edition objects are outlines to edit, never selected themselves.
  if (fBuilding->GetData().fHoleEditionMode) {
    object->SetFlag(kHiddenFlag);
    object->SetSelection(0);
  }
}

void InsertObjectAction::StartDrag(SubObject* object, int32 dragType) {
  if (fNoDrag || !fPane) return;
  // The move tool expects a picking, so one is made up as if the user had pressed on the new
  // object at its insertion point.
  const Picking picking(dragType, object, fInsertion);
  TMCCountedPtr<IShMouseAction> tool;
  MoveObjectMouseAction::Create(&tool, fModeler, fPane, picking, fClick);
  MouseDown::HandOver(fModeler, fPane, nullptr, kToolActionId, tool, fClick);
}

MCResult InsertObjectAction::Do() {
  try {
    if (fBuilding) {
      // The snapshot must precede Insert, since it is the state without the object that undo
      // brings back.
      fRecorder.SaveBuilding(fBuilding);
      int32 levelIndex = kAllLevels;
      int32 dragType = kPickedNothing;
      if (SubObject* object = Insert(levelIndex, dragType)) {
        fChanged = 1;
        Select(object, levelIndex);
        StartDrag(object, dragType);
      }
    }
  } catch (...) {
    HandleCurrentException("InsertObjectAction::Do");
  }
  return ModelerAction::Do();
}

MCResult InsertObjectAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult InsertObjectAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}
