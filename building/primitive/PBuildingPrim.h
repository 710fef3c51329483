#pragma once
// The building component: a parametric geometric primitive made of a stack of levels,
// with its shading domains, its parameter record and the modeler's view of the stack.
//
// Level selector, taken by building-wide operations: -1 all levels, -2 the top level,
// -4 level 0, n >= 0 level n alone. Anything else, or a level that does not exist,
// selects no level.

#include "building/elements/PGeometry.h"
#include "building/elements/PLevel.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PDimension.h"
#include "building/primitive/PPickedType.h"
#include "building/primitive/PPosAndObj.h"
#include "host/FacetMesh.h"
#include "host/TBBox.h"
#include "host/interfaces/IExStreamIO.h"
#include "host/sdk/TBasicPrimitive.h"

class CommonPoint;
class ProfilePoint;
class Roof;
class Room;
class SubObject;
class TMCiostream;
class Wall;
struct I3DShInstance;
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

class BuildingPrim : public TBasicPrimitive, public IExStreamIO {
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

  // With `tessellated` the walls' built geometry counts, otherwise their columns; with
  // `selectionOnly` only the selection, and the cached box is neither read nor written.
  void GetBoundingBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly);
  // A new mesh of the chosen levels in the counted slot `out` (flags: EFacetMeshFlag).
  MCResult GetFacetMesh(uint32 lod, FacetMesh** out, int32 flags);

  // Adds a domain with the lowest free id from the domain count on; answers the id.
  int32 AddShadingDomain(const TMCString& name);
  void DefaultShadingDomainList();
  const UVSpaceInfo& GetShadingDomain(uint32 index) const { return fDomains[index]; }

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
  // copy of the level at the position (mode -2).
  void InsertNewLevel(int32 position, uint8 above, int32 mode);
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

  // ---- scene links ----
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
  TMCClassArray<PosAndObj> fHandles[kHandleListCount];
};
