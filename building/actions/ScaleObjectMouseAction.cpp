/*
 * Scales the selected objects by the drag point's offset from the picked object's centre, measured
 * in that object's plane. Press saves the start positions and fixes the frame, centre and
 * reference corner. Each move computes its factors, puts the objects back at their start and
 * scales them from there.
 */
#include "building/actions/ScaleObjectMouseAction.h"

#include <cmath>

#include "building/elements/PSubObject.h"
#include "host/Intersection3D.h"

namespace {

constexpr float kSmallestObjectScale = 0.1f;

float AxisFactor(double offset, double reference) {
  // Written as a negated test so that a NaN reference also ends here with a factor of 1.
  if (!(std::fabs(reference) > kRealEpsilon)) return 1;
  const float factor = std::fabs(static_cast<float>(offset / reference));
  if (!std::isfinite(factor)) return 1;
  return factor < kSmallestObjectScale ? kSmallestObjectScale : factor;
}

}  // namespace

// The axes are independent: an offset of (-3, 0.5) against a reference of (-2, -1) gives 1.5 and
// 0.5.
TVector2 ObjectScaleFactors(const TVector2& offset, const TVector2& reference) {
  return TVector2(AxisFactor(offset.x, reference.x), AxisFactor(offset.y, reference.y));
}

ScaleObjectMouseAction::ScaleObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                               const Picking& picking)
    : ObjectMouseAction(modeler, pane, picking, 0, 4) {}

void ScaleObjectMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                    const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new ScaleObjectMouseAction(modeler, pane, picking);
}

void ScaleObjectMouseAction::Press() {
  fRecorder.SavePosition(fBuilding);
  fPress = fPicking.GetPosition();
  if (SubObject* object = dynamic_cast<SubObject*>(fPicking.GetElement())) {
    fFrame = FrameOf(object);
    // The centre is validated before it is read, since both the reference and every later offset
    // are measured from it.
    object->ValidateCenter();
    fCentre = object->GetCenter2D();
    TVector2 corner;
    object->MinCorner(corner);
    fReference = corner - fCentre;
  }
  BeginUpdate();
}

void ScaleObjectMouseAction::Move(const TMCPoint&, const TMCPoint& current) {
  fMoved = 1;
  TVector3 origin;
  TVector3 direction;
  if (!PickRay(current, origin, direction)) return;
  TVector3 at;
  // A mouse ray that misses the plane returns before the reset below, so the result of the last
  // good move stays in place.
  if (!IntersectLinePlane2(origin, direction, fFrame.fN, fPress, at)) return;
  const TVector2 p = fFrame.Coordinates(at);
  const TVector2 factors = ObjectScaleFactors(p - fCentre, fReference);
  // The factors are relative to the press. Without this reset they would multiply from move to
  // move: two moves at 1.5 would give 2.25.
  fRecorder.ResetPosition(fBuilding);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  fBuilding->ScaleObj(factors, kAllLevels);
  FinishStep();
}
