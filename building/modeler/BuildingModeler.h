#pragma once
// The building's modeling room: the host module that binds to one building, owns the
// room's window with its four panes, the display cache and renderables and the change
// channels, dispatches tools, menus and keys, and through which every pane, tool handler
// and command reaches the building and asks for redraws.
//
// Redraw protocol (update channel, all postings about the host primitive):
//   ImmediateUpdate(reset, drawNow)  "BgnU", draw-now set, [flags cleared], "Updt", "EndU"
//   BeginImmediateUpdate()           "BgnU"                       (a drag tool's press)
//   PostImmediateUpdate(reset, now)  draw-now set, [flags cleared], "Updt"  (each move)
//   EndImmediateUpdate()             draw-now 1, "EndU"           (the release)

#include "building/modeler/Line2D.h"
#include "building/modeler/ModelerPrefs.h"
#include "building/primitive/PBuildingCache.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"
#include "host/TMCPlatformEvent.h"
#include "host/TMCString.h"
#include "host/interfaces/I3DExMiniModeler.h"
#include "host/interfaces/I3DShRenderable.h"
#include "host/sdk/TBasicModule.h"

class BuildingMeshRenderable;
class BuildingPropertiesClient;
class BuildingPanePart;
class CommonPoint;
class Constraint;
class LevelGridRenderable;
class Picking;
struct WallChain;
struct I3DEditorHostPart;
struct I3DShPrimitive;
struct I3DShScene;
struct I3DShSceneDocument;
struct I3DShWorkingBox;
struct IPropertiesModule;
struct IMFDocument;
struct IMFPart;
struct IMFResponder;

// The answer of Initialize for a null object, a primitive before the group, or a
// non-primitive after it.
inline constexpr MCResult kModelerBadObject = static_cast<MCResult>(0x80010057u);

// Codes posted on the update channel (four characters, big-endian).
inline constexpr uint32 kBeginUpdateCode = 0x42676E55;  // "BgnU"
inline constexpr uint32 kUpdateCode = 0x55706474;       // "Updt"
inline constexpr uint32 kEndUpdateCode = 0x456E6455;    // "EndU"
inline constexpr uint32 kBeginActionCode = 0x42676E41;  // "BgnA": raises the redraw hold count
inline constexpr uint32 kEndActionCode = 0x456E6441;    // "EndA": lowers it

inline constexpr int32 kModelerWindowId = 1407;
inline constexpr uint32 kFirstPaneId = 1998;
inline constexpr int32 kModelerPaneCount = 4;
inline constexpr float kModelerSceneSize = 36.0f;
inline constexpr uint32 kEditorHostPartId = 0x686F7374;  // "host"
inline constexpr uint32 kModelerPartId = 0x424D5050;     // "BMPP"
inline constexpr int32 kModelerToolBarId = 8007;
inline constexpr uint32 kToolBarResourceType = 0x54424152;  // "TBAR"
inline constexpr uint32 kModelerOwnerId = 0x4275694D;       // "BuiM"
inline constexpr int16 kMiniModelerNodeId = 408;
inline constexpr uint32 kModelerExtensionBufferSize = 4;
inline constexpr int32 kModelerRenderableCount = 8;

// Reference-image planes of the working box.
enum EBackdropKind : int32 {
  kBackdropLeftRight = 3,  // "LRRP"
  kBackdropTopBottom = 4,  // "TBRP"
  kBackdropFrontBack = 5,  // "FBRP"
};

class BuildingModeler final : public TBasicModule, public I3DExMiniModeler {
 public:
  BuildingModeler();

  // The modeler behind an unknown made by the factory for CLSID_BuildingModeler, or null.
  static BuildingModeler* FromUnknown(IMCUnknown* unknown);

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override { return TBasicModule::AddRef(); }
  uint32 Release() override { return TBasicModule::Release(); }

  // ---- I3DExModule ----
  MCResult Initialize(IMCUnknown* object) override;
  MCResult Destroy() override;
  MCResult Hydrate() override;
  MCResult Dehydrate() override;
  MCResult Activate() override;
  MCResult Deactivate() override;
  MCResult BuildMenuBar() override;
  MCResult AboutToCloseMainWindow() override;
  int32 SelfMenuAction(int32 command) override;
  MCResult SelfPrepareMenus() override;
  MCResult SelfToolAction(int32 oldTool, int32 newTool) override;
  // A drop candidate carrying `tool` for an object or level tool dragged from the toolbar;
  // `candidate` stays empty for the other tools (BuildingModelerDrop.cpp).
  MCResult GetToolDropCandidate(IMFDropCandidate** candidate, int32 tool, IMFPart* toolbar) override;
  void* GetExtensionDataBuffer() override { return fExtensionData; }
  uint32 GetParamsBufferSize() override { return kModelerExtensionBufferSize; }
  uint32 GetPrefsBufferSize() override { return kModelerPrefsBytes; }
  MCResult GetToolBarsInfo(TMCClassArray<TToolBarInfo>& toolbars) override;
  MCResult DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown* object) override;

  // ---- I3DExMiniModeler ----
  MCResult CreateMiniModelerUI(IMFPart** part, IMCUnknown* primitive, IMFDocument* document) override;
  MCResult CleanUp() override;
  uint8 CanModify(IMCUnknown*) override { return 0; }
  uint8 HandleUIPartHit(IMFPart*) override { return 0; }

  // ---- binding, window and preferences ----
  MCResult Initialize2(IMCUnknown* primitive);
  void CreateWindows();
  void DestroyWindows();
  void DefaultWorkingBox();
  void SetSceneMagnitude(float magnitude);
  void NewPrimitiveFromPrefs();
  void PrefsFromPrimitiveDimension();
  void PrefsFromPrimitiveWB();
  void SetUIColors();
  void SetWindowTitle();
  void SetBackdropImageWithFile(const TMCString& path, int32 kind);
  void ActivateBackdrop(uint8 on, int32 kind);
  void SaveViewSettings();

  // ---- redraw ----
  void ImmediateUpdate(uint8 reset, int32 drawNow);
  void BeginImmediateUpdate();
  void PostImmediateUpdate(uint8 reset, int32 drawNow);
  void EndImmediateUpdate();
  // Posts `code` on the selection channel (the properties panel reloads); no object.
  void PostToSelectionChannel(uint32 code);
  // Code 0 on the global channel: every pane is invalidated and the cache rebuilt.
  void RegularUpdate();
  // Clears the display cache's overlay and colour flags, with `validity` its cached
  // meshes too.
  void ClearCacheFlags(bool validity);
  // The properties panel's shading-domain list is to be rebuilt at its next load; the
  // panel sets it valid again once it has rebuilt it.
  void InvalidateDomainList() { fDomainListValid = 0; }
  uint8 IsDomainListValid() const { return fDomainListValid; }
  void SetDomainListValid() { fDomainListValid = 1; }

  // ---- dispatch ----
  uint8 MouseDownFromPane(BuildingPanePart* pane, const TMCPoint& point, const TMCPlatformEvent& event);
  uint8 KeyDownFromPane(BuildingPanePart* pane, const TMCPlatformEvent& event);

  // ---- what the panes draw ----
  // Each fills `entry` with the renderable and no transform; true.
  bool Get2DFlatFacetRenderable(TRenderableAndTfm& entry);
  bool Get3DFlatFacetRenderable(TRenderableAndTfm& entry);
  bool Get2DFacetRenderable(TRenderableAndTfm& entry);
  bool Get3DFacetRenderable(TRenderableAndTfm& entry);
  bool Get2DSegmentRenderable(TRenderableAndTfm& entry);
  bool Get3DSegmentRenderable(TRenderableAndTfm& entry);
  bool Get2DPointRenderable(TRenderableAndTfm& entry);
  bool Get3DPointRenderable(TRenderableAndTfm& entry);
  // The level grid at `height`.
  bool MakeGridLevelRenderable(TRenderableAndTfm& entry, float height);
  // The overlay of the active level in plan form (`plan`), else of all levels in 3D, the
  // cache validated first.
  TSegmentMesh* GetCurrentSegmentMesh(uint8 plan);
  TPointMesh* GetCurrentPointMesh(uint8 plan);
  // The level grid's rectangle around the building (or the 10-by-10 square round the
  // origin for an empty building) at `height`, in preference colour 3.
  TSegmentMesh* GetLevelGridSegmentMesh(float height);

  // ---- open wall chain (point helper) ----
  // Drops the wall chain: the floating end point is deleted, the helper and drawn-wall
  // marks cleared, the snapping lines emptied. Answers whether there was a chain.
  uint8 ResetPointHelper();
  // Snapping (BuildingModelerSnap.cpp), on the building's grid, snap distance and
  // snapping flag. The modeler's snapping lines are emptied, then, for a point, the lines
  // through it and its neighbours are appended to `lines`.
  void PreparePointConstraints(CommonPoint* point, TMCClassArray<Line2D>& lines);
  void GetGridConstraint(Constraint& constraint, const TVector2& position);
  void GetDirConstraint(Constraint& constraint, const TMCClassArray<Line2D>& lines, const TVector2& position);
  void SnapCommonPoint(CommonPoint* point, const TMCClassArray<Line2D>& lines, uint8 directionSnap, uint8 freeMove);
  // Where the chain lands for the pick under `mouse` in `pane` (see SnapPointPos.h); no
  // reference of its own.
  VPoint* SnapPointPos(Picking& picking, BuildingPanePart* pane, const TMCPoint& mouse, VPoint* helper, int32 level,
                       uint8 newPoint, uint8& snapped);
  // With a wall tool current and a chain open, the chain's end follows the mouse; 1.
  uint8 MouseMovedFromPane(BuildingPanePart* pane, const TMCPoint& mouse, const TMCModifiers& modifiers);
  // The chain as the wall command advances it.
  WallChain GetWallChain();

  // ---- accessors ----
  // The building in the counted slot (null when unbound).
  void GetBuildingPrimitive(BuildingPrim** out);
  BuildingPrim* GetBuildingNoAddRef() const { return fBuilding.get(); }
  void GetSelectionChannel(IChangeChannel** out);
  // The host's preferences record; null without a module interface or when the host's
  // buffer is not the record's size.
  ModelerPrefs* GetModelerPrefs();
  // The record, else the host's defaults: what drawing, labels and the level grid read.
  const ModelerPrefs& GetPrefsOrDefaults();
  const Quotation& GetQuotation() const { return fCache.GetDimensions(); }
  // The cache's shaded (or flat) facet mesh of the active level or of all levels.
  void GetCurrentFacetMesh(FacetMesh** out, uint8 shaded, uint8 currentLevelOnly);
  BuildingCache& GetDisplayCache() { return fCache; }
  // The building's active level index, -1 when unbound.
  int32 GetActiveLevel() const;

  I3DShPrimitive* GetHostPrimitive() const { return fHostPrimitive.get(); }
  IMFResponder* GetResponder() const { return fResponder.get(); }
  IMFDocument* GetDocument() const { return fDocument.get(); }
  I3DShScene* GetScene() const { return fScene.get(); }
  I3DShSceneDocument* GetSceneDocument() const { return fSceneDocument.get(); }
  IMFPart* GetWindowPart() const { return fWindowPart.get(); }
  I3DEditorHostPart* GetEditorHostPart() const { return fEditorHost.get(); }
  I3DShWorkingBox* GetWorkingBox() const { return fWorkingBox.get(); }
  uint32 GetPaneCount() const { return fPanes.GetElemCount(); }
  BuildingPanePart* GetPane(uint32 index) const { return fPanes[index]; }
  IMFPart* GetPanePart(uint32 index) const { return fPaneParts[index]; }
  bool HasWindow() const { return fWindowPart.get() != nullptr; }
  // Whether the host module reports the modeler's room as the active one.
  bool IsRoomActive();

  // ---- properties panel ----
  // The panel's client, made at binding when the host has a properties module; or null.
  BuildingPropertiesClient* GetPropertiesClient() const { return fPropertiesClient.get(); }
  // Hands the client to the properties module; TMCException 0x80010005 for a client that
  // does not answer IID_IPropertiesClient.
  void RegisterPropertiesClient();
  // The module shows (hides) the panel, activates (deactivates) it; the modeler leaves
  // the panel: the client goes off it and lets go of the modeler.
  void ShowPropertiesPanel(uint8 show);
  void ActivatePropertiesPanel(uint8 active);
  void ReleasePropertiesClient();

  // The modeler's own channel of the immediate-update protocol (never handed to the host).
  IChangeChannel* GetUpdateChannel() const { return fUpdateChannel.get(); }
  int32 GetHoldCount() const { return fHoldCount; }
  uint8 IsInUpdate() const { return fInUpdate; }
  uint8 GetDrawNow() const { return fDrawNow; }

  VPoint* GetPointHelper() const { return fPointHelper.get(); }
  void SetPointHelper(VPoint* point) { fPointHelper = point; }
  Wall* GetDrawnWall() const { return fDrawnWall.get(); }
  void SetDrawnWall(Wall* wall) { fDrawnWall = wall; }
  TMCClassArray<Line2D>& GetSnappingLines() { return fSnappingLines; }

 protected:
  ~BuildingModeler() override;
  void* GetInterface(const MCGUID& riid) override;

 private:
  // The panes an "Updt" or "BgnU"/"EndU" addresses; false when its object is neither one
  // of the panes' host panes nor the host primitive.
  bool FindUpdateTargets(IMCUnknown* object, BuildingPanePart*& only);
  // Steps 1 to 3 of the binding: the host primitive, the building behind it, the cache.
  void BindPrimitive(IMCUnknown* primitive);
  void BindDocument(IMFDocument* document);
  void HandleUpdateChannel(uint32 code, IMCUnknown* object);
  void InvalidateAllPanes(uint8 redraw);
  void CopyUnitsToCache();
  void ReleaseBinding();
  void PrepareTextureUnfolding();

  // The eight mesh renderables and the level grid, made at binding.
  void CreateRenderables();
  void ReleaseRenderables();
  bool HandOut(I3DShRenderable* renderable, TRenderableAndTfm& entry);

  // Fields in the order the module keeps them.
  TMCCountedPtr<IMCUnknown> fGroup;
  TMCCountedPtr<I3DShScene> fScene;
  TMCCountedPtr<IMFDocument> fDocument;
  TMCCountedPtr<IMFResponder> fResponder;
  TMCCountedPtr<I3DShSceneDocument> fSceneDocument;
  TMCCountedPtr<I3DShModule> fModule;
  TMCCountedPtr<IMCUnknown> fHierarchyModule;
  TMCCountedPtr<IPropertiesModule> fPropertiesModule;
  // Passed with every message on the selection channel; nothing sets it.
  TMCCountedPtr<IMCUnknown> fSelectionMessageObject;
  TMCCountedPtr<IChangeChannel> fSelectionChannel;
  TMCCountedPtr<BuildingPropertiesClient> fPropertiesClient;
  TMCCountedPtr<IChangeChannel> fUpdateChannel;
  TMCCountedPtr<IChangeChannel> fGlobalChannel;
  TMCCountedPtr<IChangeChannel> fSceneChannel;
  TMCCountedPtr<IChangeChannel> fTimeChannel;
  TMCCountedPtr<IMFPart> fMiniModelerPart;
  TMCCountedPtr<IMFPart> fWindowPart;
  TMCCountedPtr<IMFPart> fEditorHostPart;
  TMCCountedPtr<I3DEditorHostPart> fEditorHost;
  TMCCountedPtrArray<IMFPart> fPaneParts;
  TMCCountedPtrArray<BuildingPanePart> fPanes;
  TMCCountedPtr<I3DShWorkingBox> fWorkingBox;
  TMCCountedPtr<I3DShPrimitive> fHostPrimitive;
  TMCCountedPtr<BuildingPrim> fBuilding;
  uint8 fExtensionData[kModelerExtensionBufferSize] = {};
  int32 fHoldCount = 0;
  uint8 fDomainListValid = 0;
  uint8 fInUpdate = 0;
  uint8 fDrawNow = 1;
  // 2D flat facets, 3D flat facets, 2D facets, 3D facets, 2D segments, 3D segments, 2D
  // points, 3D points.
  TMCCountedPtr<BuildingMeshRenderable> fRenderables[kModelerRenderableCount];
  TMCCountedPtr<LevelGridRenderable> fLevelGrid;
  TSegmentMesh fLevelGridMesh;
  BuildingCache fCache;
  TMCCountedPtr<VPoint> fPointHelper;
  TMCCountedPtr<Wall> fDrawnWall;
  TMCClassArray<Line2D> fSnappingLines;
};
