#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/primitive/PPoint.h"

namespace {

// The wall marks of one pass of RebuildInvalidRooms, by room slot.
constexpr uint32 kRebuildMark[2] = {kWallLeftSideMarkFlag, kWallRightSideMarkFlag};
constexpr uint32 kBuiltMark[2] = {0x400000, 0x800000};
// What a rebuilt room does not take over from the room it replaces.
constexpr uint32 kNotInherited = uint32{kExtendedSelectionFlag} | kRoomMeshValidFlag | kRoomTransientMarkFlag |
                                 kRoomLeftSideFlag;

struct RoomValues {
  float fFloorThickness = -1;
  float fCeilingThickness = -1;
  uint32 fFlags = 0;
  int32 fFloorDomain = kDefaultFloorDomain;
  int32 fCeilingDomain = kDefaultCeilingDomain;
};

RoomValues NoteValues(const Room* room) {
  RoomValues values;
  values.fFloorThickness = room->GetEffectiveFloorThickness();
  values.fCeilingThickness = room->GetEffectiveCeilingThickness();
  values.fFlags = room->GetFlags();
  values.fFloorDomain = room->GetFloorDomain();
  values.fCeilingDomain = room->GetCeilingDomain();
  return values;
}

}  // namespace

bool Plan::BuildRoomFromSelection() {
  if (!fLevel) return false;
  const TMCCountedPtrArray<Wall> walls = fWalls;
  TMCCountedPtrArray<VPoint> path;
  bool made = false;
  for (Wall* wall : walls) {
    if (!wall->HasFlag(kSelectedFlag)) continue;
    if (BuildPath(wall, path, 1) && fLevel->MakeRoom(path, 1)) made = true;
    if (BuildPath(wall, path, 0) && fLevel->MakeRoom(path, 0)) made = true;
  }
  return made;
}

void Plan::RebuildInvalidRooms() {
  if (!fLevel) return;
  ClearWallFlag(kBuiltMark[0] | kBuiltMark[1]);
  const TMCCountedPtrArray<Wall> walls = fWalls;
  // The objects of the deleted rooms, held here until a rebuilt room takes them.
  TMCCountedPtrArray<RoomSubObject> objects;
  // The room each marked slot held when the pass began. A room closed by several marked
  // walls is deleted at the first of them; the others rebuild their side with its values,
  // so that a room cut in two by a new wall gives two rooms.
  TMCCountedPtrArray<Room> before[2];
  for (Wall* wall : walls)
    for (int32 slot = 0; slot < 2; ++slot)
      before[slot].AddElem(wall->HasFlag(kRebuildMark[slot]) ? wall->GetRoom(slot) : nullptr);

  for (uint32 w = 0; w < walls.GetElemCount(); ++w) {
    Wall* wall = walls[w];
    for (int32 slot = 0; slot < 2; ++slot) {
      if (!wall->HasFlag(kRebuildMark[slot])) continue;
      wall->ClearFlag(kRebuildMark[slot]);
      const int32 other = 1 - slot;
      RoomValues values;
      if (Room* room = wall->GetRoom(slot)) {
        values = NoteValues(room);
        for (RoomSubObject* object : room->GetObjects()) objects.AddElem(object);
        room->DeleteRoom();
      } else if (Room* replaced = before[slot][w]) {
        values = NoteValues(replaced);
      } else if (wall->HasFlag(kBuiltMark[other]) && wall->GetRoom(other)) {
        values = NoteValues(wall->GetRoom(other));
      } else {
        continue;
      }
      fLevel->BuildPossibleRooms(wall, slot == 0, slot == 1);
      Room* built = wall->GetRoom(slot);
      if (!built) continue;
      built->SetFloorThickness(values.fFloorThickness);
      built->SetCeilingThickness(values.fCeilingThickness);
      built->SetDomains(values.fFloorDomain, values.fCeilingDomain);
      built->SetFlags((values.fFlags & ~kNotInherited) | (slot == 0 ? kRoomLeftSideFlag : 0));
      for (uint32 i = 0; i < built->GetPath().GetElemCount(); ++i) {
        Wall* pathWall = built->GetPathWall(i);
        if (!pathWall) continue;
        const int32 side = pathWall->GetRoom(0) == built ? 0 : 1;
        pathWall->ClearFlag(kRebuildMark[side]);
        pathWall->SetFlag(kBuiltMark[side]);
      }
    }
  }
  // Each goes to the room that now holds its centre, else to the nearest room; only
  // a level left without rooms drops it.
  for (RoomSubObject* object : objects) {
    object->ValidateCenter();
    Room* room = PosInRoom(object->GetCenter2D());
    if (!room) room = GetNearestRoom(object->GetCenter2D());
    if (!room && !fRooms.IsEmpty()) room = fRooms[0];
    if (room) object->SetInRoom(room);
  }
}

void Plan::GetRoomObjectList(TMCCountedPtrArray<RoomSubObject>& list) const {
  for (Room* room : fRooms)
    for (RoomSubObject* object : room->GetObjects()) list.AddElem(object);
}

Room* Plan::PosInRoom(const TVector2& position) {
  for (Room* room : fRooms)
    if (room->PointIn(position)) return room;
  return nullptr;
}
