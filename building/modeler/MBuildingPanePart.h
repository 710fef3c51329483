#pragma once
// One of the modeling room's four view panes: the host's 3D editor pane extended for the
// building. It forwards presses, moves and keys to the modeler, keeps the element under
// the cursor highlighted (flag 0x2) and the cursor up to date, hands the host the
// renderables to draw and the dimension labels of plan views, answers the host's camera
// and scene questions and zooms to the selection.

#include "building/primitive/PCommonBase.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DEditorHostPanePart.h"
#include "host/interfaces/IMFExPart.h"
#include "host/sdk/TBasicPart.h"

class BuildingModeler;

// Command of the pane's menu: zoom to the selection.
inline constexpr int32 kZoomToSelectionCommand = 19000;

// Picking filters of the pane (EPickMask): rooms, edges, points and handles in a plan
// view; walls, rooms, points and handles, roofs and profile points in 3D views; only
// edges, points, handles and profile points while the display mode draws no facets.
inline constexpr int32 kPlanPickingFilter = 14;
inline constexpr int32 k3DPickingFilter = 107;
inline constexpr int32 kNoFacetPickingMask = 0x4c;
// Display modes below this one draw no facets to pick.
inline constexpr int32 kFirstFacetDisplayMode = 4;

// Cursor ids by tool. From kFirstPluginCursor on they are the plug-in's resources.
enum ECursorId : uint32 {
  kNoCursor = 0,
  kDeleteCursor = 1600,
  kInsertCursor = 1604,
  kWallOverElementCursor = 1613,
  kWallCursor = 1615,
  kLevelCursor = 1630,
  kCameraMoveCursor = 10017,
  kCameraRotateCursor = 10018,  // plus 1 while the alternate modifier is held
  kHostEditCursor = 10029,
  kHostArrowCursor = 0xffffffffu,
};
inline constexpr uint32 kFirstPluginCursor = 1501;

class BuildingPanePart final : public TBasicPart, public IEx3DEditorHostPanePart {
 public:
  BuildingPanePart();
  ~BuildingPanePart() override;

  // The pane behind the unknown that a query for CLSID_BuildingPanePart answers.
  static BuildingPanePart* FromUnknown(IMCUnknown* unknown);

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  // IMFExPart
  MCResult SetShown(uint8 shown) override;
  MCResult BaseWindowBecameVisible(uint8 shown) override;
  MCResult SelfMouseMoved(const TMCPoint& point, const TMCModifiers& modifiers) override;
  MCResult SelfMouseEntering(const TMCPoint& point) override;
  MCResult SelfMouseStillInside(const TMCPoint& point) override;
  MCResult SelfMouseLeaving() override;
  uint32 SelfMouseDown(const TMCPoint& point, const TMCPlatformEvent& event) override;
  MCResult SelfDraw(IMCGraphicContext* context, const TMCRect& rect) override;
  MCResult SelfPrepareToDestroy() override;
  int32 SelfMenuAction(int32 command) override;
  MCResult SelfPrepareMenus() override;
  uint8 SelfKeyDown(const TMCPlatformEvent& event) override;
  // The cursor last set.
  uint32 GetCursorID() override { return fCursorId; }
  // A drop area of this pane for a tool dragged from the toolbar, then the cursor for
  // `point` (MBuildingPanePartDrop.cpp). No exception reaches the host: it is logged and
  // its code answered, the slot left empty.
  MCResult GetDropArea(const TMCPoint& point, IMFDropCandidate* candidate, uint32 flags, IMFDropArea** area) override;

  // IEx3DEditorHostPanePart
  MCResult Set3DEditorHostPanePart(I3DEditorHostPanePart* pane) override;
  MCResult InvalidateRender(uint8 all, uint8 second) override;
  MCResult SelfRenderDraw(TRenderable2DArray& out) override;
  // The host picks through the modeler's own picking.
  MCResult SelfRenderPickDraw() override;
  MCResult GetLocationOfSelectionInGlobal(TVector3& location) override;
  MCResult GetHitLocationInGlobal(const TMCPoint& point, TVector3& location) override;
  MCResult GetCurrentScene(I3DShScene** scene, uint8 wanted) override;
  MCResult GetCameraToolsStatus(TCameraToolsStatus& status, uint8& flag) override;
  I3DEditorHostPanePart* Get3DEditorHostPanePart() override { return fHostPane.get(); }
  MCResult BeginAreaRender() override { return MC_S_OK; }
  MCResult EndAreaRender() override { return MC_S_OK; }
  MCResult CameraMoved() override { return MC_S_OK; }

  void SetModeler(BuildingModeler* modeler);
  BuildingModeler* GetModeler() const { return fModeler.get(); }

  // The camera type of the host pane's view (a host pane must be set).
  int32 GetCameraType();
  // A plan view (camera type 3 or 4); false without a host pane.
  bool UsePlanMesh();
  // The level selector the pane works on: the active level in a plan view, else the level
  // of an open wall chain's end, else all levels (-1) when the building shows them all,
  // else the active level.
  int32 GetInLevel();
  // The EPickMask of picks in this pane.
  int32 GetPickingFilter();

  // The element under the cursor and its EPickedType as a level tool stored it (15 upper,
  // 16 lower half of a level; 0 otherwise).
  CommonBase* GetHoveredElement() const { return fHovered.get(); }
  int32 GetHoveredKind() const { return fHoveredKind; }

  // Works out the hover and the cursor of the current tool at `point` and sets the cursor
  // on the host part when it changed.
  void UpdateCursor(const TMCPoint& point);
  // The highlight and the cursor id for the current tool at `point`.
  uint32 GetCursorID(const TMCPoint& point);
  // Ends the hover: the element gets back the extended-selection bit it had before, and
  // the panes are invalidated. Nothing when nothing is hovered.
  void EndHover();

  // The host pane drawn into the context for the current scene document, then the
  // dimension labels of a plan view when the preferences ask for them. A null context is
  // an immediate draw: the host pane alone.
  void InternalSelfDraw(IMCGraphicContext* context, const TMCRect* rect);
  // The dimension labels over the rectangle (the host part's bounds when null).
  void DrawQuotation(IMCGraphicContext* context, const TMCRect* rect);
  // Zooms the host pane onto the screen rectangle of the selection's box.
  void ZoomToSelection();

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  // Moves the highlight to `element` (kept only when `keep`) with `kind`.
  void Hover(CommonBase* element, int32 kind, bool keep);
  void ReleaseHover();
  // Clears the display cache's overlay and colour flags and invalidates the panes.
  void RedrawHover();

  TMCCountedPtr<IMFPart> fHostPart;
  TMCCountedPtr<I3DEditorHostPanePart> fHostPane;
  TMCCountedPtr<BuildingModeler> fModeler;
  uint32 fCursorId = 0;
  TMCCountedPtr<CommonBase> fHovered;
  int32 fHoveredKind = 0;
  // The hovered element's own extended-selection bit, given back when the hover ends.
  bool fHoveredWasExtended = false;
};
