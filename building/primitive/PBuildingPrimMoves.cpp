// The moves of the building's editing facade: positions, transforms of the selection and
// of inserted objects, and the drags that carry objects between walls and rooms.

#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/PTwelfthSnap.h"

namespace {

void ReportCountMismatch(const char* operation, uint32 given, uint32 used) {
  TMCString255 text;
  text.Format("%s: %u positions for %u selected elements; the others stay", operation, given, used);
  HandleException(nullptr, text);
}

}  // namespace

// Positions are matched to selected points purely by visiting order: level by level, first the
// plan's points, then for each roof the bottom and top of its zone sections, followed by its
// profile lists. A caller must build the array in that same order.
void BuildingPrim::SetSelectionPos(const TMCClassArray<TVector2>& positions, int32 selector) {
  uint32 i = 0;
  uint32 wanted = 0;
  const auto take = [&](CommonPoint* point) {
    if (!point || !point->HasFlag(kSelectedFlag)) return;
    // Counting goes on after the positions run out, so the report has the full number. Three
    // positions for five selected points move the first three and leave two.
    ++wanted;
    if (i >= positions.GetElemCount()) return;
    point->SetPosition(positions[i++]);
    point->InvalidateTessellation(1);
  };
  ForEachLevel(selector, true, [&](Level* level) {
    for (VPoint* point : level->GetPlan().GetPoints()) take(point);
    for (Roof* roof : level->GetPlan().GetRoofs()) {
      for (const ZoneSection& section : roof->GetZone().GetSections()) {
        take(section.fBottom.get());
        take(section.fTop.get());
      }
      for (int32 list = 0; list < kProfileListCount; ++list)
        for (ProfilePoint* point : roof->GetProfile().GetList(static_cast<EProfileList>(list))) take(point);
    }
  });
  if (wanted != positions.GetElemCount()) ReportCountMismatch("BuildingPrim::SetSelectionPos", positions.GetElemCount(), wanted);
}

void BuildingPrim::SetSelectionObjPos(const TMCClassArray<TVector2>& centres, int32 selector) {
  uint32 i = 0;
  uint32 wanted = 0;
  ForEachLevel(selector, true, [&](Level* level) {
    for (Room* room : level->GetPlan().GetRooms()) {
      // This is a copy of the list, whose counted pointers keep the loop valid should placing an
      // object change the room's own list.
      const TMCCountedPtrArray<RoomSubObject> objects = room->GetObjects();
      for (RoomSubObject* object : objects) {
        if (!object->HasFlag(kSelectedFlag)) continue;
        ++wanted;
        if (i < centres.GetElemCount()) object->SetPolylineCenter(centres[i++], false);
      }
    }
  });
  if (wanted != centres.GetElemCount()) ReportCountMismatch("BuildingPrim::SetSelectionObjPos", centres.GetElemCount(), wanted);
}

void BuildingPrim::OffsetSelection(const TVector2& offset, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().OffsetSelection(offset); });
}

void BuildingPrim::ScaleSelection(const TVector2& factor, const TVector2& centre, EOptionMode mode, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().ScaleSelection(factor, centre, mode); });
}

void BuildingPrim::RotateSelection(const TVector2& rotation, const TVector2& centre, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().RotateSelection(rotation, centre); });
}

void BuildingPrim::FlipSelection(const TVector2& centre, int32 axis, int32 selector) {
  ForEachLevel(selector, false, [&](Level* level) { level->GetPlan().FlipSelection(centre, axis); });
  // One invalidation follows after the flips, for the same selector.
  InvalidateExtendedSelection(selector);
}

void BuildingPrim::SetWallOffset(float offset, uint8 recount, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().SetWallOffset(offset, recount); });
}

void BuildingPrim::OffsetObj(const TVector2& offset, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().OffsetObj(offset); });
}

void BuildingPrim::ScaleObj(const TVector2& factor, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().ScaleObj(factor); });
}

void BuildingPrim::RotateObj(const TVector2& rotation, int32 selector) {
  ForEachLevel(selector, true, [&](Level* level) { level->GetPlan().RotateObj(rotation); });
}

// Each selected object is carried to the wall that a ray meets near its shifted centre, or else to
// the nearest wall. The ray follows the old wall's normal turned by `rotation`. An object for
// which no wall is found stays where it is.
void BuildingPrim::OffsetWallObjJump(const TUnitQuaternion& rotation, const TVector3& offset, float depth,
                                     int32 selector, uint8 constrain, uint8 snap) {
  // The objects are gathered before the first move, because changing an object's wall during the
  // walk could disturb the lists being walked.
  TMCCountedPtrArray<WallSubObject> objects;
  ForEachLevel(selector, true, [&objects](Level* level) {
    for (Wall* wall : level->GetPlan().GetWalls()) {
      if (wall->HasFlag(kHiddenFlag)) continue;
      for (WallSubObject* object : wall->GetObjects())
        if (object->HasFlag(kSelectedFlag)) objects.AddElem(object);
    }
  });
  for (WallSubObject* object : objects) {
    // A counted pointer keeps the old wall at hand for the return at the end if the new place is
    // refused.
    const TMCCountedPtr<Wall> from(object->GetWall());
    if (!from || !from->GetLevel()) continue;
    TVector3 origin;
    TVector3 along;
    TVector3 up;
    TVector3 normal;
    from->GetBase(origin, along, up, normal);
    const TVector3 direction = rotation.Rotate(normal);
    TVector3 c;
    object->GetCenter(c);
    TVector3 target = c + offset;
    TVector3 hit;
    // The ray starts `depth` before the target along its direction, so a wall lying slightly in
    // front of the target can still be met. Walls of other levels are candidates, whatever
    // `selector` says.
    Wall* to = BasicPickBestWall(target - direction * depth, direction, hit, kAllLevels);
    if (to)
      target = hit;
    else
      to = ProjectOnNearestWall(target);
    if (!to) continue;
    object->SetOnWall(to);
    if (constrain) {
      const float dz = target.z - c.z;
      const float dx = target.x - c.x;
      const float dy = target.y - c.y;
      const float floor = to->GetLevel() ? to->GetLevel()->GetElevation() : 0;
      // The larger movement wins and the other is dropped. For dx 3 and dy 3, a dz of 5 compares
      // 25 with 18 and moves vertically, while a dz of 4 gives 16 and moves horizontally; a tie is
      // horizontal.
      if (dz * dz > dx * dx + dy * dy) {
        target.x = c.x;
        target.y = c.y;
        // Snapping works on the height above the new wall's floor, so the floor is taken off first
        // and added back afterwards.
        if (snap) target.z = SnapToTwelfths(target.z - floor, to->GetWallHeight()) + floor;
      } else {
        // The height above the floor is kept when the level changes: a centre at 150 over a floor
        // at 100 goes to 258 over a floor at 208.
        target.z = c.z - (from->GetLevel()->GetElevation() - floor);
        const float chord = to->GetStraightLength();
        // The chord is a divisor below, so walls of almost no length are left unsnapped, as are
        // those lacking an end point.
        if (snap && chord >= kRealEpsilon && to->HasTwoEnds()) {
          const TVector2 a = to->GetStartPoint()->GetPosition();
          const TVector2 b = to->GetEndPoint()->GetPosition();
          const float s = (TVector2(target.x, target.y) - a).GetLength();
          // The snapped distance becomes a fraction of the line between the ends. On a wall from
          // (0, 0) to (120, 0), a snapped distance of 30 gives 0.25 and the point (30, 0).
          const TVector2 p = a + (b - a) * (SnapToTwelfths(s, chord) / chord);
          target.x = p.x;
          target.y = p.y;
        }
      }
    }
    // The object has to be on its new wall before its centre is set; if the centre is refused, it
    // goes back to the old wall.
    if (!object->SetCenter(target, false)) object->SetOnWall(from);
  }
}

// Rooms are sought in the object's own level alone, so a drag here does not change levels, unlike
// OffsetWallObjJump.
void BuildingPrim::OffsetRoomObjJump(const TVector2& offset, int32 selector) {
  ForEachLevel(selector, true, [&offset](Level* level) {
    Plan& plan = level->GetPlan();
    // Collecting first keeps SetInRoom from changing a room's object list while that list is being
    // walked.
    TMCCountedPtrArray<RoomSubObject> objects;
    for (Room* room : plan.GetRooms()) {
      if (room->HasFlag(kHiddenFlag)) continue;
      for (RoomSubObject* object : room->GetObjects())
        if (object->HasFlag(kSelectedFlag)) objects.AddElem(object);
    }
    for (RoomSubObject* object : objects) {
      const TMCCountedPtr<Room> from(object->GetRoom());
      if (!from) continue;
      object->ValidateCenter();
      const TVector2 centre = object->GetCenter2D() + offset;
      Room* to = plan.PosInRoom(centre);
      // Inside the same room the outline is simply shifted, with no change of owner.
      if (to == from) {
        object->OffsetPolyline(offset, true);
        continue;
      }
      // A centre outside the rooms goes to the nearest one, but the requested centre is still what
      // gets tried there. If it is refused, the object returns to its former room.
      if (!to) to = plan.GetNearestRoom(centre);
      if (!to) continue;
      object->SetInRoom(to);
      if (!object->SetPolylineCenter(centre, true)) object->SetInRoom(from);
    }
  });
}
