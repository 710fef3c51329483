#include "building/elements/PWall.h"

#include <cmath>

#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomsByPoint.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"

namespace {

bool SameWithin(const TVector2& a, const TVector2& b) {
  return std::fabs(a.x - b.x) < kRealEpsilon && std::fabs(a.y - b.y) < kRealEpsilon;
}

// Fills the empty slot of `wall` on `side` with `room`, marking that side for rebuilding.
void TakeRoom(Wall* wall, int32 side, Room* room) {
  if (wall->GetRoom(side)) return;
  wall->SetRoom(side, room);
  wall->SetFlag(side == 0 ? kWallLeftSideMarkFlag : kWallRightSideMarkFlag);
}

// The flags a split point must not take over from the old end: its own wall order and
// column are not the old end's.
constexpr uint32 kDerivedPointFlags = kWallsOrderedFlag | kMergedFlag | kColumnValidFlag;

constexpr float kEverywhere = 1e30f;

// A wall holds two rooms, yet more rooms of its level may run along it (a room drawn
// around others): every path that steps from `a` to `b` takes the split point. The rooms
// filed for a batch of splits name those paths; without them every room is asked.
void InsertInEveryRoomAlong(Level* level, VPoint* point, VPoint* a, VPoint* b, RoomsByPoint* rooms = nullptr) {
  if (rooms)
    rooms->InsertPointBetween(point, a, b);
  else if (level)
    RoomsByPoint(level->GetPlan().GetRooms()).InsertPointBetween(point, a, b);
}

// Where along the chord from `start` to `end` a plan position projects.
float AlongChord(const TVector2& position, const TVector2& start, const TVector2& end) {
  return DotProduct(position - start, UnitOrZero(end - start));
}

}  // namespace

void Wall::MoveEnd(bool start, VPoint* point) {
  TMCCountedPtr<VPoint>& end = start ? fStart : fEnd;
  const TMCCountedPtr<VPoint> old = end;
  end = point;
  if (old) old->RemoveWallReference(this);
  point->AddWallReference(this);
}

Wall* Wall::MakeSplitPart(VPoint* from, VPoint* to) {
  TMCCountedPtr<Wall> part;
  Clone(&part, fLevel, from, to, kCloneSameChildren);
  // The part takes over only the objects that lie on it, once the split knows which.
  part->fObjects.ArrayFree();
  // The plan keeps the new part alive.
  return part;
}

void Wall::HandObjectsTo(Wall* target, const TVector2& start, const TVector2& end, float from, float to) {
  const TVector2 direction = UnitOrZero(end - start);
  const TVector2 targetStart = target->fStart ? target->fStart->GetPosition() : TVector2();
  const TVector2 targetEnd = target->fEnd ? target->fEnd->GetPosition() : TVector2();
  for (uint32 i = fObjects.GetElemCount(); i-- > 0;) {
    // Moving to another wall may drop this list's reference.
    const TMCCountedPtr<WallSubObject> object(fObjects[i]);
    const float along = object->GetCenter2D().x;
    if (!(along > from && along <= to)) continue;
    // Point by point through the plan, so that an object handed to a wall that runs the
    // other way is mirrored with it.
    for (OutlinePoint* point : object->GetOutline()) {
      const TVector2 p = point->GetPosition();
      point->SetPosition(TVector2(AlongChord(start + direction * p.x, targetStart, targetEnd), p.y));
    }
    object->Invalidate();
    object->SetOnWall(target);
  }
  target->InvalidateTessellation(false);
}

void Wall::ReplacePointReference(VPoint* oldPoint, VPoint* newPoint) {
  if (oldPoint == newPoint || (oldPoint != fStart && oldPoint != fEnd)) return;
  const bool startReplaced = oldPoint == fStart;
  VPoint* kept = startReplaced ? fEnd : fStart;
  Wall* duplicate = nullptr;
  if (kept) {
    for (uint32 i = 0; i < kept->GetWallCount() && !duplicate; ++i) {
      Wall* wall = kept->GetWallAt(i);
      if (wall != this && wall->GetOtherPoint(kept) == newPoint) duplicate = wall;
    }
  }
  const TMCCountedPtr<Wall> keep(this);
  if (duplicate) {
    const bool sameWay = startReplaced ? duplicate->fEnd == kept : duplicate->fStart == kept;
    if (!duplicate->fRooms[0]) duplicate->fRooms[0] = fRooms[sameWay ? 0 : 1];
    if (!duplicate->fRooms[1]) duplicate->fRooms[1] = fRooms[sameWay ? 1 : 0];
    // The doors and windows stay, in the wall that this one would have doubled.
    const TVector2 start = (startReplaced ? newPoint : fStart.get())->GetPosition();
    const TVector2 end = (startReplaced ? fEnd.get() : newPoint)->GetPosition();
    HandObjectsTo(duplicate, start, end, -kEverywhere, kEverywhere);
    oldPoint->RemoveWallReference(this);
    fRooms[0] = nullptr;
    fRooms[1] = nullptr;
    DeleteWall();
    return;
  }
  for (Room* room : fRooms)
    if (room) room->ReplacePointReferences(oldPoint, newPoint);
  MoveEnd(startReplaced, newPoint);
}

VPoint* Wall::Split(const TVector2& position, RoomsByPoint* rooms) {
  if (!HasTwoEnds() || !fLevel) return nullptr;
  const TVector2 a = fStart->GetPosition();
  const TVector2 b = fEnd->GetPosition();
  const TVector2 e = b - a;
  if (DotProduct(e, position - a) * DotProduct(e, position - b) > 0) return nullptr;
  const float squared = e.GetSquaredLength();
  if (squared == 0) return nullptr;
  const TVector2 x = a + e * (DotProduct(e, position - a) / squared);
  if (SameWithin(x, a) || SameWithin(x, b)) return nullptr;

  const TMCCountedPtr<Wall> keep(this);
  TMCCountedPtr<VPoint> point;
  VPoint::CreatePoint(&point, fData, fLevel, x, this);
  const TMCCountedPtr<VPoint> oldEnd = fEnd;
  point->SetFlags(oldEnd->GetFlags() & ~kDerivedPointFlags);
  fEnd = point;
  oldEnd->RemoveWallReference(this);

  Wall* part = MakeSplitPart(point, oldEnd);
  part->SetRoom(0, fRooms[0]);
  part->SetRoom(1, fRooms[1]);
  InsertInEveryRoomAlong(fLevel, point, fStart, oldEnd, rooms);
  point->SetSelection(true);
  InvalidateTessellation(false);
  if (fData) fData->fStatusValid = 0;
  HandObjectsTo(part, a, b, (x - a).GetLength(), kEverywhere);
  return point;
}

bool Wall::Split(VPoint* point) {
  if (!HasTwoEnds() || !point || point == fStart || point == fEnd) return false;
  const TVector2 p = point->GetPosition();
  const TVector2 a = fStart->GetPosition();
  const TVector2 b = fEnd->GetPosition();
  const TVector2 e = b - a;
  if (DotProduct(e, p - a) * DotProduct(e, p - b) > 0) return false;
  if (SameWithin(p, a) || SameWithin(p, b)) return false;

  const TMCCountedPtr<Wall> keep(this);
  const TMCCountedPtr<VPoint> start = fStart;
  const TMCCountedPtr<VPoint> end = fEnd;
  auto markSides = [](Wall* wall) {
    if (wall->fRooms[0]) wall->SetFlag(kWallLeftSideMarkFlag);
    if (wall->fRooms[1]) wall->SetFlag(kWallRightSideMarkFlag);
  };
  if (point->GetWallCount() > 0) {
    for (uint32 i = 0; i < point->GetWallCount(); ++i) markSides(point->GetWallAt(i));
    markSides(this);
  }
  const uint32 endFlags = end->GetFlags();
  Wall* toStart = point->GetWall(start);
  Wall* toEnd = point->GetWall(end);

  const float d = (p - a).GetLength();
  if (toStart && toEnd) {
    // The doors and windows stay, each in the wall through the point that covers it.
    HandObjectsTo(toStart, a, b, -kEverywhere, d);
    HandObjectsTo(toEnd, a, b, d, kEverywhere);
    // This wall only doubles the two walls through the point: they take its rooms.
    InsertInEveryRoomAlong(fLevel, point, start, end);
    for (int32 side = 0; side < 2; ++side) {
      Room* room = fRooms[side];
      if (!room) continue;
      TakeRoom(toStart, toStart->fStart == start ? side : 1 - side, room);
      TakeRoom(toEnd, toEnd->fEnd == end ? side : 1 - side, room);
    }
    fRooms[0] = nullptr;
    fRooms[1] = nullptr;
    DeleteWall();
    return false;
  }

  Wall* part = nullptr;
  int32 orientation = 0;
  if (toStart) {
    MoveEnd(true, point);
    part = toStart;
    orientation = toStart->fEnd == start ? 1 : 0;
  } else if (toEnd) {
    MoveEnd(false, point);
    part = toEnd;
    orientation = toEnd->fStart == end ? 1 : 0;
  } else {
    MoveEnd(false, point);
    part = MakeSplitPart(point, end);
  }
  point->SetFlags(endFlags & ~kDerivedPointFlags);
  point->SetSelection(true);
  InvalidateTessellation(false);
  if (fData) fData->fStatusValid = 0;
  // The objects beyond the point go to the part that covers that stretch. When this
  // wall kept the far stretch (its start moved), it keeps those objects, now measured
  // from the point, and the part before the point takes the others.
  if (toStart) {
    HandObjectsTo(toStart, a, b, -kEverywhere, d);
    HandObjectsTo(this, a, b, d, kEverywhere);
  } else {
    HandObjectsTo(part, a, b, d, kEverywhere);
  }

  Room* left = fRooms[0];
  Room* right = fRooms[1];
  if (left) part->SetRoom(orientation, left);
  if (right) part->SetRoom(orientation ^ 1, right);
  InsertInEveryRoomAlong(fLevel, point, start, end);
  return true;
}
