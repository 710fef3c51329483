/*
 * Turns the selected roof profile points inside the profile plane of one edge. The press fixes
 * that plane's origin and axes and keeps the press as a reference vector. Each move finds the
 * mouse point on the same plane and measures the turn from that reference, not from the previous
 * move.
 */
#include "building/actions/RotateProfileMouseAction.h"

#include "building/actions/DragPlane.h"
#include "building/actions/DragTransforms.h"
#include "building/actions/TransformDragSteps.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/primitive/ResourceContext.h"

RotateProfileMouseAction::RotateProfileMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                   const Picking& picking)
    : TransformDragAction(modeler, pane, picking) {}

void RotateProfileMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                      const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new RotateProfileMouseAction(modeler, pane, picking);
}

MCResult RotateProfileMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 5);
  return MC_S_OK;
}

void RotateProfileMouseAction::PressPhase() {
  fPress = fPicking.GetPosition();
  // The frame stays fixed for the whole drag: fI becomes the normal of the drag plane, while fO
  // and fJ convert points on it to profile coordinates.
  GetOIJ(dynamic_cast<ProfilePoint*>(fPicking.GetElement()), fPress, fO, fI, fJ);
  fReference = ProfileVectorToOrigin(fO, fJ, fPress);
  BeginUpdate();
}

void RotateProfileMouseAction::MovePhase(const TMCPoint& current) {
  TVector3 at;
  if (!PaneDragPoint(fPane.get(), current, fI, fPress, at)) return;
  TVector2 rotation;
  const bool turns = RotationBetween(fReference, ProfileVectorToOrigin(fO, fJ, at), rotation);
  // The pivot is (0, 0) because profile coordinates are measured from fO.
  RotateDragStep(fBuilding.get(), fRecorder, turns ? &rotation : nullptr, TVector2(0, 0));
  PostDragUpdate();
}
