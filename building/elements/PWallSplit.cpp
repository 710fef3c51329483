#include "building/elements/PWall.h"

#include <cmath>

#include "building/elements/PRoom.h"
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
  // The plan keeps the new part alive.
  return part;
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

VPoint* Wall::Split(const TVector2& position) {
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
  if (fRooms[0]) fRooms[0]->InsertPointBetween(point, fStart, oldEnd);
  if (fRooms[1] && fRooms[1] != fRooms[0]) fRooms[1]->InsertPointBetween(point, fStart, oldEnd);
  point->SetSelection(true);
  InvalidateTessellation(false);
  if (fData) fData->fStatusValid = 0;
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

  if (toStart && toEnd) {
    // This wall only doubles the two walls through the point: they take its rooms.
    for (int32 side = 0; side < 2; ++side) {
      Room* room = fRooms[side];
      if (!room) continue;
      room->InsertPointBetween(point, start, end);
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

  Room* left = fRooms[0];
  Room* right = fRooms[1];
  if (left) {
    part->SetRoom(orientation, left);
    left->InsertPointBetween(point, start, end);
  }
  if (right) {
    part->SetRoom(orientation ^ 1, right);
    if (right != left) right->InsertPointBetween(point, start, end);
  }
  return true;
}
