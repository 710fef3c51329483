#pragma once
// A thick wall standing on one level between two plan points, its centre line straight
// or arched. It keeps a cached mesh that it rebuilds lazily, a room on each side and
// the shading domains of its two faces and of its edge faces.

#include "building/elements/PGeometry.h"
#include "building/elements/PLevel.h"
#include "building/elements/PThickCircleArc.h"
#include "building/primitive/PCommonBase.h"
#include "host/FacetMesh.h"
#include "host/TBBox.h"

class BooleanPolygon;
class ConstrPoint;
class Room;
class RoomsByPoint;
class VPoint;
class WallSubObject;
class WallWithCrenel;
enum EObjectType : int32;
struct FlatMesh;
struct FlatPolygon;

// Flag bits of walls besides the common ones.
inline constexpr uint32 kWallMeshValidFlag = 0x10000;
inline constexpr uint32 kWallSnappedFlag = 0x10;
// Also: wall of a point being dragged, left out of the crossing check.
inline constexpr uint32 kWallBeingDrawnFlag = 0x80000;
inline constexpr uint32 kWallExtendedByPointFlag = 0x40000;
inline constexpr uint32 kWallLeftSideMarkFlag = 0x100000;
inline constexpr uint32 kWallRightSideMarkFlag = 0x200000;
inline constexpr uint32 kWallExtraHeightFlag = 0x1000000;
inline constexpr uint32 kWallExplicitDomainsFlag = 0x2000000;
inline constexpr uint32 kWallBaseCachedFlag = 0x4000000;
// Never stored: the modeler's marks, the extended selection (rebuilt from the selected
// points after a read) and the caches.
inline constexpr uint32 kWallTransientFlags = kTransientFlags | kWallSnappedFlag | kWallMeshValidFlag |
                                             kWallBeingDrawnFlag | kWallExtendedByPointFlag | kWallBaseCachedFlag;

// Pushing a point out of a set of boxes (given as parallel lists of minimum and maximum
// corners) in one direction: the u (left, right) or z (down, up) it comes to rest at.
float PosMovingToLeft(const TVector2& point, const TMCClassArray<TVector2>& minima,
                      const TMCClassArray<TVector2>& maxima);
float PosMovingToRight(const TVector2& point, const TMCClassArray<TVector2>& minima,
                       const TMCClassArray<TVector2>& maxima);
float PosMovingToDown(const TVector2& point, const TMCClassArray<TVector2>& minima,
                      const TMCClassArray<TVector2>& maxima);
float PosMovingToUp(const TVector2& point, const TMCClassArray<TVector2>& minima,
                    const TMCClassArray<TVector2>& maxima);

class Wall : public CommonBase {
 public:
  // Releases what `*out` held. Throws 0x80010002, registering nothing, when the wall
  // cannot be made. Either point may be null (a wall being read gets its ends later).
  static void CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start, VPoint* end);
  // Deletes the rooms beside the wall and takes it out of its points and its plan.
  void DeleteWall();
  // Drops the counted links to the ends, the level and the rooms, as the plan's
  // teardown does for every element.
  void ReleaseLinks();

  virtual void Clone(Wall** out, Level* level, VPoint* start, VPoint* end, ECloneChildrenMode mode);
  virtual void CopyFrom(Wall* source, ECloneChildrenMode mode);
  virtual MCResult Write(IShTokenStream* stream);
  virtual MCResult Read(IShTokenStream* stream);
  virtual void ExtraHeight(bool on);
  virtual float GetWallTotalHeight() const;
  virtual WallWithCrenel* GetWallWithCrenel() { return nullptr; }
  // Further hole outlines in the face plane, subtracted from the faces with the objects'.
  virtual void AddExtraPolygones(BooleanPolygon& polygons);

  VPoint* GetStartPoint() const { return fStart; }
  VPoint* GetEndPoint() const { return fEnd; }
  // The end that is not `point`.
  VPoint* GetOtherPoint(const VPoint* point) const;
  // Both ends set, and not the same point.
  bool HasTwoEnds() const;
  Level* GetLevel() const { return fLevel; }
  void SetLevel(Level* level) { fLevel = level; }
  BuildingPrimData* GetData() const { return fData; }
  void SetData(BuildingPrimData* data) { fData = data; }

  // Slot 0 holds the room on the left face, slot 1 the one on the right.
  Room* GetRoom(int32 side) const { return fRooms[side == 0 ? 0 : 1]; }
  void SetRoom(int32 side, Room* room);
  void RemoveRoomReference(Room* room);
  int32 GetSelectedRoomCount() const;

  // The doors and windows, which the list keeps alive.
  const TMCCountedPtrArray<WallSubObject>& GetObjects() const { return fObjects; }
  void AddObjectReference(WallSubObject* object);
  // The last object takes the place of the one removed; nothing for a stranger.
  void RemoveObjectReference(WallSubObject* object);
  // Moves (or scales) one object of the wall, pushed into the wall's usable rectangle
  // and out of the other objects; false, with the object unchanged, when it cannot be
  // placed.
  bool OffsetThisObject(WallSubObject* object, const TVector2& offset);
  bool ScaleThisObject(WallSubObject* object, const TVector2& factors);
  // Re-fits every object after the wall changed; objects that no longer fit leave it.
  // True when one did not fit.
  bool CheckWallObjects();
  // Where a new object of `type` goes in: the nearest twelfth of the wall at the height
  // of a window centre or half a door.
  TVector3 GetSnappedPosOnWall(const TVector3& position, const EObjectType& type);

  void ReplacePointReference(VPoint* oldPoint, VPoint* newPoint);
  // Splits at the projection of `position`; the new point, or null when the position
  // does not project strictly inside the wall. `rooms`, when given, are the level's
  // rooms for a batch of splits; otherwise every room of the level is asked.
  VPoint* Split(const TVector2& position, RoomsByPoint* rooms = nullptr);
  // Splits at an existing point; false when nothing was split.
  bool Split(VPoint* point);
  // Splits the wall where the level's walls cross it or run along it; whether anything
  // changed (false without a level).
  bool CheckConsistency(bool mergeMode);

  void SetSelection(uint8 select) override;
  // Selects the whole network of walls connected to this one.
  void SetCompleteSelection();
  void HideWall();
  void ShowWall();

  float GetStraightLength() const;
  TVector2 GetMidPos() const;
  TVector3 GetMiddle() const;
  TVector2 GetMidPointPos();
  TVector2 GetStraightDirection(const VPoint* point) const;
  TVector2 GetCurvedDirection(const VPoint* point);
  void ValidateArc();
  void GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n);
  ThickCircleArc::PosAround GetWallData(const TVector2& position, bool clamp);

  float GetThickness() const { return fThickness; }
  float GetEffectiveThickness() const;
  float GetHeight() const { return fHeight; }
  float GetWallHeight() const;
  float GetLeftHeight() const;
  float GetRightHeight() const;
  void SetWallHeight(float height);
  void SetThickness(float thickness);

  float GetArcOffset() const { return fArc.fOffset; }
  int32 GetArcPointCount() const { return fArc.fPointCount; }
  void SetArcOffset(float offset);
  void SetArcPointCount(int32 count);
  // The point count that gives the arc one segment per twentieth of the chord that its
  // bulge measures.
  void ComputeArcSegmentCount();
  ThickCircleArc& GetArc() { return fArc; }

  uint32 GetLeftDomain() const { return fLeftDomain; }
  uint32 GetRightDomain() const { return fRightDomain; }
  uint32 GetBorderDomain() const { return fBorderDomain; }
  void SetDomains(uint32 left, uint32 right, uint32 border);
  Wall* GetChain() const { return fChain; }
  // Places the wall after `chain` in the level's continuous texture layout.
  void SetUnfold(Wall* chain, float unfoldU);
  float GetUnfoldU() const { return fUnfoldU; }
  // Forgets `wall` as the chain wall: it is being deleted.
  void ForgetChain(const Wall* wall);
  // Where the plan last filed the wall in its list; the plan checks it before use.
  uint32 GetPlanSlot() const { return fPlanSlot; }
  void SetPlanSlot(uint32 slot) { fPlanSlot = slot; }
  // Indices below 2 follow the rooms unless the user chose the domains.
  void ResetDefaultDomains();
  // The explicit-domains bit: set when a domain differs from what the rooms would give.
  void UpdateExplicitDomains();

  // With `propagate` the end points invalidate every wall and room around them; without,
  // the wall's caches and the columns at its ends.
  void InvalidateTessellation(bool propagate);
  // The wall's own caches only: for a wall whose ends stay as they are, as the walls at
  // the far end of a changed one, whose columns there keep their shape.
  void InvalidateOwnTessellation();
  // Rebuilds the cached mesh and the face positions when the mesh-valid bit is clear.
  void ValidateTessellation();
  TMCClassArray<Triangle>& GetTriangles() { return fTriangles; }
  TMCArray<int32>& GetTriangleDomains() { return fTriangleDomains; }
  TMCClassArray<Vertex>& GetVertices() { return fVertices; }
  bool GetWallFacetMesh(FacetMesh** out, uint32 level, int32 options);
  // Trims the mesh under the level's roof undersides, zMin the lowest roof base and zMax the
  // highest roof top. An extra-height wall covered near both ends first has its top raised
  // to zMax, so that it fills the roof above it.
  void CutGeometry(const TMCArray<TriangleVertices>& roofTriangles, float zMin, float zMax);
  // Empty for a wall too short or too low to have a mesh.
  const TBBox3D& GetBoundingBox();
  // One entry per centre-line point: where the left and right faces pass it, and the
  // point itself (the wall's ends, then fixed inner points).
  const TMCClassArray<TVector2>& GetLeftPositions();
  const TMCClassArray<TVector2>& GetRightPositions();
  const TMCPtrArray<ConstrPoint>& GetWallConstructionPoints();
  float GetEdgeU() const { return fEdgeU; }

  // Texture coordinates of a face point given in the face plane.
  TVector2 ComputeUV(const TVector2& uz, bool leftFace) const;

 protected:
  Wall(BuildingPrimData* data, Level* level, VPoint* start, VPoint* end);
  ~Wall() override;

  void Init();
  // A height of its own, even one that the level's default would give.
  void SetExplicitHeight(float height) { fHeight = height; }

 private:
  // The level's mesh follows every change but the rebuild of the wall's caches.
  void FlagsChanged(uint32 before) override;
  // Moves one end to `point`: it joins the point's walls and leaves the old one.
  void MoveEnd(bool start, VPoint* point);
  // The clone from `from` to `to` that takes over the far part of a split, without the
  // source's objects.
  Wall* MakeSplitPart(VPoint* from, VPoint* to);
  // Takes the level's points at the stored indices as the ends.
  void ReadEnds(const int32 indices[2]);
  // A "WObj" block; an object without a usable outline is dropped.
  void ReadObject(IShTokenStream* stream);
  // Hands the objects whose centre lies in (from, to] along the chord `start` to `end`
  // (this wall's chord before an edit) to `target` (this wall too), each outline point
  // carried through the plan into the target's face plane.
  void HandObjectsTo(Wall* target, const TVector2& start, const TVector2& end, float from, float to);
  // The rectangle of the face plane that objects may fill; empty when there is none.
  TBBox2D GetUsableRectangle();

  void ValidateTessellation2();
  void SetJunctionCorners();
  void ValidateConstructionPoints();
  void DeleteConstructionPoints();
  void ValidateFacePositions();
  void AddFlatMeshToTessellation(const FlatMesh& mesh, int32 segment, float leftHeight, float rightHeight);
  // The edge faces of an outline; its edges along `cuts` (between slabs of one face) are
  // inside the wall and left out.
  void AddPolygonToTessellation(const FlatPolygon& outline, int32 segment, float leftHeight, float rightHeight,
                                const TMCArray<float>& cuts);
  // The floor thickness of the room on one side, 0 without a room.
  float GetFloorThickness(int32 side) const;
  // The side normal of the right face at a point of the centre line.
  TVector2 GetSideNormal(const ThickCircleArc::PosAround& at) const;

  TMCCountedPtr<VPoint> fStart;
  TMCCountedPtr<VPoint> fEnd;
  TMCCountedPtr<Level> fLevel;
  BuildingPrimData* fData;  // not owned
  // What the selection summary and the rooms' domain queries read of every wall sits
  // with the flags and the ends, ahead of the arc's point count and offset: a few cache
  // lines per wall on plans far larger than the caches.
  TMCCountedPtr<Room> fRooms[2];
  TMCCountedPtrArray<WallSubObject> fObjects;
  float fThickness = -1;
  float fHeight = -1;
  uint32 fLeftDomain = 0;
  uint32 fRightDomain = 0;
  uint32 fBorderDomain = 0;
  bool fCurved = false;
  ThickCircleArc fArc;
  TMCPtrArray<ConstrPoint> fConstructionPoints;  // owned
  TMCClassArray<TVector2> fLeftPositions;
  TMCClassArray<TVector2> fRightPositions;
  TMCClassArray<Triangle> fTriangles;
  TMCArray<int32> fTriangleDomains;
  TMCClassArray<Vertex> fVertices;
  TBBox3D fBBox;
  TVector3 fBaseOrigin;
  TVector3 fBaseU;
  TVector3 fBaseV;
  TVector3 fBaseN;
  float fUnfoldU = 0;
  float fEdgeU = 0;
  uint32 fPlanSlot = 0;
  Wall* fChain = nullptr;  // not owned
};
