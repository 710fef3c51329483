/*
 * Makes points, walls, rooms and roofs in a storey's plan on request, and marks the storey
 * selected once its walls and rooms are. A new wall can start a search for closed paths on its two
 * sides, and each path found goes through MakeRoom. The Make methods turn exceptions into a logged
 * failure and a null result, so callers test the pointer instead of catching. That pointer carries
 * no reference for the caller; the plan keeps the element alive.
 */
#include "building/elements/PLevel.h"

#include <cmath>

#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PPoint.h"

// Roofs and free points have no say, and a storey without visible walls or rooms counts as fully
// selected.
void Level::SelectIfPossible() {
  if (HasFlag(kSelectedFlag)) return;
  for (Wall* wall : fPlan.GetWalls())
    if (!wall->HasFlag(kHiddenFlag) && !wall->HasFlag(kSelectedFlag)) return;
  for (Room* room : fPlan.GetRooms())
    if (!room->HasFlag(kHiddenFlag) && !room->HasFlag(kSelectedFlag)) return;
  SetFlag(kSelectedFlag);
}

VPoint* Level::MakePoint(const TVector2& position) {
  try {
    TMCCountedPtr<VPoint> point;
    VPoint::CreatePoint(&point, fData, this, position, nullptr);
    if (fData) fData->fStatusValid = 0;
    return point;
  } catch (...) {
    HandleCurrentException("Level::MakePoint");
  }
  return nullptr;
}

Wall* Level::MakeWall(VPoint* start, VPoint* end, EWallType type, uint8 buildRooms) {
  if (!start || !end || start == end) return nullptr;
  try {
    // An existing wall is returned before the type is looked at: it keeps its own kind, and no
    // rooms are searched for.
    if (Wall* existing = start->GetWall(end)) return existing;
    if (type < kPlainWall || type > kCrenelWallOpt4) return nullptr;
    TMCCountedPtr<Wall> wall;
    if (type == kPlainWall) {
      Wall::CreateWall(&wall, fData, this, start, end);
    } else {
      static constexpr uint32 kShapes[] = {MakeFourCC("Opt0"), MakeFourCC("Opt1"), MakeFourCC("Opt2"),
                                           MakeFourCC("Opt3"), MakeFourCC("Opt4")};
      WallWithCrenel::CreateWall(&wall, fData, this, start, end);
      // The range check above keeps this index within the table: kCrenelWallOpt2 is 3 and picks
      // entry 2, "Opt2".
      wall->GetWallWithCrenel()->SetCrenelShape(kShapes[type - kCrenelWallOpt0]);
    }
    if (buildRooms) BuildPossibleRooms(wall, 1, 1);
    if (fData) fData->fStatusValid = 0;
    return wall;
  } catch (...) {
    HandleCurrentException("Level::MakeWall");
  }
  return nullptr;
}

// Unlike the version taking points, this one looks for neither an existing wall nor rooms to
// close.
Wall* Level::MakeWall(const TVector2& start, const TVector2& end) {
  try {
    TMCCountedPtr<VPoint> a;
    TMCCountedPtr<VPoint> b;
    VPoint::CreatePoint(&a, fData, this, start, nullptr);
    VPoint::CreatePoint(&b, fData, this, end, nullptr);
    TMCCountedPtr<Wall> wall;
    Wall::CreateWall(&wall, fData, this, a, b);
    if (fData) fData->fStatusValid = 0;
    return wall;
  } catch (...) {
    HandleCurrentException("Level::MakeWall");
  }
  return nullptr;
}

void Level::BuildPossibleRooms(Wall* wall, uint8 firstSide, uint8 secondSide) {
  // Only a wall with rooms on both sides is skipped here; with one room, each requested side still
  // goes to BuildPath.
  if (!wall || (wall->GetRoom(0) && wall->GetRoom(1))) return;
  TMCCountedPtrArray<VPoint> path;
  if (firstSide && fPlan.BuildPath(wall, path, 1)) MakeRoom(path, 1);
  if (secondSide && fPlan.BuildPath(wall, path, 0)) MakeRoom(path, 0);
}

Room* Level::MakeRoom(const TMCCountedPtrArray<VPoint>& path, uint8 side) {
  try {
    // CleanPath works on a copy, since the caller's path must stay as it is.
    TMCCountedPtrArray<VPoint> cleaned = path;
    if (!Room::CleanPath(cleaned)) return nullptr;
    for (VPoint* point : cleaned)
      if (point->GetLevel() != this) return nullptr;
    TMCCountedPtr<Room> room;
    Room::CreateRoom(&room, fData, this, cleaned, side != 0);
    if (fData) fData->fStatusValid = 0;
    return room;
  } catch (...) {
    HandleCurrentException("Level::MakeRoom");
  }
  return nullptr;
}

Roof* Level::MakeRoof(const TMCCountedPtrArray<VPoint>& outline, ERoofType type) {
  // Declared outside the try block so that the handler can still reach the roof and delete it.
  TMCCountedPtr<Roof> roof;
  try {
    Roof::CreateRoof(&roof, fData, this);
    TMCClassArray<TVector2> positions;
    for (const VPoint* point : outline)
      if (point) positions.AddElem(point->GetPosition());
    // The zone runs clockwise, the roof's inside on the right of its edges.
    if (PolygonArea(positions) > 0) {
      // A positive area means counter-clockwise: (0,0), (4,0), (4,3), (0,3) gives 12 and is handed
      // over last point first.
      TMCCountedPtrArray<VPoint> reversed;
      for (uint32 i = outline.GetElemCount(); i > 0; --i) reversed.AddElem(outline[i - 1]);
      roof->GetZone().SetArea(reversed, roof, type);
    } else {
      roof->GetZone().SetArea(outline, roof, type);
    }
    // Written as a negated comparison so that an area that is not a number is refused as well.
    if (roof->GetZone().GetSectionCount() < 3 || !(std::fabs(roof->GetZone().GetEaveArea()) > kRealEpsilon)) {
      roof->DeleteRoof();
      HandleException(nullptr,
                      TMCString255("Level::MakeRoof: the outline gives no zone of three corners with an area"));
      return nullptr;
    }
    if (fData) fData->fStatusValid = 0;
    return roof;
  } catch (...) {
    // A roof that could not be laid out completely does not stay in the plan.
    if (roof) roof->DeleteRoof();
    HandleCurrentException("Level::MakeRoof");
  }
  return nullptr;
}
