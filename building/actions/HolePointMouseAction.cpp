/*
 * Drives a drag of hole points as a series of steps from one fixed start. Press saves the
 * positions and the frame of the picked point's object; a Move then turns the mouse into a point
 * on that plane, puts the saved positions back and leaves the actual change to the subclass's
 * TrackMove.
 */
#include "building/actions/HolePointMouseAction.h"

#include "building/elements/PSubObject.h"
#include "building/primitive/POutlinePoint.h"
#include "host/Intersection3D.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

HolePointMouseAction::HolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                                           int16 nameIndex)
    : ObjectMouseAction(modeler, pane, picking, 0, nameIndex) {}

void HolePointMouseAction::PrepareMove(OutlinePoint*, SubObject*) {}

void HolePointMouseAction::Press() {
  OutlinePoint* point = dynamic_cast<OutlinePoint*>(fPicking.GetElement());
  SubObject* object = point ? point->GetOwner() : nullptr;
  // Without its object a point has no plane to move in: no bracket opens, no move follows.
  if (!object) return;
  fRecorder.SavePosition(fBuilding);
  fFrame = FrameOf(object);
  fPress = fPicking.GetPosition();
  fPressInPlane = fFrame.Coordinates(fPress);
  PrepareMove(point, object);
  BeginUpdate();
}

void HolePointMouseAction::Move(const TMCPoint&, const TMCPoint& current) {
  fMoved = 1;
  TVector3 origin;
  TVector3 direction;
  if (!PickRay(current, origin, direction)) return;
  const uint8 alternate = gActionManager ? gActionManager->AlternateModifier() : 0;
  const uint8 freeMove = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  const uint8 snap = gActionManager ? gActionManager->DirectionSnapModifier() : 0;
  TVector3 at;
  // A ray that misses the plane skips the step. The reset comes only after this test, so the
  // points stay where the last good step left them.
  if (!IntersectLinePlane2(origin, direction, FacingPlaneNormal(fFrame.fN, direction), fPress, at)) return;
  // Steps do not add up: a drag to 3 units and then to 5 ends at 5, not 8.
  fRecorder.ResetPosition(fBuilding);
  TrackMove(at, alternate, freeMove, snap);
  fBuilding->CheckExtendedSelection(kAllLevels);
  FinishStep();
}
