#pragma once
// A room: a closed path of plan points on one level, bounded by the walls that join
// consecutive points, with a floor slab and a ceiling slab. The room holds itself in one
// room slot of every wall of its path, so that each wall knows the rooms on its two sides,
// and keeps its slab mesh and the flat triangulation of its outline until something
// around it changes.

#include "building/elements/PGeometry.h"
#include "building/elements/PLevel.h"
#include "building/kernels/FlatMesh.h"
#include "building/kernels/FlatPolygon.h"
#include "building/primitive/PCommonBase.h"
#include "host/FacetMesh.h"
#include "host/TBBox.h"

class OutlinePoint;
class RoomSubObject;
class VPoint;
class Wall;

// Flag bits of rooms besides the common ones.
inline constexpr uint32 kRoomMeshValidFlag = 0x10000;
// Extended selection, set by the level's plan.
inline constexpr uint32 kRoomExtendedMarkFlag = 0x20000;
inline constexpr uint32 kRoomTransientMarkFlag = 0x40000;
inline constexpr uint32 kRoomSecondTransientMarkFlag = 0x80000;
// The room lies to the left of its path direction (on side 1 of its walls).
inline constexpr uint32 kRoomLeftSideFlag = 0x100000;
inline constexpr uint32 kRoomNoCeilingFlag = 0x200000;
// Never stored: the mesh cache, the extended selection (rebuilt from the selected points
// after a read) and the two rebuild marks (invalidating a room clears the second, so a
// stored one would not survive save, read, save).
inline constexpr uint32 kRoomTransientFlags = kTransientFlags | kRoomMeshValidFlag | kRoomExtendedMarkFlag |
                                             kRoomTransientMarkFlag | kRoomSecondTransientMarkFlag;

inline constexpr int32 kDefaultFloorDomain = 2;
inline constexpr int32 kDefaultCeilingDomain = 3;

class Room : public CommonBase {
 public:
  // Releases what `*out` held and hands over a room on `path` (copied), in `level`'s plan
  // and registered in the walls of the path; the walls missing along the path are made.
  // Throws 0x80010002 when the room cannot be made, and TMCException when a wall of its
  // path cannot be made: the room then leaves nothing behind.
  static void CreateRoom(Room** out, BuildingPrimData* data, Level* level, const TMCCountedPtrArray<VPoint>& path,
                         bool side);
  // Drops null entries and points repeated in a row (the last point repeating the first
  // too); false when fewer than three distinct points remain, which close no room.
  static bool CleanPath(TMCCountedPtrArray<VPoint>& path);

  // Takes the room out of its walls and its plan.
  void DeleteRoom();
  // Drops the counted links to the path and the level, as the plan's teardown does for
  // every element.
  void ReleaseLinks();

  // Enters the room into the slot of each path wall on its side, making the walls that are
  // missing. False when a wall cannot be made: the room is then in no wall and the walls
  // this call made are gone again.
  bool RegisterInWalls();
  void UnregisterInWalls();

  const TMCCountedPtrArray<VPoint>& GetPath() const { return fPath; }
  // The wall from path point i to the next one, or null.
  Wall* GetPathWall(uint32 i) const;
  // The first entry of `oldPoint` becomes `newPoint`, or leaves the path when it is null.
  void ReplacePointReferences(VPoint* oldPoint, VPoint* newPoint);
  // Puts `point` between `a` and `b` wherever they follow each other on the path.
  void InsertPointBetween(VPoint* point, VPoint* a, VPoint* b);

  Level* GetLevel() const { return fLevel; }
  void SetLevel(Level* level) { fLevel = level; }
  BuildingPrimData* GetData() const { return fData; }
  void SetData(BuildingPrimData* data) { fData = data; }
  bool IsOnLeftSide() const { return HasFlag(kRoomLeftSideFlag); }

  void SetSelection(uint8 select) override;
  // Selects the room with its path points and walls.
  void SetCompleteSelection();
  // Selects the room when all its path points are.
  void SelectIfPossible();
  // After a marquee: the saved selection comes back unless a path point is not selected.
  void RestoreIfPossible();
  void HideRoom();
  void ShowRoom();
  // On every path point, on every existing path wall.
  void ClearPointFlag(uint32 bits);
  void SetWallFlag(uint32 bits);

  // The domain of the wall faces that look into this room.
  void SetWallsShadingDomain(int32 domain);
  // -2 without walls, -1 when they differ.
  int32 GetWallsDomain() const;

  // The height of the tallest wall of the path.
  float GetRoomHeight() const;
  float GetFloorThickness() const { return fFloorThickness; }
  float GetCeilingThickness() const { return fCeilingThickness; }
  // The thicknesses with -1 resolved to the building's defaults.
  float GetEffectiveFloorThickness() const;
  float GetEffectiveCeilingThickness() const;
  // -1, or the default, store -1; other negative values, and values that leave no space
  // between the slabs, are refused.
  void SetFloorThickness(float thickness);
  void SetCeilingThickness(float thickness);
  int32 GetFloorDomain() const { return fFloorDomain; }
  int32 GetCeilingDomain() const { return fCeilingDomain; }
  void SetDomains(int32 floor, int32 ceiling);
  Room* GetChain() const { return fChain; }
  // Places the room after `chain` in the level's continuous texture layout.
  void SetUnfold(Room* chain, float unfoldV);
  float GetUnfoldV() const { return fUnfoldV; }
  // Forgets `room` as the chain room: it is being deleted.
  void ForgetChain(const Room* room);
  // Where the plan last filed the room in its list; the plan checks it before use.
  uint32 GetPlanSlot() const { return fPlanSlot; }
  void SetPlanSlot(uint32 slot) { fPlanSlot = slot; }

  // ---- inserted objects ----
  const TMCCountedPtrArray<RoomSubObject>& GetObjects() const { return fObjects; }
  void AddObjectReference(RoomSubObject* object);
  // The last object takes the place of the one removed; nothing for a stranger.
  void RemoveObjectReference(RoomSubObject* object);
  // Moves every selected object, unchecked.
  void OffsetAttachedObjects(const TVector2& offset);
  // Moves (or scales) one object of the room, pushed inside the room and off the other
  // objects; false, with the object unchanged, when no such place is found.
  bool OffsetThisObject(RoomSubObject* object, const TVector2& offset);
  bool ScaleThisObject(RoomSubObject* object, const TVector2& factors);

  // With `propagate` the path points invalidate every wall and room around them.
  void InvalidateTessellation(bool propagate);
  // Rebuilds the slabs and the flat triangulation when the mesh-valid bit is clear. A
  // rebuild that throws leaves the room empty and invalid, never half built.
  void ValidateTessellation();
  // Trims the ceiling slab under the roofs' underside triangles, zMin the lowest roof base
  // and zMax the highest roof top; the floor is never cut.
  void CutGeometry(const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax);
  const TMCClassArray<Triangle>& GetTriangles() const { return fTriangles; }
  const TMCClassArray<Vertex>& GetVertices() const { return fVertices; }
  uint32 GetFloorVertexCount() const { return fFloorVertexCount; }
  uint32 GetFloorTriangleCount() const { return fFloorTriangleCount; }
  const FlatMesh& GetFlatMesh() const { return fFlatMesh; }
  // Empty for a room without slabs.
  const TBBox3D& GetBoundingBox();
  float GetFloorEdgeU() const { return fFloorEdgeU; }
  float GetCeilingEdgeU() const { return fCeilingEdgeU; }
  // A new mesh of the room in the counted slot `out`; false when it has no triangles.
  bool GetRoomFacetMesh(FacetMesh** out, uint32 lod, int32 options);

  // The outline the slabs are cut from: along each path wall its centre line when it has
  // a room on both sides, else its face away from this room.
  void BuildInnerOutline(FlatPolygon& outline);
  // Texture coordinates of a slab face point; `down` for faces that look down.
  TVector2 ComputeUV(const TVector2& p, bool down) const;

  // Whether `p` lies in the flat triangulation of the outline.
  bool PointIn(const TVector2& p);
  // The point nearest to `p` on the closed polygon of the flat triangulation's points;
  // (0, 0) without points.
  TVector2 GetBestPointIn(const TVector2& p);

  // A copy on `level`, whose point list `points` matches this level's by index.
  void Clone(Room** out, Level* level, const TMCCountedPtrArray<VPoint>& points, ECloneChildrenMode mode);

  MCResult Write(IShTokenStream* stream) const;
  // Called right after the "Room" keyword: 1 when no block follows, else the stream's
  // code. A path that closes no room, or whose walls cannot be made, is left empty.
  MCResult Read(IShTokenStream* stream);

 private:
  // The level's mesh follows every change but the rebuild of the room's mesh.
  void FlagsChanged(uint32 before) override;
  Room(BuildingPrimData* data, Level* level, const TMCCountedPtrArray<VPoint>& path, bool side);
  ~Room() override;

  // The setters' rule: the stored value for `thickness`, or false when it is refused.
  bool AcceptThickness(float thickness, float byDefault, float other, float& stored) const;
  // The path points and then their walls re-fit after a slab changed.
  void SlabsChanged();
  // Takes the level's points at the stored indices as the path; false when an index
  // names no point.
  bool ReadPath(const TMCArray<int32>& indices, int32 count);

  // An "RObj" block; an object without a usable outline is dropped.
  void ReadObject(IShTokenStream* stream);
  // Pushes `object` off the other objects of the room, at most a bounded number of times
  // each; false when it still touches one.
  bool PushOffOthers(RoomSubObject* object);
  // Shrinks `object` about its centre until it is clear of the other objects; false when
  // it still touches one.
  bool ShrinkOffOthers(RoomSubObject* object);
  bool IsClearOfOthers(RoomSubObject* object);

  void RebuildTessellation();
  // The holes of the floor (the openings of the level below whose centre lies in this
  // room) and of the ceiling (this room's openings).
  void CollectFloorHoles(TMCClassArray<FlatPolygon>& holes);
  void CollectCeilingHoles(TMCClassArray<FlatPolygon>& holes) const;
  void BuildFlatTessellation(const FlatPolygon& outline);
  void TessellatFloor(const FlatPolygon& outline, const TMCClassArray<FlatPolygon>& holes);
  void TessellatCeiling(const FlatPolygon& outline, const TMCClassArray<FlatPolygon>& holes);
  // One slab cut from the outline minus the holes: its face at `zFace` (the floor's
  // underside, the ceiling's top), the opposite face `thickness` into the slab and the edge
  // faces between them when it is thick.
  void AddSlab(const FlatPolygon& outline, const TMCClassArray<FlatPolygon>& holes, float zFace, float thickness,
               bool ceiling);
  void AddVerticalPolygonToTessellation(const FlatPolygon& contour, float zBottom, float zTop, float bottomShift,
                                        float topShift, bool ceiling);
  void EmptyTessellation();

  TMCCountedPtr<Level> fLevel;
  BuildingPrimData* fData;  // not owned
  TMCCountedPtrArray<VPoint> fPath;
  TMCCountedPtrArray<RoomSubObject> fObjects;
  float fFloorThickness = -1;
  float fCeilingThickness = -1;
  int32 fFloorDomain = kDefaultFloorDomain;
  int32 fCeilingDomain = kDefaultCeilingDomain;
  TMCClassArray<Triangle> fTriangles;
  TMCClassArray<Vertex> fVertices;
  uint32 fFloorVertexCount = 0;
  uint32 fFloorTriangleCount = 0;
  FlatMesh fFlatMesh;
  TBBox3D fBBox;
  // The level's frame for continuous textures, taken once per rebuild.
  TBBox3D fUVFrame;
  float fUnfoldV = 0;
  float fCeilingEdgeU = 0;
  float fFloorEdgeU = 0;
  uint32 fPlanSlot = 0;
  Room* fChain = nullptr;  // not owned
};

// Whether every outline point moved by `offset` lies in `room`; true for an empty outline.
bool AllPointsIn(Room* room, const TVector2& offset, const TMCCountedPtrArray<OutlinePoint>& outline);
