// The modeler's side of snapping and of the open wall chain: the settings come from the
// building, the mouse ray from the pane, the modifiers from the host.

#include "building/actions/MWallChain.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/MPicking.h"
#include "building/modeler/PaneMouseRay.h"
#include "building/modeler/PointSnapping.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/IShActionManager.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

// What the floating end picks while it follows the mouse: walls, rooms, edges, points.
constexpr int32 kChainPickingFilter = 15;

// Accepts 3001 and 3051 to 3055; 3050, for example, is refused.
bool IsWallTool(int32 tool) { return tool == 3001 || (tool >= 3051 && tool <= 3055); }

// Built afresh from the building's data on each call, so a changed setting counts from the next
// mouse move. Without a building the default settings apply.
SnapSettings SettingsOf(BuildingPrim* building) {
  return building ? SnapSettings(building->GetData()) : SnapSettings();
}

}  // namespace

WallChain BuildingModeler::GetWallChain() { return WallChain{fPointHelper, fDrawnWall, fSnappingLines}; }

// Lines left from an earlier point are dropped first. The leading colons are needed here and in
// the methods below: without them the name would resolve to the method itself and not to the free
// function.
void BuildingModeler::PreparePointConstraints(CommonPoint* point, TMCClassArray<Line2D>& lines) {
  fSnappingLines.SetElemCount(0);
  ::PreparePointConstraints(point, lines);
}

void BuildingModeler::GetGridConstraint(Constraint& constraint, const TVector2& position) {
  ::GetGridConstraint(constraint, position, SettingsOf(fBuilding.get()));
}

void BuildingModeler::GetDirConstraint(Constraint& constraint, const TMCClassArray<Line2D>& lines,
                                       const TVector2& position) {
  ::GetDirConstraint(constraint, lines, position, SettingsOf(fBuilding.get()).fSnapDistance);
}

void BuildingModeler::SnapCommonPoint(CommonPoint* point, const TMCClassArray<Line2D>& lines, uint8 directionSnap,
                                      uint8 freeMove) {
  ::SnapCommonPoint(point, lines, directionSnap, freeMove, SettingsOf(fBuilding.get()));
}

// Gathers what the free function needs, namely the picked element, the mouse ray and the level.
// The answer in snapped is cleared before the early return, so callers can read it even when there
// is no building.
VPoint* BuildingModeler::SnapPointPos(Picking& picking, BuildingPanePart* pane, const TMCPoint& mouse, VPoint* helper,
                                      int32 level, uint8 newPoint, uint8& snapped) {
  snapped = 0;
  if (!fBuilding) return nullptr;
  PickedUnderMouse picked;
  picked.fType = picking.GetType();
  picked.fElement = picking.GetElement();
  picked.fPosition = picking.GetPosition();
  return ::SnapPointPos(fBuilding.get(), picked, GetMouseRay(pane, mouse), helper, level, newPoint, snapped);
}

// Moves the floating end of the open chain to the mouse. It acts only with a wall tool chosen and
// a chain open, and returns 1 in every case, including after an exception.
uint8 BuildingModeler::MouseMovedFromPane(BuildingPanePart* pane, const TMCPoint& mouse, const TMCModifiers&) {
  try {
    if (!fBuilding || !fPointHelper || !gMenuUtilities || !IsWallTool(gMenuUtilities->GetCurrentTool())) return 1;
    Picking picking(this, pane, mouse, kChainPickingFilter);
    uint8 snapped = 0;
    // A counted copy keeps the old end point alive while fPointHelper is replaced by the point
    // that SnapPointPos returns.
    const TMCCountedPtr<VPoint> helper = fPointHelper;
    if (VPoint* moved = SnapPointPos(picking, pane, mouse, helper, helper->GetLevelIndex(), 0, snapped))
      fPointHelper = moved;
    // Grid and direction snapping are a fallback: a point that has already snapped must not be
    // moved off its target.
    if (!snapped && gActionManager)
      SnapCommonPoint(fPointHelper, fSnappingLines, gActionManager->DirectionSnapModifier(),
                      gActionManager->FreeMoveModifier());
    if (fDrawnWall) {
      // Moving one end turns the wall around the other. The fixed end has not moved, but its
      // tessellation and the order of its walls depended on the old direction and must be worked
      // out again.
      if (VPoint* fixed = fDrawnWall->GetOtherPoint(fPointHelper)) {
        fixed->InvalidateTessellation(0);
        fixed->ClearFlag(kWallsOrderedFlag);
      }
    }
    fBuilding->InvalidateBoundingBox();
    ImmediateUpdate(1, 0);
  } catch (...) {
    HandleCurrentException("BuildingModeler::MouseMovedFromPane");
  }
  return 1;
}

// Gives up the open chain. Returns 0 when none was open and 1 once the end point, the drawn wall
// and the snapping lines have been let go.
uint8 BuildingModeler::ResetPointHelper() {
  if (!fPointHelper) return 0;
  const int32 active = GetActiveLevel();
  // This count keeps the point usable after DeletePoint, since its flag is still cleared further
  // down.
  const TMCCountedPtr<VPoint> helper = fPointHelper;
  helper->DeletePoint();
  if (fBuilding) fBuilding->SetWallChainEnd(nullptr);
  if (fBuilding) fBuilding->ClearPointFlag(kDrawHelperFlag, active);
  helper->ClearFlag(kDrawHelperFlag);
  fPointHelper = nullptr;
  fSnappingLines.SetElemCount(0);
  if (fBuilding) fBuilding->ClearWallFlag(kWallBeingDrawnFlag, active);
  // The flag is cleared on the wall itself as well, because the pass over the active level may not
  // reach it.
  if (fDrawnWall) fDrawnWall->ClearFlag(kWallBeingDrawnFlag);
  fDrawnWall = nullptr;
  return 1;
}
