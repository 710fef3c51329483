/*
 * Scales the selected roof profile points about the origin of one edge's profile plane. The press
 * fixes the plane's origin and axes and a clamped reference vector. Each move converts the mouse
 * point to the same profile coordinates, divides it by the reference and passes the settled
 * factors to the shared scale step.
 */
#include "building/actions/ScaleProfileMouseAction.h"

#include "building/actions/DragPlane.h"
#include "building/actions/DragTransforms.h"
#include "building/actions/TransformDragSteps.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

ScaleProfileMouseAction::ScaleProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                 const Picking& picking)
    : TransformDragAction(modeler, pane, picking) {}

void ScaleProfileMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                     const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new ScaleProfileMouseAction(modeler, pane, picking);
}

MCResult ScaleProfileMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 4);
  return MC_S_OK;
}

void ScaleProfileMouseAction::PressPhase() {
  fPress = fPicking.GetPosition();
  GetOIJ(dynamic_cast<ProfilePoint*>(fPicking.GetElement()), fPress, fO, fI, fJ);
  // Clamped because each component is a divisor in MovePhase, and a press on a profile axis can
  // make one of them zero.
  fReference = ClampScaleReference(ProfileVectorToOrigin(fO, fJ, fPress));
  // Profile coordinates are measured from fO, so the scale centre is their zero point.
  fCentre = TVector2(0, 0);
  BeginUpdate();
}

void ScaleProfileMouseAction::MovePhase(const TMCPoint& current) {
  const uint8 free = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  const uint8 direction = gActionManager ? gActionManager->DirectionSnapModifier() : 0;
  TVector3 at;
  // fI is the normal of the profile plane, so the drag stays in that plane whatever the view; if
  // no point is found, this move is skipped.
  if (!PaneDragPoint(fPane.get(), current, fI, fPress, at)) return;
  const TVector2 v = ProfileVectorToOrigin(fO, fJ, at);
  // A reference of (4, 2) and a current vector of (6, 2) give raw factors of 1.5 and 1, which
  // CheckScaleValue may still change.
  TVector2 factors(v.x / fReference.x, v.y / fReference.y);
  CheckScaleValue(factors, v, free);
  ScaleDragStep(fBuilding.get(), fRecorder, factors, fCentre, direction ? kScaleAboutSpinePoints : kScaleAboutCentre);
  PostDragUpdate();
}
