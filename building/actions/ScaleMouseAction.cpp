/*
 * Scales the selection in plan by how far the mouse is from a fixed centre compared with the
 * press. The press phase stores the centre, the reference vector and the drag plane; each move
 * derives fresh factors from them and hands them to the shared scale step. The release phase
 * clears the helper mark and closes the update.
 */
#include "building/actions/ScaleMouseAction.h"

#include "building/actions/DragPlane.h"
#include "building/actions/DragTransforms.h"
#include "building/actions/MoveAnchor.h"
#include "building/actions/TransformDragSteps.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

ScaleMouseAction::ScaleMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking)
    : TransformDragAction(modeler, pane, picking) {}

void ScaleMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                              const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new ScaleMouseAction(modeler, pane, picking);
}

MCResult ScaleMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 4);
  return MC_S_OK;
}

void ScaleMouseAction::PressPhase() {
  fPress = fPicking.GetPosition();
  TBBox3D box;
  fBuilding->GetBoundingBox(box, 0, 1);
  const TVector3 centre = box.GetCenter();
  fCentre = TVector2(centre.x, centre.y);
  // Clamped because MovePhase divides by both components, and a press level with the centre would
  // give a zero.
  fReference = ClampScaleReference(fCentre - TVector2(fPress.x, fPress.y));
  fPlaneNormal = SelectionDragPlaneNormal(PaneCameraType(fPane.get()));
  MarkSelectionHelper();
  BeginUpdate();
}

void ScaleMouseAction::MovePhase(const TMCPoint& current) {
  // Without an action manager both modifiers count as not held.
  const uint8 free = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  const uint8 direction = gActionManager ? gActionManager->DirectionSnapModifier() : 0;
  TVector3 at;
  if (!PaneDragPoint(fPane.get(), current, fPlaneNormal, fPress, at)) return;
  // Centre less point, the same order as the reference, so that a drag on the press side gives
  // positive ratios. With the centre at (0, 0), a reference of (-10, -5) and a drag point at (20,
  // 5), the raw factors are 2 and 1.
  const TVector2 v = fCentre - TVector2(at.x, at.y);
  TVector2 factors(v.x / fReference.x, v.y / fReference.y);
  CheckScaleValue(factors, v, free);
  ScaleDragStep(fBuilding.get(), fRecorder, factors, fCentre, direction ? kScaleAboutSpinePoints : kScaleAboutCentre);
  PostDragUpdate();
}

void ScaleMouseAction::ReleasePhase() {
  ClearSelectionHelper();
  EndUpdate();
}
