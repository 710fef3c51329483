#pragma once
// The content of one level: its roofs, rooms, walls and plan points, each kind in a
// counted list without meaningful order (an element appends itself when it is made;
// removal moves the last element into the freed slot), and the level-wide topology walks
// over them.

#include "host/MCTypes.h"
#include "host/TBBox.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

class Level;
class Roof;
struct RoofUndersides;
class Room;
class RoomSubObject;
class VPoint;
class Wall;
struct IShTokenStream;

class Plan {
 public:
  explicit Plan(Level* level);
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;
  virtual ~Plan();

  Level* GetLevel() const { return fLevel; }
  // The level is going away: the plan forgets it.
  void DeletePlan() { fLevel = nullptr; }
  // Breaks the counted links between the elements and their level, which would
  // otherwise keep one another alive once the level is dropped.
  void ReleaseLinks();

  const TMCCountedPtrArray<Room>& GetRooms() const { return fRooms; }
  const TMCCountedPtrArray<Wall>& GetWalls() const { return fWalls; }
  const TMCCountedPtrArray<VPoint>& GetPoints() const { return fPoints; }
  const TMCCountedPtrArray<Roof>& GetRoofs() const { return fRoofs; }
  void AddRoom(Room* room);
  void AddWall(Wall* wall);
  void AddPoint(VPoint* point);
  void AddRoof(Roof* roof);
  void RemovePointReference(VPoint* point);
  void RemoveWallReference(Wall* wall);
  void RemoveRoomReference(Room* room);
  void RemoveRoofReference(Roof* roof);
  // Takes over every element of `other`, which keeps its own references.
  void MergePlan(Plan* other);

  // The closed path of points on one side of `wall` (1: its left face); false when
  // there is none.
  bool BuildPath(Wall* wall, TMCCountedPtrArray<VPoint>& path, uint8 side);
  // Makes the rooms on both sides of every selected wall; whether it made any.
  bool BuildRoomFromSelection();
  // Replaces the rooms that the walls' rebuild marks name by the rooms their paths now
  // close, with the old rooms' slabs, domains and flags.
  void RebuildInvalidRooms();
  // The outline of the selected rooms, of all rooms; false, with an empty path, when the
  // boundary does not close.
  bool GetSelectedRoomsPerimeter(TMCCountedPtrArray<VPoint>& path);
  bool GetRoomsPerimeter(TMCCountedPtrArray<VPoint>& path);

  // Appends every inserted object of every room, hidden or not.
  void GetRoomObjectList(TMCCountedPtrArray<RoomSubObject>& list) const;

  // The first room whose outline holds `position`.
  Room* PosInRoom(const TVector2& position);
  // The first wall whose chord passes strictly between its ends through `position`.
  Wall* PosOnWall(const TVector2& position) const;
  // Another point at the same place (never a point being drawn).
  VPoint* PointOnPoint(VPoint* point) const;
  // The room beside the nearest wall that has a room on one side only.
  Room* GetNearestRoom(const TVector2& position) const;
  VPoint* GetPointHelper() const;

  // Trims the wall's mesh, the room's ceiling, under the undersides of this level's roofs;
  // nothing on a level without roofs.
  void CutWallWithRoofs(Wall* wall);
  void CutRoomWithRoofs(Room* room);
  void CutPointWithRoofs(VPoint* point);
  // The same under the given undersides.
  void CutWallWithRoofs(Wall* wall, const RoofUndersides& roofs);
  void CutRoomWithRoofs(Room* room, const RoofUndersides& roofs);
  // The underside triangles of every roof of the level and the band from the lowest roof
  // base to the highest roof top, as altitudes.
  void GetRoofUndersides(RoofUndersides& roofs) const;

  void ClearWallFlag(uint32 mask);
  void ClearPointFlag(uint32 mask);
  void InvalidateTessellation();
  void InvalidateAll();
  // Grows `box` by the walls' meshes or by the points' columns of storey height.
  bool GetWallBBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly);

  MCResult Write(IShTokenStream* stream) const;
  // Called right after the "Plan" keyword: 1 when no block follows, else the stream's code.
  MCResult Read(IShTokenStream* stream);

 private:
  enum class EBoundary { kSelectedRooms, kAllRooms };
  bool GetPerimeter(TMCCountedPtrArray<VPoint>& path, EBoundary boundary);
  // The walls and rooms are cut under the roofs: a roof that comes or goes makes them stale.
  void InvalidateCutElements();
  // A point whose position is no finite number goes to `unplaced`, to be dropped with its
  // walls once the plan is read (the walls name points by their index in the list).
  MCResult ReadPoint(IShTokenStream* stream, TMCCountedPtrArray<VPoint>& unplaced);
  MCResult ReadWall(IShTokenStream* stream);
  MCResult ReadRoom(IShTokenStream* stream);
  MCResult ReadRoof(IShTokenStream* stream);

  Level* fLevel;  // not owned: the level embeds its plan
  // Declared so that the points go first, then the walls, the rooms and the roofs.
  TMCCountedPtrArray<Roof> fRoofs;
  TMCCountedPtrArray<Room> fRooms;
  TMCCountedPtrArray<Wall> fWalls;
  TMCCountedPtrArray<VPoint> fPoints;
};
