// The level-wide moves of a plan's selection and of its inserted objects.

#include "building/elements/PPlan.h"

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PPoint.h"

namespace {


// Each axis has its own factor and the centre stays put: about (1, 1) with factor (2, 1), the
// point (3, 4) goes to (5, 4).
TVector2 Scaled(const TVector2& p, const TVector2& centre, const TVector2& factor) {
  return TVector2(centre.x + factor.x * (p.x - centre.x), centre.y + factor.y * (p.y - centre.y));
}

// The rotation is a (cosine, sine) pair and must have unit length, or the points are scaled as
// well. With (0, 1) about (1, 0), the point (2, 0) goes to (1, 1).
TVector2 Rotated(const TVector2& p, const TVector2& centre, const TVector2& rotation) {
  const float dx = p.x - centre.x;
  const float dy = p.y - centre.y;
  return TVector2(centre.x + rotation.x * dx - rotation.y * dy, centre.y + rotation.y * dx + rotation.x * dy);
}

// The flag x changes the x coordinate, not the axis mirrored about: with centre.x 5, an x of 2
// becomes 8.
TVector2 Mirrored(const TVector2& p, const TVector2& centre, bool x, bool y) {
  return TVector2(x ? 2 * centre.x - p.x : p.x, y ? 2 * centre.y - p.y : p.y);
}

void MovePoint(VPoint* point, const TVector2& position) {
  point->SetPosition(position);
  point->InvalidateTessellation(1);
}

// The selected room objects' centres, mapped by `map` and set back.
template <typename F>
void MoveSelectedRoomObjects(const TMCCountedPtrArray<Room>& rooms, bool check, F&& map) {
  for (Room* room : rooms) {
    // Iterates over an array of its own, so the loop does not depend on the room's list while its
    // objects are being changed.
    const TMCCountedPtrArray<RoomSubObject> objects = room->GetObjects();
    for (RoomSubObject* object : objects) {
      if (!object->HasFlag(kSelectedFlag)) continue;
      // The centre must be validated before it is read, or the map could start from a stale
      // position.
      object->ValidateCenter();
      object->SetPolylineCenter(map(object->GetCenter2D()), check);
    }
  }
}

// Hiding is judged by the owning wall or room; an object's own flags are left to f.
template <typename F>
void ForEachVisibleObject(const TMCCountedPtrArray<Wall>& walls, const TMCCountedPtrArray<Room>& rooms, F&& f) {
  for (Wall* wall : walls) {
    if (wall->HasFlag(kHiddenFlag)) continue;
    const TMCCountedPtrArray<WallSubObject> objects = wall->GetObjects();
    for (WallSubObject* object : objects) f(object);
  }
  for (Room* room : rooms) {
    if (room->HasFlag(kHiddenFlag)) continue;
    const TMCCountedPtrArray<RoomSubObject> objects = room->GetObjects();
    for (RoomSubObject* object : objects) f(object);
  }
}

}  // namespace

// The outline-edit flag is tested first, so an object that is also selected has only its points
// call made, never both. The scale and rotate versions below keep the same precedence.
void OffsetSelectedPolyline(SubObject* object, const TVector2& delta) {
  if (object->HasFlag(kObjectOutlineEditFlag))
    object->OffsetPolylinePoints(delta);
  else if (object->HasFlag(kSelectedFlag))
    object->OffsetPolyline(delta, false);
}

void ScaleSelectedPolyline(SubObject* object, const TVector2& factor) {
  if (object->HasFlag(kObjectOutlineEditFlag))
    object->ScalePolylinePoints(factor, false);
  else if (object->HasFlag(kSelectedFlag))
    object->ScalePolyline(factor, false);
}

void RotateSelectedPolyline(SubObject* object, const TVector2& rotation) {
  if (object->HasFlag(kObjectOutlineEditFlag))
    object->RotatePolylinePoints(rotation, false);
  else if (object->HasFlag(kSelectedFlag))
    object->RotatePolyline(rotation, true);
}

// Walls are not moved themselves; they follow their end points. Every room is asked, selected or
// not, so the room decides which of its attached objects move.
void Plan::OffsetSelection(const TVector2& delta) {
  for (VPoint* point : fPoints)
    if (point->HasFlag(kSelectedFlag)) MovePoint(point, point->GetPosition() + delta);
  for (Roof* roof : fRoofs) roof->OffsetSelection(delta);
  for (Room* room : fRooms) room->OffsetAttachedObjects(delta);
}

// The mode matters to roofs only: wall points and room objects always scale about the centre,
// while a roof in another mode scales its lower points about the upper point of their section.
void Plan::ScaleSelection(const TVector2& factor, const TVector2& centre, int32 mode) {
  for (VPoint* point : fPoints)
    if (point->HasFlag(kSelectedFlag)) MovePoint(point, Scaled(point->GetPosition(), centre, factor));
  for (Roof* roof : fRoofs) roof->ScaleSelection(factor, centre, static_cast<EOptionMode>(mode));
  MoveSelectedRoomObjects(fRooms, true, [&](const TVector2& p) { return Scaled(p, centre, factor); });
}

void Plan::RotateSelection(const TVector2& rotation, const TVector2& centre) {
  for (VPoint* point : fPoints)
    if (point->HasFlag(kSelectedFlag)) MovePoint(point, Rotated(point->GetPosition(), centre, rotation));
  for (Roof* roof : fRoofs) roof->RotateSelection(rotation, centre);
  MoveSelectedRoomObjects(fRooms, true, [&](const TVector2& p) { return Rotated(p, centre, rotation); });
}

// XAXI mirrors x, YAXI mirrors y and ZAXI both, which amounts to a half turn: about the origin,
// (2, 1) becomes (-2, -1). Any other code returns before anything is changed.
void Plan::FlipSelection(const TVector2& centre, int32 axis) {
  const uint32 code = static_cast<uint32>(axis);
  const bool x = code == MakeFourCC("XAXI") || code == MakeFourCC("ZAXI");
  const bool y = code == MakeFourCC("YAXI") || code == MakeFourCC("ZAXI");
  if (!x && !y) return;
  for (VPoint* point : fPoints) {
    if (!point->HasFlag(kSelectedFlag)) continue;
    MovePoint(point, Mirrored(point->GetPosition(), centre, x, y));
    // Mirroring reverses the turning order of the walls round a point, so an order worked out
    // earlier cannot be kept.
    point->ClearFlag(kWallsOrderedFlag);
  }
  MoveSelectedRoomObjects(fRooms, false, [&](const TVector2& p) { return Mirrored(p, centre, x, y); });
  // Only a mirror along one axis swaps left and right. The half turn of ZAXI keeps them, so room
  // sides and wall faces must then stay as they are.
  if (x != y) {
    for (Room* room : fRooms) {
      if (!room->HasFlag(kSelectedFlag)) continue;
      if (room->HasFlag(kRoomLeftSideFlag))
        room->ClearFlag(kRoomLeftSideFlag);
      else
        room->SetFlag(kRoomLeftSideFlag);
    }
    for (uint32 i = fWalls.GetElemCount(); i-- > 0;) {
      Wall* wall = fWalls[i];
      if (!wall->HasFlag(kSelectedFlag)) continue;
      // Counted references hold both rooms through the swap: overwriting slot 0 could otherwise
      // drop the last reference to the first room before it reaches slot 1.
      const TMCCountedPtr<Room> first(wall->GetRoom(0));
      const TMCCountedPtr<Room> second(wall->GetRoom(1));
      // A mirror turns the wall's faces over: the face domains go with the rooms they
      // face, so the finishes the user chose stay on the faces they were chosen for.
      wall->SetRoom(0, second);
      wall->SetRoom(1, first);
      wall->SetDomains(wall->GetRightDomain(), wall->GetLeftDomain(), wall->GetBorderDomain());
      wall->UpdateExplicitDomains();
    }
  }
  // Only the zone's points are mirrored, not the profile points. The mesh is made stale once per
  // roof, after its last point has moved.
  for (Roof* roof : fRoofs) {
    bool moved = false;
    for (const ZoneSection& section : roof->GetZone().GetSections()) {
      for (RoofPoint* point : {section.fBottom.get(), section.fTop.get()}) {
        if (!point || !point->HasFlag(kSelectedFlag)) continue;
        point->SetPosition(Mirrored(point->GetPosition(), centre, x, y));
        moved = true;
      }
    }
    if (moved) roof->InvalidateTessellation();
  }
}

void Plan::OffsetObj(const TVector2& delta) {
  ForEachVisibleObject(fWalls, fRooms, [&delta](SubObject* object) { OffsetSelectedPolyline(object, delta); });
}

void Plan::ScaleObj(const TVector2& factor) {
  ForEachVisibleObject(fWalls, fRooms, [&factor](SubObject* object) { ScaleSelectedPolyline(object, factor); });
}

void Plan::RotateObj(const TVector2& rotation) {
  ForEachVisibleObject(fWalls, fRooms, [&rotation](SubObject* object) { RotateSelectedPolyline(object, rotation); });
}

// Unlike the three methods above, this reaches the objects of hidden walls and rooms as well, and
// makes no selection test.
void Plan::Smooth(uint8 on) {
  for (Wall* wall : fWalls)
    for (WallSubObject* object : wall->GetObjects()) object->SmoothPolylinePoints(on != 0);
  for (Room* room : fRooms)
    for (RoomSubObject* object : room->GetObjects()) object->SmoothPolylinePoints(on != 0);
}

void Plan::SetWallOffset(float offset, uint8 recount) {
  for (Wall* wall : fWalls) {
    if (!wall->HasFlag(kSelectedFlag) || wall->HasFlag(kHiddenFlag)) continue;
    wall->SetArcOffset(offset);
    // The segment count is worked out after the new offset is set and before the mesh goes stale;
    // with recount 0 the old count stays.
    if (recount) wall->ComputeArcSegmentCount();
    wall->InvalidateTessellation(true);
  }
}
