/*
 * Bends the selected walls by dragging a wall handle. The press records the wall curves and fixes
 * a reference line from the picked wall, its middle and its normal. Each move measures the signed
 * distance of the mouse from that line and sets it as the offset of the selected walls. Undo and
 * redo exchange the recorded curves with the present ones, so the record has to be taken before
 * the first move.
 */
#include "building/actions/MoveWallHandleMouseAction.h"

#include <cmath>

#include "building/actions/DragPlane.h"
#include "building/elements/PWall.h"
#include "building/primitive/ResourceContext.h"

namespace {

// An offset this small against the wall's straight length makes the walls straight.
constexpr float kStraightRatio = 0.05f;
// A wall no longer than this has no chord to measure an offset from.
constexpr float kLeastWallLength = 1.0f / 16384;

}  // namespace

MoveWallHandleMouseAction::MoveWallHandleMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                     const Picking& picking)
    : ModelerMouseAction(modeler, pane), fPicking(picking) {
  fNotify = 1;
}

void MoveWallHandleMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                       const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new MoveWallHandleMouseAction(modeler, pane, picking);
}

MCResult MoveWallHandleMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 57);
  return MC_S_OK;
}

MCResult MoveWallHandleMouseAction::TrackPhase(IMCGraphicContext* context, int16 phase, TMCPoint& first,
                                               TMCPoint& previous, TMCPoint& current, uint8 moved,
                                               IShMouseAction** next) {
  if (phase == kTrackPress)
    PressPhase();
  else if (phase == kTrackMove && moved)
    MovePhase(current);
  else if (phase == kTrackRelease)
    ReleasePhase();
  return ModelerMouseAction::TrackPhase(context, phase, first, previous, current, moved, next);
}

void MoveWallHandleMouseAction::PressPhase() {
  fRecorder.SaveWallCurve(fBuilding.get());
  fPress = fPicking.GetPosition();
  if (const Wall* wall = dynamic_cast<const Wall*>(fPicking.GetElement())) {
    const TVector2 d = wall->GetStraightDirection(wall->GetStartPoint());
    // The direction turned by a quarter gives the sign of the offset: for a wall along (1, 0) the
    // normal is (0, -1), so a mouse 2 above the middle measures -2.
    fWallNormal = TVector2(d.y, -d.x);
    fWallMiddle = wall->GetMidPos();
  }
  BeginUpdate();
}

void MoveWallHandleMouseAction::MovePhase(const TMCPoint& current) {
  // Counts as a move even if one of the exits below leaves the walls as they are; undo then swaps
  // in the recorded curves all the same.
  fMoved = 1;
  const Wall* wall = dynamic_cast<const Wall*>(fPicking.GetElement());
  if (!wall) return;
  const float length = wall->GetStraightLength();
  // Written as a negated comparison so that a NaN length is turned away too, before it is used as
  // a divisor.
  if (!(length > kLeastWallLength)) return;
  TVector3 at;
  if (!PaneDragPoint(fPane.get(), current, TVector3(0, 0, 1), fPress, at)) return;
  const TVector2 fromMiddle = TVector2(at.x, at.y) - fWallMiddle;
  float offset = fromMiddle.x * fWallNormal.x + fromMiddle.y * fWallNormal.y;
  // For a length of 4, an offset of 0.18 gives 0.045 and becomes 0, while 0.3 gives 0.075 and
  // stays.
  if (std::fabs(offset / length) < kStraightRatio) offset = 0;
  // The offset is measured afresh from the press-time middle, so steps do not add up and no record
  // is put back first.
  fBuilding->SetWallOffset(offset, 1, kAllLevels);
  fBuilding->CheckExtendedSelection(kAllLevels);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  PostDragUpdate();
}

void MoveWallHandleMouseAction::ReleasePhase() {
  fModeler->ClearCacheFlags(false);
  fModeler->PostToSelectionChannel(0);
  EndUpdate();
}

MCResult MoveWallHandleMouseAction::Undo() {
  if (CanUndo()) {
    fRecorder.SwapWallCurve(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Undo();
}

MCResult MoveWallHandleMouseAction::Redo() {
  if (CanUndo()) {
    fRecorder.SwapWallCurve(fBuilding.get());
    fBuilding->InvalidateExtendedSelection(kAllLevels);
  }
  return ModelerMouseAction::Redo();
}
