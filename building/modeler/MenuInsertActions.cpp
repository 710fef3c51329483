// The insertion handlers (objects and levels from the menu) and the typed object moves
// and scales of the properties panel.

#include <cmath>

#include "building/elements/PLevel.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MPicking.h"
#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuCommandPost.h"
#include "building/modeler/ModelerIds.h"

namespace {

constexpr int32 kObjectCommand = 4320;
constexpr int32 kWalledLevel = -3;
constexpr int32 kCopiedLevel = -2;

// The centroid of the room's floor triangle that covers the most plan area: a point
// inside the room however concave its outline, where the new object starts its fit.
TVector3 RoomInsertionPoint(Room* room) {
  // Has to stay ahead of the reads below, which take the triangles and vertices as this call
  // leaves them.
  room->ValidateTessellation();
  const TMCClassArray<Triangle>& triangles = room->GetTriangles();
  const TMCClassArray<Vertex>& vertices = room->GetVertices();
  TVector3 best;
  // Below any real area, so the first triangle is taken even when it is flat. With no floor
  // triangle the default point is returned.
  double bestArea = -1;
  // Only the leading floor triangles of the array count; the second test keeps the index inside
  // the array if the floor count is larger.
  for (uint32 i = 0; i < room->GetFloorTriangleCount() && i < triangles.GetElemCount(); ++i) {
    const Triangle& t = triangles[i];
    const TVector3& a = vertices[static_cast<uint32>(t.a)].fPosition;
    const TVector3& b = vertices[static_cast<uint32>(t.b)].fPosition;
    const TVector3& c = vertices[static_cast<uint32>(t.c)].fPosition;
    // The cross product in plan, which is twice the area; the factor does not change which
    // triangle wins. For (0,0), (4,0), (0,3) it is |4 * 3 - 0 * 0| = 12. The cast comes before the
    // subtraction so the differences are taken in double.
    const double area =
        std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                  (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y));
    // Written as a negation so that a NaN area is skipped too; on a tie the earlier triangle
    // stays.
    if (!(area > bestArea)) continue;
    bestArea = area;
    best = TVector3((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3);
  }
  return best;
}

bool IsFinite(const TVector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

namespace MenuAction {

bool InsertObject(BuildingModeler* modeler, int32 command) {
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building) return false;
  MenuCommandArgs args;
  args.command = command;
  args.noDrag = true;
  if (command == kInsertWindowCommand || command == kInsertDoorCommand) {
    // One object is inserted however many walls are selected: the first one found receives it.
    Wall* wall = building->GetFirstSelectedWall(kAllLevels);
    if (!wall) {
      ShowBuildingMessage(kSelectWallMessage);
      return false;
    }
    const EObjectType type = command == kInsertWindowCommand ? kFirstWindowType : kFirstDoorType;
    // The snapping depends on the object type, so windows and doors may start at different points.
    // The picking lives on this stack frame and args only points to it, so it must outlast the
    // post, and a command must not keep the pointer afterwards.
    const Picking picking(kPickedWall, wall, wall->GetSnappedPosOnWall(wall->GetMiddle(), type));
    args.picking = &picking;
    return PostMenuCommand(modeler, MenuCommand::InsertObject, args, command);
  }
  if (command == kInsertRoomObjectCommand) {
    Room* room = building->GetFirstSelectedRoom(kAllLevels);
    if (!room) {
      ShowBuildingMessage(kSelectRoomMessage);
      return false;
    }
    const Picking picking(kPickedRoom, room, RoomInsertionPoint(room));
    args.picking = &picking;
    return PostMenuCommand(modeler, MenuCommand::InsertObject, args, command);
  }
  return false;
}

bool InsertLevel(BuildingModeler* modeler, int32 command) {
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  // Without a level there is no reference to insert from, and the count minus one below would not
  // be an index.
  if (!building || building->GetLevelCount() == 0) return false;
  MenuCommandArgs args;
  args.command = command;
  Level* reference = nullptr;
  // This is the picking's kind, which side of the reference to insert on; args.kind is the content
  // code of the new level.
  int32 kind = kPickedLevelUpperHalf;
  switch (command) {
    case kInsertLevelAboveCommand:
      reference = building->GetLevel(building->GetLevelCount() - 1);
      args.kind = kWalledLevel;
      break;
    case kInsertLevelBelowCommand:
      reference = building->GetLevel(0);
      kind = kPickedLevelLowerHalf;
      args.kind = kWalledLevel;
      break;
    case kInsertLevelNextCommand: {
      const int32 active = building->GetActiveLevel();
      // A negative active level names no single level to copy, so the command is refused.
      if (active < 0 || active >= static_cast<int32>(building->GetLevelCount())) return false;
      reference = building->GetLevel(static_cast<uint32>(active));
      // Levels under the ground grow downwards: with ground index 2, active level 1 inserts below
      // itself, while 2 and 3 insert above.
      if (active < building->GetGroundLevelIndex()) kind = kPickedLevelLowerHalf;
      args.kind = kCopiedLevel;
      break;
    }
    default:
      return false;
  }
  const Picking picking(kind, reference, TVector3());
  args.picking = &picking;
  return PostMenuCommand(modeler, MenuCommand::InsertLevel, args, command);
}

bool MoveObject(BuildingModeler* modeler, const TVector2& offset) {
  // NaN differs from 0 and passes the first test, so the finite test is needed as well.
  if ((offset.x == 0 && offset.y == 0) || !IsFinite(offset)) return false;
  MenuCommandArgs args;
  args.vector = offset;
  return PostMenuCommand(modeler, MenuCommand::MoveObject, args, kObjectCommand);
}

bool ScaleObject(BuildingModeler* modeler, const TVector2& factors) {
  // Only the pair (1, 1) changes nothing; (1, 2) is posted, and so are negative factors. A single
  // zero factor is enough to refuse.
  if (factors.x == 0 || factors.y == 0 || (factors.x == 1 && factors.y == 1) || !IsFinite(factors)) return false;
  MenuCommandArgs args;
  args.vector = factors;
  return PostMenuCommand(modeler, MenuCommand::ScaleObject, args, kObjectCommand);
}

}  // namespace MenuAction
