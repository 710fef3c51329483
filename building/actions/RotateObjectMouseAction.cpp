#include "building/actions/RotateObjectMouseAction.h"

#include <cstdlib>

#include "building/elements/PSubObject.h"
#include "host/Intersection3D.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

namespace {

// How far (|dx| + |dy|, pixels) the mouse must leave the press before the object turns.
constexpr int32 kRotateDeadZone = 2;

}  // namespace

RotateObjectMouseAction::RotateObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane,
                                                 const Picking& picking)
    : ObjectMouseAction(modeler, pane, picking, 0, 5) {}

void RotateObjectMouseAction::Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                     const Picking& picking, const TMCPoint&) {
  TMCCountedCreateHelper<IShMouseAction> made(out);
  made = new RotateObjectMouseAction(modeler, pane, picking);
}

void RotateObjectMouseAction::Press() {
  fRecorder.SavePosition(fBuilding);
  fPress = fPicking.GetPosition();
  fWallObject = fPicking.GetType() == kPickedWallObject ? 1 : 0;
  if (SubObject* object = dynamic_cast<SubObject*>(fPicking.GetElement())) {
    // A room object turns in plan: its frame's axes are the plan's.
    fFrame = FrameOf(object);
    object->ValidateCenter();
    fCentre = object->GetCenter2D();
  }
  fAngleStep = fBuilding->GetData().fAngleStep;
  BeginUpdate();
}

void RotateObjectMouseAction::Move(const TMCPoint& first, const TMCPoint& current) {
  if (std::abs(current.x - first.x) + std::abs(current.y - first.y) <= kRotateDeadZone) return;
  fMoved = 1;
  TVector3 origin;
  TVector3 direction;
  if (!PickRay(current, origin, direction)) return;
  const uint8 freeMove = gActionManager ? gActionManager->FreeMoveModifier() : 0;
  const TVector3 normal = fWallObject ? FacingPlaneNormal(fFrame.fN, direction) : TVector3(0, 0, 1);
  TVector3 at;
  if (!IntersectLinePlane2(origin, direction, normal, fPress, at)) return;
  fRecorder.ResetPosition(fBuilding);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  TVector2 turn;
  // A press or drag point on the centre gives no direction: the objects stay at their start.
  if (TurnBetween(fFrame.Coordinates(fPress) - fCentre, fFrame.Coordinates(at) - fCentre, turn)) {
    if (!freeMove) SnapTurn(turn, fAngleStep);
    fBuilding->RotateObj(turn, kAllLevels);
  }
  FinishStep();
}
