#include "building/actions/MoveObjectMouseAction.h"

#include "building/elements/PSubObject.h"
#include "host/Intersection3D.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

MoveObjectMouseAction::MoveObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                             const Picking& picking)
    // Outlines, not centres: a centre put back moves every point by a rounded offset, and
    // each step and undo must start from the very positions.
    : ObjectMouseAction(modeler, pane, picking, 0, 3) {}

void MoveObjectMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                   const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new MoveObjectMouseAction(modeler, pane, picking);
}

void MoveObjectMouseAction::Press() {
  ObjectMouseAction::Press();
  if (SubObject* object = dynamic_cast<SubObject*>(fPicking.GetElement())) fFrame = FrameOf(object);
  fWallObject = fPicking.GetType() == kPickedWallObject ? 1 : 0;
}

void MoveObjectMouseAction::Move(const TMCPoint&, const TMCPoint& current) {
  fMoved = 1;
  TVector3 origin;
  TVector3 direction;
  if (!PickRay(current, origin, direction)) return;
  TVector3 hit;
  TVector3 target;
  bool found = false;
  if (fWallObject) {
    found = fBuilding->BasicPickBestWall(origin, direction, hit, kAllLevels) != nullptr;
    // The hit on the wall's face, brought along the object's normal into its plane.
    target = hit + fFrame.fN * DotProduct(fFrame.fOrigin - hit, fFrame.fN);
  } else {
    found = fBuilding->BasicPickBestRoom(origin, direction, hit, kAllLevels) != nullptr;
    target = hit;
  }
  const uint8 freeMove = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  const uint8 directionSnap = gActionManager ? gActionManager->DirectionSnapModifier() : 0;
  if (!found) {
    if (!IntersectLinePlane2(origin, direction, TVector3(0, 0, 1), fPress, hit)) return;
    target = hit;
    if (fWallObject) fBuilding->ProjectOnNearestWall(hit);
  }
  const TUnitQuaternion turn = RotationFromTo(fFrame.fN, direction);
  const TVector3 d = hit - fPress;
  // The displacement alone in the object's axes: the plane's origin plays no part in it.
  const TVector2 local(DotProduct(d, fFrame.fU), DotProduct(d, fFrame.fV));
  fRecorder.ResetPosition(fBuilding);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  if (fWallObject)
    fBuilding->OffsetWallObjJump(turn, d, (target - origin).GetLength(), kAllLevels, freeMove ? 0 : 1, directionSnap);
  else
    fBuilding->OffsetRoomObjJump(local, kAllLevels);
  FinishStep();
}
