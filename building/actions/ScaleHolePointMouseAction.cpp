/*
 * Scales an object's selected outline points by comparing the drag point's offset from their box
 * centre with the picked point's offset at the start. PrepareMove fixes the centre and the
 * reference offset; TrackMove divides the current offset by it, settles the factors in CheckScale
 * and applies them.
 */
#include "building/actions/ScaleHolePointMouseAction.h"

#include <cmath>

#include "building/elements/PSubObject.h"
#include "building/primitive/POutlinePoint.h"

namespace {

// Factors made positive and at least 0.1; unless free, a mostly vertical or horizontal
// drag scales that axis alone and a diagonal one both by their mean.
void CheckScale(TVector2& factors, const TVector2& v, uint8 freeMove) {
  // Dropping the sign means that a drag past the centre enlarges the points again and does not
  // mirror them.
  factors = TVector2(std::fabs(factors.x), std::fabs(factors.y));
  if (factors.x < 0.1f) factors.x = 0.1f;
  if (factors.y < 0.1f) factors.y = 0.1f;
  if (freeMove) return;
  const double ax = std::fabs(static_cast<double>(v.x));
  const double ay = std::fabs(static_cast<double>(v.y));
  // For v = (5, 10), 6.6 exceeds 5, so x keeps 1 and y alone scales; for (8, 10) neither test
  // holds and both axes take the mean.
  if (0.66 * ay > ax)
    factors.x = 1;
  else if (0.66 * ax > ay)
    factors.y = 1;
  else
    factors.x = factors.y = (factors.x + factors.y) * 0.5f;
}

}  // namespace

ScaleHolePointMouseAction::ScaleHolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                     const Picking& picking)
    : HolePointMouseAction(modeler, pane, picking, 4) {}

void ScaleHolePointMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                       const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new ScaleHolePointMouseAction(modeler, pane, picking);
}

void ScaleHolePointMouseAction::PrepareMove(OutlinePoint* point, SubObject* object) {
  fCentre = object->GetSelectionBox().GetCenter();
  fReference = fCentre - point->GetPosition();
  // The reference is a divisor in TrackMove, so tiny components are widened. Losing a minus sign
  // here does no harm, since CheckScale uses absolute factors.
  if (std::fabs(fReference.x) < 0.25f) fReference.x = 0.25f;
  if (std::fabs(fReference.y) < 0.25f) fReference.y = 0.25f;
  // An offset of (0.25, 0.25) has a squared length of 0.125 and is replaced as a whole.
  if (fReference.x * fReference.x + fReference.y * fReference.y < 0.5f) fReference = TVector2(0.5f, 0.5f);
}

void ScaleHolePointMouseAction::TrackMove(const TVector3& drag, uint8, uint8 freeMove, uint8) {
  const TVector2 v = fCentre - fFrame.Coordinates(drag);
  TVector2 factors(v.x / fReference.x, v.y / fReference.y);
  CheckScale(factors, v, freeMove);
  fBuilding->ScaleObj(factors, kAllLevels);
}
