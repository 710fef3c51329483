// Recording inserted objects with their hosts, and putting the very objects back.

#include "building/actions/ObjectPosRecorder.h"

#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"

namespace {

// What differs between the two sides: the host kind, its list in the plan, and how an
// object is moved onto a host.
struct WallSide {
  using Host = Wall;
  static const TMCCountedPtrArray<Wall>& Hosts(Level* level) { return level->GetPlan().GetWalls(); }
  static Wall* HostOf(WallSubObject* object) { return object->GetWall(); }
  static void MoveTo(WallSubObject* object, Wall* wall) { object->SetOnWall(wall); }
};

struct RoomSide {
  using Host = Room;
  static const TMCCountedPtrArray<Room>& Hosts(Level* level) { return level->GetPlan().GetRooms(); }
  static Room* HostOf(RoomSubObject* object) { return object->GetRoom(); }
  static void MoveTo(RoomSubObject* object, Room* room) { object->SetInRoom(room); }
};

// The indices of a record taken while its object had no host (it did not fit and left).
constexpr int32 kNoHost = -1;

// The host that a record names into `host`: null for a record of an object without host;
// false when the record's level or element is gone.
template <class Side, class Object>
bool RecordedHost(BuildingPrim* building, const ObjectPos<Object>& record, typename Side::Host*& host) {
  host = nullptr;
  if (record.fLevelIndex == kNoHost && record.fElementIndex == kNoHost) return true;
  if (record.fLevelIndex < 0 || static_cast<uint32>(record.fLevelIndex) >= building->GetLevelCount()) return false;
  const auto& hosts = Side::Hosts(building->GetLevel(record.fLevelIndex));
  if (record.fElementIndex < 0 || static_cast<uint32>(record.fElementIndex) >= hosts.GetElemCount()) return false;
  host = hosts[record.fElementIndex];
  return true;
}

// The level and element indices of the host that carries `object` now; kNoHost when none.
template <class Side, class Object>
void CurrentPlace(BuildingPrim* building, Object* object, int32& level, int32& element) {
  level = kNoHost;
  element = kNoHost;
  typename Side::Host* host = Side::HostOf(object);
  if (!host || !host->GetLevel()) return;
  for (uint32 l = 0; l < building->GetLevelCount(); ++l) {
    if (building->GetLevel(l) != host->GetLevel()) continue;
    level = static_cast<int32>(l);
    element = Side::Hosts(building->GetLevel(l)).FindElem(host);
    return;
  }
}

// Where `object` lives now, with its index in its host's list; all -1 when the building
// holds it nowhere.
template <class Side, class Object>
typename ObjectPos<Object>::Place PlaceOf(BuildingPrim* building, Object* object) {
  typename ObjectPos<Object>::Place place;
  CurrentPlace<Side>(building, object, place.fLevel, place.fHost);
  if (place.fHost < 0) return {};
  place.fIndex = Side::HostOf(object)->GetObjects().FindElem(object);
  if (place.fIndex < 0) return {};
  return place;
}

// The object that stands for the record's: its own while the building still holds it,
// else the one at the place it was last known to live at, else its own.
template <class Side, class Object>
Object* LiveObject(BuildingPrim* building, const ObjectPos<Object>& record) {
  Object* object = record.fObject.get();
  if (PlaceOf<Side>(building, object).fIndex >= 0) return object;
  const auto& live = record.fLive;
  if (live.fLevel < 0 || static_cast<uint32>(live.fLevel) >= building->GetLevelCount()) return object;
  const auto& hosts = Side::Hosts(building->GetLevel(live.fLevel));
  if (live.fHost < 0 || static_cast<uint32>(live.fHost) >= hosts.GetElemCount()) return object;
  const auto& objects = hosts[live.fHost]->GetObjects();
  if (live.fIndex < 0 || static_cast<uint32>(live.fIndex) >= objects.GetElemCount()) return object;
  return objects[live.fIndex];
}

template <class Side, class Object>
void NoteSide(BuildingPrim* building, TMCClassArray<ObjectPos<Object>>& records) {
  for (ObjectPos<Object>& record : records) record.fLive = PlaceOf<Side>(building, record.fObject.get());
}

template <class Object>
bool IsRecorded(Object* object) {
  return object->HasFlag(kSelectedFlag) || (object->HasFlag(kHiddenFlag) && object->HasSelectedHolePoint());
}

template <class Object>
void Append(TMCClassArray<ObjectPos<Object>>& records, int32 level, int32 element, Object* object, uint8 mode) {
  if (mode == 1 && object->HasFlag(kSelectedFlag)) {
    object->ValidateCenter();
    records.AddElem(ObjectPos<Object>(level, element, object, object->GetCenter2D()));
  } else {
    records.AddElem(ObjectPos<Object>(level, element, object, object->GetOutline()));
  }
}

template <class Side, class Object>
void SaveSide(BuildingPrim* building, TMCClassArray<ObjectPos<Object>>& records, uint8 mode) {
  for (uint32 l = 0; l < building->GetLevelCount(); ++l) {
    Level* level = building->GetLevel(l);
    if (level->HasFlag(kHiddenFlag)) continue;
    const auto& hosts = Side::Hosts(level);
    for (uint32 h = 0; h < hosts.GetElemCount(); ++h) {
      if (hosts[h]->HasFlag(kHiddenFlag)) continue;
      for (Object* object : hosts[h]->GetObjects())
        if (IsRecorded(object)) Append(records, static_cast<int32>(l), static_cast<int32>(h), object, mode);
    }
  }
}

// Puts the record's object onto its recorded host and into its recorded place.
template <class Side, class Object>
void Restore(typename Side::Host* host, const ObjectPos<Object>& record) {
  Object* object = record.fObject.get();
  if (Side::HostOf(object) != host) Side::MoveTo(object, host);
  if (record.IsOutline())
    object->SetOutline(record.fPoints);
  else if (!record.fPoints.IsEmpty())
    object->SetPolylineCenter(record.fPoints[0]->GetPosition(), false);
}

template <class Side, class Object>
void ResetSide(BuildingPrim* building, const TMCClassArray<ObjectPos<Object>>& records) {
  for (const ObjectPos<Object>& record : records) {
    typename Side::Host* host = nullptr;
    if (RecordedHost<Side>(building, record, host)) Restore<Side>(host, record);
  }
}

template <class Side, class Object>
void SwapSide(BuildingPrim* building, TMCClassArray<ObjectPos<Object>>& records) {
  // Every object is found before any moves, since a move renumbers its hosts' lists.
  TMCCountedPtrArray<Object> live;
  for (const ObjectPos<Object>& record : records) live.AddElem(LiveObject<Side>(building, record));
  for (uint32 i = 0; i < records.GetElemCount(); ++i) {
    ObjectPos<Object>& record = records[i];
    typename Side::Host* host = nullptr;
    if (!RecordedHost<Side>(building, record, host)) continue;
    Object* object = live[i];
    record.fObject = TMCCountedPtr<Object>(object);
    int32 level = kNoHost;
    int32 element = kNoHost;
    CurrentPlace<Side>(building, object, level, element);
    object->ValidateCenter();
    ObjectPos<Object> now = record.IsOutline() ? ObjectPos<Object>(level, element, object, object->GetOutline())
                                               : ObjectPos<Object>(level, element, object, object->GetCenter2D());
    Restore<Side>(host, record);
    record = now;
  }
  NoteSide<Side>(building, records);
}

}  // namespace

void ObjectPosRecorder::SavePosition(BuildingPrim* building) {
  SaveSide<WallSide>(building, fWalls, fMode);
  SaveSide<RoomSide>(building, fRooms, fMode);
  NotePlaces(building);
}

void ObjectPosRecorder::NotePlaces(BuildingPrim* building) {
  NoteSide<WallSide>(building, fWalls);
  NoteSide<RoomSide>(building, fRooms);
}

void ObjectPosRecorder::SaveUnselectedRoomObjects(BuildingPrim* building) {
  for (uint32 l = 0; l < building->GetLevelCount(); ++l) {
    Level* level = building->GetLevel(l);
    if (level->HasFlag(kHiddenFlag)) continue;
    const TMCCountedPtrArray<Room>& rooms = level->GetPlan().GetRooms();
    for (uint32 r = 0; r < rooms.GetElemCount(); ++r) {
      for (RoomSubObject* object : rooms[r]->GetObjects()) {
        if (object->HasFlag(kSelectedFlag)) continue;
        object->ValidateCenter();
        fRooms.AddElem(RoomObjPos(static_cast<int32>(l), static_cast<int32>(r), object, object->GetCenter2D()));
      }
    }
  }
  NoteSide<RoomSide>(building, fRooms);
}

void ObjectPosRecorder::ResetPosition(BuildingPrim* building) {
  ResetSide<WallSide>(building, fWalls);
  ResetSide<RoomSide>(building, fRooms);
  building->BuildExtendedSelection();
  building->InvalidateExtendedSelection(kAllLevels);
}

void ObjectPosRecorder::SwapPosition(BuildingPrim* building) {
  SwapSide<WallSide>(building, fWalls);
  SwapSide<RoomSide>(building, fRooms);
  building->BuildExtendedSelection();
  building->InvalidateExtendedSelection(kAllLevels);
}
