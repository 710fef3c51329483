#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr int32 kObjectNameList = 147;
constexpr int32 kRoomObjectNameIndex = 11;

// The text of list 147 that names a new door or window of `type`.
int32 WallObjectNameIndex(EObjectType type) {
  switch (static_cast<int32>(type)) {
    case 1:
      return 4;
    case 2:
      return 5;
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
      return 6;
    case 9:
      return 7;
    default:
      return 3;
  }
}

}  // namespace

SubObject* BuildingPrim::MakeWallSubObject(Wall* wall, EObjectType type) {
  if (!wall || type < kFirstWindowType || type > kLastObjectType) return nullptr;
  TMCCountedPtr<WallSubObject> object;
  WallSubObject::CreateWallSubObject(&object, wall, this);
  try {
    const ResourceContext context;
    object->SetOutline(fData.GetDefaultPolyline(type));
    TMCString255 text;
    context.LoadString(text, kObjectNameList, WallObjectNameIndex(type));
    object->SetNameObject(fData.GetNames().GetOrAdd(text));
  } catch (...) {
    // An object half made is no object of the wall.
    wall->RemoveObjectReference(object);
    throw;
  }
  fData.fStatusValid = 0;
  // The wall keeps the object.
  return object.get();
}

SubObject* BuildingPrim::MakeRoomSubObject(Room* room, EObjectType type) {
  if (!room || type < kFirstWindowType || type > kLastObjectType) return nullptr;
  TMCCountedPtr<RoomSubObject> object;
  RoomSubObject::CreateRoomSubObject(&object, room, this);
  try {
    const ResourceContext context;
    TMCString255 text;
    context.LoadString(text, kObjectNameList, kRoomObjectNameIndex);
    object->SetNameObject(fData.GetNames().GetOrAdd(text));
    object->SetOutline(fData.GetDefaultPolyline(type));
  } catch (...) {
    // An object half made is no object of the room.
    room->RemoveObjectReference(object);
    throw;
  }
  fData.fStatusValid = 0;
  // The room keeps the object.
  return object.get();
}
