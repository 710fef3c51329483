#pragma once
// The building component: a parametric geometric primitive made of a stack of levels,
// with its shading domains, its parameter record and the modeler's view of the stack.
//
// Level selector, taken by building-wide operations: -1 all levels, -2 the top level,
// -4 level 0, n >= 0 level n alone. Anything else, or a level that does not exist,
// selects no level.

#include "building/elements/PGeometry.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PSubObject.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PDimension.h"
#include "building/primitive/PPickedType.h"
#include "building/primitive/PPosAndObj.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/PPrimitiveStatus.h"
#include "host/FacetMesh.h"
#include "host/TBBox.h"
#include "host/interfaces/IBuildingEditor.h"
#include "host/interfaces/IExStreamIO.h"
#include "host/TTransform.h"
#include "host/sdk/TBasicPrimitive.h"

class CommonPoint;
class ProfilePoint;
class Roof;
class Room;
class SubObject;
class VPoint;
class TMCiostream;
class Wall;
struct I3DShInstance;
struct I3DShObject;
struct I3DShScene;
struct I3DShTreeElement;

inline constexpr int32 kAllLevels = -1;
inline constexpr int32 kTopLevel = -2;
inline constexpr int32 kBottomLevel = -4;

// Facet-mesh flags, as the building and its levels read them.
enum EFacetMeshFlag : int32 {
  kMeshForRendering = 1,
  kMeshNotAllLevels = 2,
  kMeshFlatShading = 4,
  kMeshActiveLevelOnly = 8,
};

// Shading domains 0 to 7 are the defaults; the user's follow them.
inline constexpr uint32 kDefaultShadingDomainCount = 8;

class BuildingPrim : public TBasicPrimitive, public IExStreamIO, public IBuildingEditor {
 public:
  BuildingPrim();
  ~BuildingPrim() override;

  // The building behind the unknown that a query for CLSID_BuildingPrim or
  // CLSID_HousePrim answers (only valid for that answer).
  static BuildingPrim* FromUnknown(IMCUnknown* unknown);

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override;
  // A Release past zero is logged and answered with 0; it never throws to the host.
  uint32 Release() override;

  // IExDataExchanger
  MCResult Clone(IExDataExchanger** out, IMCUnknown* outer) override;
  void* GetExtensionDataBuffer() override { return &fData; }
  MCResult ExtensionDataChanged() override;
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
  int16 GetResID() override { return fResourceId; }
  int32 GetParamsBufferSize() override { return sizeof(BuildingPrimData); }

  // I3DExGeometricPrimitive
  MCResult GetBoundingBox(TBBox3D& box) override;
  MCResult GetNbrLOD(int16& count) override;
  MCResult GetLOD(int16 index, float& lod) override;
  MCResult GetFacetMesh(uint32 lod, FacetMesh** out) override;
  bool CanBeSplit() override { return false; }
  uint32 GetUVSpaceCount() override { return fDomains.GetElemCount(); }
  MCResult GetUVSpace(uint32 index, UVSpaceInfo* info) override;
  bool AutoSwitchToModeler() override { return true; }

  // IExStreamIO
  MCResult Read(IShTokenStream* stream) override;
  MCResult Write(IShTokenStream* stream) override;
  MCResult FinishRead(IStreamContext* context) override;

  // IBuildingEditor: the edit verbs of PEditVerbs.h, in one session per building.
  int32 RunEditVerb(const char* line, TMCString& output) override;
  void DescribeStatus(TMCString& text) override;

  // With `tessellated` the walls' built geometry counts, otherwise their columns; with
  // `selectionOnly` only the selection, and the cached box is neither read nor written.
  void GetBoundingBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly);
  // A new mesh of the chosen levels in the counted slot `out` (flags: EFacetMeshFlag).
  MCResult GetFacetMesh(uint32 lod, FacetMesh** out, int32 flags);

  // Adds a domain with the lowest free id from the domain count on; answers the id.
  int32 AddShadingDomain(const TMCString& name);
  void DefaultShadingDomainList();
  const UVSpaceInfo& GetShadingDomain(uint32 index) const { return fDomains[index]; }
  // Renames domain `index` (cut to the name's 31 bytes).
  void SetShadingDomainName(uint32 index, const TMCString& name) { fDomains[index].fName = name; }

  // The "Buil" record; on a stream error or malformed content the building keeps what it
  // had before the read and the code is answered.
  MCResult WriteContent(IShTokenStream* stream);
  // `mayAskUser` lets the reading ask the user to locate a missing reference image; undo
  // snapshots are read without it.
  MCResult ReadContent(IShTokenStream* stream, bool mayAskUser = false);
  // Reads a stored reference image path (a C string) and answers in `path` the path to use:
  // the current path when its file exists, else the stored one when its file exists, else
  // the file the user locates (when `mayAskUser`), else the stored path, kept so that the
  // reference is not lost while its image is away. A stored path that does not fit a path
  // field is refused for the current path.
  MCResult ReadRelativePathName(TMCiostream& stream, const TMCString& current, TMCString255& path,
                                bool mayAskUser = false);

  // ---- the level stack ----
  // Inserts at `index` (-4 the bottom, -2 or beyond the top the top) and relinks.
  void AddLevelToArray(Level* level, int32 index);
  // Removes `count` levels from `first` on (called by Level::DeleteLevel).
  void RemoveLevelFromArray(int32 first, int32 count);
  void SetAllLevelDistanceToGround();
  // Floor altitude of the selected level relative to the ground level's floor.
  float GetAltitude(int32 selector) const;
  // Inserts a new level at `position` (one higher with `above`): empty (mode -1) or a
  // copy of the level at the position (mode -2) or walled around the box of the level at
  // the position (mode -3). False, with the stack unchanged and the failure logged, when
  // those walls cannot be made.
  bool InsertNewLevel(int32 position, uint8 above, int32 mode);
  // The levels a selector visits, [first, end); false when it selects none.
  bool GetLevelRange(int32 selector, int32& first, int32& end) const;

  uint32 GetLevelCount() const { return fLevels.GetElemCount(); }
  Level* GetLevel(uint32 index) const { return fLevels[index]; }
  int32 GetGroundLevelIndex() const { return fGroundLevel; }

  // ---- the modeler's view of the stack ----
  void ShowAll(uint8 all);
  // Makes a level the active one, or -1 to show all levels; other values are ignored.
  void ActiveLevel(int32 index);
  // The level rendered when not all are; ignored for a level that does not exist.
  void AssembleRoomShowLevel(int32 index);
  // Sets which levels the modeler shows as a recorded view comes back: no level is
  // deselected (an undo restores the selection itself); an active index that names no
  // level is ignored.
  void RestoreShownLevels(uint8 all, int32 active);
  void SetSelection(uint8 select);
  void ShowHide(int32 option);
  uint8 GetShowAllLevels() const { return fShowAllLevels; }
  int32 GetActiveLevel() const { return fActiveLevel; }

  // ---- inserted objects ----
  // A new door or window of `type` in `wall` (which keeps it), with the type's default
  // outline and name; null for a type that has no outline.
  SubObject* MakeWallSubObject(Wall* wall, EObjectType type);
  // A new stairway or opening of `type` in `room` (which keeps it), with the type's
  // default outline in plan; null for a type that has no outline.
  SubObject* MakeRoomSubObject(Room* room, EObjectType type);

  // ---- the editing facade (PBuildingPrimSelection.cpp, PBuildingPrimEdit.cpp) ----
  // Each applies one plan operation to the levels of a selector; the visible ones skip
  // hidden levels.
  void DeleteSelection(int32 selector);
  void InvalidateExtendedSelection(int32 selector);
  // Marks the walls and rooms of the levels next to moved points, and of levels whose
  // roof points are selected, as following the edit.
  void BuildExtendedSelection();
  void InvertSelection(int32 selector);
  void SelectByName(const TMCString& name, uint8 select, int32 selector);
  void SelectByDomain(int32 domain, uint8 select, int32 selector);
  void InvalidateSelection(uint8 box, int32 selector);
  void InvalidateAll(int32 selector);
  void CheckExtendedSelection(int32 selector);
  void SetSelectionHelper(uint8 on, int32 selector);
  void CheckSelectionConsistency(int32 selector);
  void InitMarqueeSelection(int32 selector);
  void SetMarquee(const TMCArray<Plane>& planes, int32 mode, int32 selector);
  void Split(int32 selector);
  void Merge(int32 selector);
  void Smooth(uint8 on, int32 selector);
  bool BuildRoomFromSelection(int32 selector);
  // A roof over the selected rooms of the highest level that has some, else over every
  // room of the top level; null when no outline of three points is found.
  Roof* BuildRoof(ERoofType type);
  void ClearPointFlag(uint32 mask, int32 selector);
  void ClearWallFlag(uint32 mask, int32 selector);
  void SetShadingDomain(int32 domain, int32 face);
  // Removes the domain list entry `index`: its elements take `replacement` (when it names
  // a domain, else their defaults), later domains move down by one, on every level.
  void DelShadingDomain(int32 index, int32 replacement);
  // `level` is a level index; null when it names no level.
  Wall* MakeWall(VPoint* start, VPoint* end, EWallType type, int32 level);
  VPoint* MakePoint(const TVector2& position, int32 level);
  Wall* GetFirstSelectedWall(int32 selector);
  Room* GetFirstSelectedRoom(int32 selector);
  Roof* GetFirstSelectedRoof(int32 selector);
  VPoint* GetPointHelper(int32 selector);
  // The floating end of the modeler's open wall chain, or null: no record (document or
  // undo snapshot) holds it, nor the rubber wall to it.
  void SetWallChainEnd(VPoint* point);
  VPoint* GetWallChainEnd() const { return fWallChainEnd.get(); }
  // The points whose positions the status shows as its first and second point.
  CommonPoint* GetFirstSelectedPoint(int32 selector);
  CommonPoint* GetSecondSelectedPoint(int32 selector);
  // Merges the plan of `level`, a level of no stack, into the level `offset` above its
  // index; one past either end of the stack adds an empty level there first.
  void MergeLevel(Level* level, int32 offset);

  // ---- moves and setters (PBuildingPrimMoves.cpp, PBuildingPrimSetters.cpp) ----
  // One running index over the visited levels: the selected plan points, then each roof's
  // selected zone points section by section and its profile points list by list. Points
  // left over when the positions run out stay where they are; the mismatch is logged.
  void SetSelectionPos(const TMCClassArray<TVector2>& positions, int32 selector);
  // The same for the centres of the selected room objects, room by room.
  void SetSelectionObjPos(const TMCClassArray<TVector2>& centres, int32 selector);
  void OffsetSelection(const TVector2& offset, int32 selector);
  void ScaleSelection(const TVector2& factor, const TVector2& centre, EOptionMode mode, int32 selector);
  // `rotation` is (cos a, sin a).
  void RotateSelection(const TVector2& rotation, const TVector2& centre, int32 selector);
  // `axis` "XAXI", "YAXI" or "ZAXI"; hidden levels are flipped too.
  void FlipSelection(const TVector2& centre, int32 axis, int32 selector);
  void SetWallOffset(float offset, uint8 recount, int32 selector);
  void OffsetObj(const TVector2& offset, int32 selector);
  void ScaleObj(const TVector2& factor, int32 selector);
  void RotateObj(const TVector2& rotation, int32 selector);
  // Drags the selected wall objects by `offset`, onto the wall the rotated wall normal
  // meets from `depth` before the target, else the nearest wall.
  void OffsetWallObjJump(const TUnitQuaternion& rotation, const TVector3& offset, float depth, int32 selector,
                         uint8 constrain, uint8 snap);
  // Drags the selected room objects, into the room under the new centre, else the nearest.
  void OffsetRoomObjJump(const TVector2& offset, int32 selector);
  // The setters append the old effective value of each changed element, in visiting order.
  void SetWallHeight(float height, TMCArray<float>& old, int32 selector);
  void SetWallThickness(float thickness, TMCArray<float>& old, int32 selector);
  void SetFloorThickness(float thickness, TMCArray<float>& old, int32 selector);
  void SetCeilingThickness(float thickness, TMCArray<float>& old, int32 selector);
  void SetRoofMax(float height, TMCArray<float>& old, int32 selector);
  void SetRoofMin(float height, TMCArray<float>& old, int32 selector);
  void SetNoCeiling(uint8 on, TMCArray<uint8>& old, int32 selector);
  void SetWallExtraHeight(uint8 on, TMCArray<uint8>& old, int32 selector);
  void SetAutoFlipObjects(uint8 on, TMCArray<uint8>& old, int32 selector);
  // Names the selected walls, objects, rooms and roofs; only when none of the visited
  // levels has one, the selected points.
  void SetSelectionName(const TMCString& name, TMCClassArray<TMCDynamicString>& old, int32 selector);
  void SetRoofProfile(ERoofProfileID id, uint8 top, uint8 inside, int32 selector);

  // ---- wall searches (PBuildingPrimWallSearch.cpp) ----
  // The visible wall whose chord rectangle the ray meets first, its hit in `hit`.
  Wall* BasicPickBestWall(const TVector3& origin, const TVector3& direction, TVector3& hit, int32 selector);
  // The wall of the level at `position`'s height whose axis is nearest to it; its plan
  // position is put on that axis. Null, `position` unchanged, when there is none.
  Wall* ProjectOnNearestWall(TVector3& position);

  // ---- the selection summary (PBuildingPrimStatus.cpp) ----
  // The summary, recomputed only when the status-valid byte is clear.
  PrimitiveStatus* GetStatus();

  // ---- scene links ----
  // Links `object` to every selected inserted object (wall objects, then room objects, of
  // each visited level); `oldNames` gets, per object, the name of what it showed before.
  void AttachObjectToSelection(I3DShObject* object, int32 selector, TMCClassArray<TMCDynamicString>& oldNames);
  void SetPlacementType(EPlacementType type, int32 selector);
  // `code` one of "POfX".."POfZ", "PScX".."PScZ", "PRoX".."PRoZ"; any code makes the
  // selected objects place their linked object again.
  void SetPlacement(float value, int32 code, int32 selector);
  // The scene of the host's current document into the counted slot `scene`, with the
  // document's answer; without a document the slot is left alone and the answer is 0.
  MCResult GetScene(I3DShScene** scene);
  // Appends the scene instances that show this building.
  void GetInstances(TMCCountedPtrArray<I3DShInstance>& instances);
  // A new group "Building Private" under `parent`, its path stored; answered without a
  // reference (the scene tree keeps it). Throws 0x80010005 when the host makes none.
  I3DShTreeElement* CreatePrivateGroup(I3DShTreeElement* parent);
  // The group at the stored path, made under `parent` when it is missing; null without
  // a current scene document.
  I3DShTreeElement* GetPrivateGroup(I3DShTreeElement* parent);

  // ---- the modeler's displays ----
  // Repaints the per-triangle colours of a mesh that GetFacetMesh made with `flags` by the
  // elements' selection state, walking the elements in assembly order. False, with no
  // colour written, when the walk does not match the mesh's triangle count (the mesh must
  // be rebuilt).
  bool UpdateFacetMeshColors(FacetMesh* mesh, int32 flags);

  // The plan overlay of the selected levels: points, wall outlines and roof outlines into
  // `segments` and `points`, inserted objects into the object meshes, the plan handle
  // lists refilled; `box` receives the building's box.
  void GetOther2DMeshes(TBBox3D& box, TSegmentMesh& segments, TPointMesh& points, TSegmentMesh& objectSegments,
                        TPointMesh& objectPoints, int32 selector);
  void AddWallTo2DMesh(Wall* wall, TPointMesh& points, TSegmentMesh& segments, float z);
  void AddRoofTo2DMesh(Roof* roof, TPointMesh& points, TSegmentMesh& segments, float z);
  void Add2DObjectToMesh(SubObject* object, TSegmentMesh& segments, TPointMesh& points, uint8 belowLevel,
                         TMCClassArray<PosAndObj>& handles);
  // The hole-outline form of an inserted object, plan and 3D alike.
  void AddEditableObjectToMesh(SubObject* object, TSegmentMesh& segments, TPointMesh& points, uint8 belowLevel,
                               TMCClassArray<PosAndObj>& handles);
  // One label per visible wall of the selected levels, valued in `units`.
  void GetQuotation(Quotation& list, int32 selector, int32 units);
  // The 3D overlay: object boxes (or hole outlines), roof profile points and the wall
  // tool's point; the 3D handle lists refilled. Nothing changes for a selector that names
  // a level the modeler does not show.
  void GetOther3DMeshes(TBBox3D& box, TSegmentMesh& segments, TPointMesh& points, int32 selector);
  void AddObjectToMesh(SubObject* object, TSegmentMesh& segments, TPointMesh& points, uint8 belowLevel,
                       TMCClassArray<PosAndObj>& handles, uint8 roomObject);

  // ---- picking ----
  // What lies under `ray` among the kinds of `mask` (EPickMask) on the selected levels:
  // the EPickedType, the element in the counted slot `element` (left alone for nothing)
  // and the hit position. `plan` is set for plan panes.
  int32 Pick(CommonBase** element, int32 mask, FatRay& ray, TVector3& position, int32 sel, uint8 plan);
  // The searches of one pick share `score`; each accepts only what beats it, and lowers
  // it. The elements come without a reference. Profile points, like roofs, are found only
  // while all levels are shown.
  Wall* PickedBestWall(const FatRay& ray, TVector3& position, float& score, int32 sel, Level** level);
  CommonBase* PickedBestHandle(const FatRay& ray, TVector3& position, float& score, int32 sel,
                               TMCClassArray<PosAndObj>& list);
  ProfilePoint* PickedBestProfilePoint(const FatRay& ray, TVector3& position, float& score, EPickedType& type,
                                       int32 sel);
  CommonPoint* PickedBestPoint(const FatRay& ray, TVector3& position, float& score, EPickedType& type, int32 sel);
  Wall* PickedBestWallHandle(const FatRay& ray, TVector3& position, float& score, int32 sel);
  Wall* PickedBestEdge(const FatRay& ray, TVector3& position, float& score, int32 sel);
  Room* PickedBestRoom(const FatRay& ray, TVector3& position, float& score, int32 sel, Level** level);
  Roof* PickedBestRoof(const FatRay& ray, TVector3& position, float& score, int32 sel, Level** level);
  // The nearest triangle hit below `best`; true when any triangle was hit, nearer or not.
  bool PickTriangles(const TMCClassArray<Triangle>& triangles, const TMCClassArray<Vertex>& vertices, float& best,
                     const FatRay& ray, TVector3& position);
  // The room under a plain ray, met at its mid-height; `hit` at the floor elevation.
  Room* BasicPickBestRoom(const TVector3& origin, const TVector3& direction, TVector3& hit, int32 sel);
  // The room of the level around position.z that lies nearest to its plan position.
  Room* GetNearestRoom(const TVector3& position);

  enum EHandleList : int32 {
    k3DWallObjectHandles = 0,
    k2DWallObjectHandles = 1,
    k3DRoomObjectHandles = 2,
    k2DRoomObjectHandles = 3,
    kHandleListCount = 4,
  };
  TMCClassArray<PosAndObj>& GetHandles(EHandleList list) { return fHandles[list]; }

  BuildingPrimData& GetData() { return fData; }
  const TTreeIdPath& GetPrivateGroupPath() const { return fPrivateGroupPath; }
  // Puts back the path a command found, the group itself staying in the scene.
  void SetPrivateGroupPath(const TTreeIdPath& path) { fPrivateGroupPath = path; }
  void InvalidateBoundingBox() { fBoundingBoxValid = false; }
  bool IsBoundingBoxValid() const { return fBoundingBoxValid; }

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  struct ReadState;

  void Init();
  // Breaks the links between the levels and drops them all.
  void ReleaseAllLevels();
  void KeepActiveLevelValid();
  void ApplyVersionRule(float version);
  MCResult ReadRecord(IShTokenStream* stream, bool mayAskUser);
  MCResult ReadBuildingBlock(IShTokenStream* stream, float& version, bool mayAskUser);
  void SetPrivateGroupPathToNone();
  // Calls `f` for every level of the selector, leaving out hidden ones with `visibleOnly`.
  template <typename F>
  void ForEachLevel(int32 selector, bool visibleOnly, F&& f) {
    int32 first = 0;
    int32 end = 0;
    if (!GetLevelRange(selector, first, end)) return;
    for (int32 i = first; i < end && i < static_cast<int32>(fLevels.GetElemCount()); ++i) {
      const TMCCountedPtr<Level> level(fLevels[i]);
      if (visibleOnly && level->HasFlag(kHiddenFlag)) continue;
      f(level.get());
    }
  }
  // Walls around the reference level's box, closing one room; false, with `level` left
  // as it was, when a wall cannot be made.
  bool BuildWallsAround(Level* level, Level* reference);
  CommonPoint* GetSelectedPoint(int32 selector, uint32 rank);

  TBBox3D fBoundingBox;
  bool fBoundingBoxValid = false;
  int16 fResourceId = 187;
  TTreeIdPath fPrivateGroupPath;
  uint8 fShowAllLevels = 1;
  int32 fActiveLevel = 0;
  int32 fGroundLevel = 0;
  TMCCountedPtrArray<Level> fLevels;
  TMCClassArray<UVSpaceInfo> fDomains;
  BuildingPrimData fData;
  PrimitiveStatus fStatus;
  int32 fEditSelector = kAllLevels;
  TMCClassArray<PosAndObj> fHandles[kHandleListCount];
  TMCCountedPtr<VPoint> fWallChainEnd;
};
