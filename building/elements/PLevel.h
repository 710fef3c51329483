#pragma once
// One storey of a building: linked to the storeys below and above, with its height (-1:
// the building's default), the altitude of its floor above the ground level's floor
// (recomputed, never stored), its position in the building's stack and its plan.

#include "building/elements/PLevelMesh.h"
#include "building/elements/PPlan.h"
#include "building/primitive/PCommonBase.h"
#include "host/TMCCountedPtr.h"
#include "host/TVector.h"

class BuildingPrim;
class BuildingPrimData;
class FacetMesh;
class Roof;
class Room;
class SubObject;
class VPoint;
class Wall;
struct TBBox3D;
enum ERoofType : int32;

// How a copy treats the scene objects linked to inserted objects: new instances (0) or
// the same ones (1).
enum ECloneChildrenMode : int32 {
  kCloneNewChildren = 0,
  kCloneSameChildren = 1,
};

// The kinds of wall that a level makes: plain (0), or crenellated with one of five
// shapes (1 to 5).
enum EWallType : int32 {
  kPlainWall = 0,
  kCrenelWallOpt0 = 1,
  kCrenelWallOpt1 = 2,
  kCrenelWallOpt2 = 3,
  kCrenelWallOpt3 = 4,
  kCrenelWallOpt4 = 5,
};

// Level flags that only live while a document is open.
inline constexpr uint32 kLevelTransientFlags = kTransientFlags | 0x10;

class Level : public CommonBase {
 public:
  // Releases what `*out` held and hands over a new empty level of `building`, linked
  // between `below` and `above` (either may be null); throws 0x80010002.
  static void CreateLevel(Level** out, BuildingPrim* building, Level* below, Level* above);

  // Unlinks the level from its neighbours and removes it from its building.
  void DeleteLevel();
  // The level no longer belongs to a building.
  void ReleaseReference() { fBuilding = nullptr; }
  // A copy kept outside every building (the clipboard's) names neither a building nor its
  // record, since its source may go first.
  void ReleaseBuildingRecord() {
    fBuilding = nullptr;
    fData = nullptr;
  }
  // Drops the links to both neighbours, which would otherwise keep each other alive.
  void ReleaseLinks();
  void InvalidateTessellation();

  // Sets the floor altitude and carries it to the levels linked above and below: 0 makes
  // this the ground level and restacks both ways.
  void SetDistanceToGround(float elevation);
  // Stores the floor altitude, marking the meshes stale when it changed; the other
  // levels are left as they are.
  void MoveFloorTo(float elevation);
  void SetLevelHeight(float height);
  // Names the storey by its position relative to the ground level.
  void SetDefaultName();
  void SetSelection(uint8 select) override;
  void ShowHide(int32 option);

  // The mesh of the storey's visible elements in the counted slot `out`: the level's own,
  // kept up to date between requests, to be read and not changed.
  void GetLevelFacetMesh(FacetMesh** out, uint32 lod, int32 flags);
  // Called by the elements on every change that may alter their mesh.
  void NoteMeshChange(const CommonBase& element) { fMesh.NoteChange(element); }
  const LevelMesh& GetMeshCache() const { return fMesh; }
  // Grows `box` by the storey's elements (the selected ones only, with `selectionOnly`);
  // the rooms' slabs count with `tessellated`.
  void GetBoundingBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly);
  // The same without the rooms: the frame the rooms lay their continuous textures out in,
  // which must not depend on the rooms themselves.
  void GetFrameBoundingBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly);
  // The part of the selection box that elements not selected themselves add: their
  // selected objects (or outline points), the walls' with `walls`, the rooms' with `rooms`.
  void AddSelectedObjectsBox(TBBox3D& box, bool walls, bool rooms);

  // Selects the level when every visible wall and room is selected.
  void SelectIfPossible();
  // A free plan point, owned by the plan; null, with the failure logged, when it cannot
  // be made.
  VPoint* MakePoint(const TVector2& position);
  // The wall joining the two points, made when there is none; null for a missing or a
  // single point, an unknown type, or a failure (logged).
  Wall* MakeWall(VPoint* start, VPoint* end, EWallType type, uint8 buildRooms);
  // Two new points and a plain wall between them.
  Wall* MakeWall(const TVector2& start, const TVector2& end);
  // Makes the rooms that `wall` closes on its first side (side-1 flag) and on its second
  // (side-0 flag).
  void BuildPossibleRooms(Wall* wall, uint8 firstSide, uint8 secondSide);
  // A room on the closed path, owned by the plan (`side` 1: the room lies to the left of
  // the path); null for a path of fewer than three distinct points of this level, or a
  // failure (logged).
  Room* MakeRoom(const TMCCountedPtrArray<VPoint>& path, uint8 side);
  // A roof of `type` over a closed outline of at least three points, owned by the plan;
  // null, with nothing left in the plan and the failure logged, when the outline gives
  // no zone of three corners with an area.
  Roof* MakeRoof(const TMCCountedPtrArray<VPoint>& outline, ERoofType type);

  // A copy of the storey for `building`, linked to no level.
  void Clone(Level** out, BuildingPrim* building, ECloneChildrenMode mode);

  MCResult Write(IShTokenStream* stream) const;
  // Reads the entries of a "Leve" block whose "{" has been read.
  MCResult Read(IShTokenStream* stream);

  float GetHeight() const { return fHeight; }
  float GetEffectiveHeight() const;
  float GetElevation() const { return fElevation; }
  int32 GetIndex() const { return fIndex; }
  void SetIndex(int32 index) { fIndex = index; }
  Level* GetBelow() const { return fBelow; }
  Level* GetAbove() const { return fAbove; }
  void SetBelow(Level* below) { fBelow = below; }
  void SetAbove(Level* above) { fAbove = above; }
  BuildingPrim* GetBuilding() const { return fBuilding; }
  BuildingPrimData* GetData() const { return fData; }
  Plan& GetPlan() { return fPlan; }

 private:
  explicit Level(BuildingPrim* building);

  // Stores `elevation` and walks on in the direction it points until a level already
  // lies where it should.
  void Restack(float elevation);
  // Hides the selected roofs, rooms, walls and points.
  void HideSelection();
  void InvalidateBuildingBox();

  Plan fPlan;
  TMCCountedPtr<Level> fBelow;
  TMCCountedPtr<Level> fAbove;
  BuildingPrimData* fData;  // not owned
  BuildingPrim* fBuilding;  // not owned; null once the level left its building
  float fElevation = 0;
  float fHeight = -1;
  int32 fIndex = 0;
  LevelMesh fMesh;
};

// Grows `box` by an inserted object's selected parts: the selected outline points of an
// object whose outline is being edited, else the centre of a selected object.
void CompleteBBox(TBBox3D& box, SubObject* object);
