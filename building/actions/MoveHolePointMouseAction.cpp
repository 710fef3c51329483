/*
 * Moves the selected hole points with the mouse: each step converts the drag to coordinates in the
 * object's plane, subtracts fPressInPlane, limits the result to one axis unless free, and offsets
 * the building's selection by it.
 */
#include "building/actions/MoveHolePointMouseAction.h"

#include <cmath>

TVector2 HolePointStep(const TVector2& delta, uint8 freeMove) {
  if (freeMove) return delta;
  // A delta of (5, -3) becomes (5, 0), while (2, -2) becomes (0, -2) because the comparison is
  // strict.
  return std::fabs(delta.x) > std::fabs(delta.y) ? TVector2(delta.x, 0) : TVector2(0, delta.y);
}

MoveHolePointMouseAction::MoveHolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                   const Picking& picking)
    : HolePointMouseAction(modeler, pane, picking, 3) {}

void MoveHolePointMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                      const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new MoveHolePointMouseAction(modeler, pane, picking);
}

void MoveHolePointMouseAction::TrackMove(const TVector3& drag, uint8, uint8 freeMove, uint8) {
  fBuilding->OffsetObj(HolePointStep(fFrame.Coordinates(drag) - fPressInPlane, freeMove), kAllLevels);
}
