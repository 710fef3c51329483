#pragma once
// The content of one level: its roofs, rooms, walls and plan points, each kind in a
// counted list without meaningful order (an element appends itself when it is made;
// removal moves the last element into the freed slot), and the level-wide topology walks
// over them.

#include "building/elements/PBoxGrid.h"
#include "host/MCTypes.h"
#include "host/TBBox.h"
#include "host/TMCArray.h"
#include "host/TMCString.h"
#include "host/TVector.h"

class Level;
class Roof;
class SubObject;
class WallSubObject;
struct Plane;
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
  // Counts the changes of the four lists.
  uint32 GetListRevision() const { return fListRevision; }
  void AddRoom(Room* room);
  void AddWall(Wall* wall);
  void AddPoint(VPoint* point);
  void AddRoof(Roof* roof);
  void RemovePointReference(VPoint* point);
  void RemoveWallReference(Wall* wall);
  void RemoveRoomReference(Room* room);
  void RemoveRoofReference(Roof* roof);
  // The walls (rooms) chained to `wall` (`room`) in the texture layout forget it: at once,
  // or, while a deletion batch is open, when it closes.
  void ForgetChainsTo(const Wall* wall);
  void ForgetChainsTo(const Room* room);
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

  // ---- selection (PPlanSelection.cpp) ----
  bool HasPointSelection() const;
  // Appends the selected objects of the visible walls, then of the visible rooms.
  void GetSelectedObjects(TMCCountedPtrArray<WallSubObject>& walls, TMCCountedPtrArray<RoomSubObject>& rooms) const;
  // Marks or unmarks the selected points and their walls as being dragged.
  void SetSelectionHelper(uint8 on);
  void AddWallsAndRoomsToExtendedSelection();
  void RestoreWallsAndRoomsExtendedSelection();
  // Drops the meshes that follow the selection.
  void InvalidateExtendedSelection();
  // Marks the roofs whose mesh follows the selection; whether any is marked.
  bool CheckRoofPointSelection();
  // Moves each unselected room object into the room that holds its centre.
  void CheckExtendedSelection();
  void InitMarqueeSelection();
  void SetMarquee(const TMCArray<Plane>& planes, int32 mode);
  void InvertSelection();
  void SelectByName(const TMCString& name, uint8 select);
  void SelectByDomain(int32 domain, uint8 select);
  void ShowRooms();
  void HideRooms();
  void ShowWalls();
  void HideWalls();
  void HidePoints();
  // Shows the points that no wall holds: showing walls shows their ends, rooms their paths.
  void ShowFreePoints();
  void ShowRoofs();
  void HideRoofs();
  void ShowHolePoints();
  void HideHolePoints();
  void DeleteSelection();
  // Face 0, 1, 2 (and 3 for roofs) of the selected walls, rooms and roofs.
  void SetShadingDomain(int32 domain, int32 face);
  // Every field naming `domain` takes `replacement`, or its default for -2.
  void DelShadingDomain(int32 domain, int32 replacement);

  // ---- transforms (PPlanTransforms.cpp) ----
  void OffsetSelection(const TVector2& delta);
  void ScaleSelection(const TVector2& factor, const TVector2& centre, int32 mode);
  // `rotation` is (cos a, sin a).
  void RotateSelection(const TVector2& rotation, const TVector2& centre);
  // `axis` "XAXI" mirrors x, "YAXI" y, "ZAXI" both (a half turn).
  void FlipSelection(const TVector2& centre, int32 axis);
  void OffsetObj(const TVector2& delta);
  void ScaleObj(const TVector2& factor);
  void RotateObj(const TVector2& rotation);
  void Smooth(uint8 on);
  void SetWallOffset(float offset, uint8 recount);

  // ---- splitting, merging, consistency (PPlanSplit.cpp) ----
  void Split();
  void Merge();
  // Repairs the plan after the selection moved: merges, splits, rebuilds rooms.
  void CheckSelectionConsistency();
  // Splits `wall` where walls from index `first` on cross it or run along it; whether
  // anything changed.
  bool CheckWallConsistency(Wall* wall, int32 first, uint8 mergeMode);
  void InvalidateTessellation();
  void InvalidateAll();
  // Grows `box` by the walls' meshes or by the points' columns of storey height.
  bool GetWallBBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly);

  MCResult Write(IShTokenStream* stream) const;
  // Called right after the "Plan" keyword: 1 when no block follows, else the stream's code.
  MCResult Read(IShTokenStream* stream);

 private:
  // Deletes many elements in one go. While it is open, deleting a wall or a room leaves
  // the chains to it for Close to clear, in one pass over the plan instead of one pass per
  // deletion; no mesh may be built meanwhile, as a mesh reads its chain element. It holds
  // the rooms and walls of the plan as they were when it opened (the lists the deletion
  // walks), so the deleted chain elements are still there when it closes (a chain names
  // an element of its own plan). Opened inside another one it only holds the lists.
  class DeletionBatch {
   public:
    explicit DeletionBatch(Plan& plan);
    DeletionBatch(const DeletionBatch&) = delete;
    DeletionBatch& operator=(const DeletionBatch&) = delete;
    ~DeletionBatch();
    void Close();
    const TMCCountedPtrArray<Room>& GetRooms() const { return fRooms; }
    const TMCCountedPtrArray<Wall>& GetWalls() const { return fWalls; }

   private:
    Plan* fPlan;  // null once closed
    const TMCCountedPtrArray<Room> fRooms;
    const TMCCountedPtrArray<Wall> fWalls;
  };
  enum class EBoundary { kSelectedRooms, kAllRooms };
  bool GetPerimeter(TMCCountedPtrArray<VPoint>& path, EBoundary boundary);
  // The walls and rooms are cut under the roofs: a roof that comes or goes makes them stale.
  void InvalidateCutElements();
  // Deletes the rooms whose paths no longer close (points merged into one another or
  // away, walls gone); their objects go to the room nearest to them.
  void DropCollapsedRooms();
  // Files fConsistencyBoxes, and with `grids` the grids, from the plan as it stands.
  void FileSearch(bool grids);
  enum class EWallMeeting { kApart, kRepaired, kFailed };
  // The part of CheckWallConsistency for the wall at index `other`.
  EWallMeeting MeetWall(Wall* wall, int32 other, uint8 mergeMode);
  // A point whose position is no finite number goes to `unplaced`, to be dropped with its
  // walls once the plan is read (the walls name points by their index in the list).
  MCResult ReadPoint(IShTokenStream* stream, TMCCountedPtrArray<VPoint>& unplaced);
  MCResult ReadWall(IShTokenStream* stream);
  MCResult ReadRoom(IShTokenStream* stream);
  MCResult ReadRoof(IShTokenStream* stream);

  Level* fLevel;  // not owned: the level embeds its plan
  uint32 fListRevision = 0;
  // Kept while CheckSelectionConsistency runs and nothing has changed since they were
  // filed (fSearch): the walls' plan boxes by index, and grids over the walls and the
  // points, so that each check of a moved point or an extended wall reads only the
  // elements near it instead of every wall and point of the plan.
  enum class ESearch : uint8 { kWalk, kBoxes, kGrids };
  ESearch fSearch = ESearch::kWalk;
  // A deletion batch is open (a byte beside fSearch, so that the plan keeps its size).
  bool fDeleting = false;
  TMCArray<TBBox2D> fConsistencyBoxes;
  BoxGrid fWallGrid;
  BoxGrid fPointGrid;
  // Declared so that the points go first, then the walls, the rooms and the roofs.
  TMCCountedPtrArray<Roof> fRoofs;
  TMCCountedPtrArray<Room> fRooms;
  TMCCountedPtrArray<Wall> fWalls;
  TMCCountedPtrArray<VPoint> fPoints;
};

// One inserted object's part of Plan::OffsetObj, ScaleObj and RotateObj: its selected
// outline points while its outline is edited, else the whole object when selected.
void OffsetSelectedPolyline(SubObject* object, const TVector2& delta);
void ScaleSelectedPolyline(SubObject* object, const TVector2& factor);
void RotateSelectedPolyline(SubObject* object, const TVector2& rotation);
