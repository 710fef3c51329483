/*
 * Turns the selection in plan by the angle the mouse sweeps around a fixed centre. The press phase
 * stores the press point, centre, angle step and drag plane, and each move measures its whole turn
 * from those values. The release phase clears the helper mark and closes the update that the press
 * opened.
 */
#include "building/actions/RotateMouseAction.h"

#include "building/actions/DragPlane.h"
#include "building/actions/DragTransforms.h"
#include "building/actions/MoveAnchor.h"
#include "building/actions/TransformDragSteps.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

RotateMouseAction::RotateMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking)
    : TransformDragAction(modeler, pane, picking) {}

void RotateMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                               const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new RotateMouseAction(modeler, pane, picking);
}

MCResult RotateMouseAction::GetName(TMCString& name) {
  ResourceContext().LoadString(name, 157, 5);
  return MC_S_OK;
}

void RotateMouseAction::PressPhase() {
  fPress = fPicking.GetPosition();
  TBBox3D box;
  fBuilding->GetBoundingBox(box, 0, 1);
  // Taken once, before anything has turned: the box of a turned selection can have another centre,
  // so reading it during the drag could make the pivot wander.
  const TVector3 centre = box.GetCenter();
  fCentre = TVector2(centre.x, centre.y);
  fAngleStep = fBuilding->GetData().fAngleStep;
  fPlaneNormal = SelectionDragPlaneNormal(PaneCameraType(fPane.get()));
  MarkSelectionHelper();
  BeginUpdate();
}

void RotateMouseAction::MovePhase(const TMCPoint& current) {
  const uint8 free = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  TVector3 at;
  if (!PaneDragPoint(fPane.get(), current, fPlaneNormal, fPress, at)) return;
  TVector2 rotation;
  // With a press offset of (10, 0) and a drag offset of (10, 4) the sweep is about 21.8 degrees,
  // which a step of 15 degrees rounds to 15.
  const bool turns = RotationBetween(TVector2(fPress.x, fPress.y) - fCentre, TVector2(at.x, at.y) - fCentre, rotation);
  if (turns && !free) rotation = SnapRotation(rotation, fAngleStep);
  // The step also runs without a turn, with a null rotation, so that a turn shown by an earlier
  // move does not remain.
  RotateDragStep(fBuilding.get(), fRecorder, turns ? &rotation : nullptr, fCentre);
  PostDragUpdate();
}

void RotateMouseAction::ReleasePhase() {
  ClearSelectionHelper();
  EndUpdate();
}
