/*
 * Builds the move, scale, rotate and flip actions directly, without the command factory, and posts
 * them to the host. Each handler turns down input it refuses, lets the action class fill an empty
 * counted pointer and passes that to Post. A pointer still empty there means no action was made,
 * and the handler answers false.
 */
#include "building/modeler/MenuPositionActions.h"

#include <cmath>

#include "building/actions/FlipAction.h"
#include "building/actions/MoveAction.h"
#include "building/actions/RotateAction.h"
#include "building/actions/ScaleAction.h"
#include "building/modeler/BuildingModeler.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

namespace {

bool Post(BuildingModeler* modeler, const TMCCountedPtr<IShAction>& action, int32 command) {
  if (!action || !gActionManager) return false;
  gActionManager->PostAction(action.get(), command, modeler->GetResponder());
  return true;
}

}  // namespace

namespace MenuAction {

bool MovePoint(BuildingModeler* modeler, const TVector2& offset, CommonPoint* point) {
  if (offset.x == 0 && offset.y == 0) return false;
  TMCCountedPtr<IShAction> action;
  MoveAction::Create(&action, modeler, offset, point);
  return Post(modeler, action, kMovePointCommand);
}

bool ScaleSelection(BuildingModeler* modeler, const TVector2& factors) {
  if (factors.x == 1 && factors.y == 1) return false;
  TMCCountedPtr<IShAction> action;
  ScaleAction::Create(&action, modeler, factors);
  return Post(modeler, action, kScaleSelectionCommand);
}

bool RotateSelection(BuildingModeler* modeler, const TVector2& rotation) {
  // A cosine or sine cannot exceed 1, so this catches pairs that are no rotation: (0, 1), a
  // quarter turn, passes and (90, 0) does not. The pair's length is not tested.
  if (std::fabs(rotation.x) > 1 || std::fabs(rotation.y) > 1) return false;
  TMCCountedPtr<IShAction> action;
  RotateAction::Create(&action, modeler, rotation);
  return Post(modeler, action, kRotateSelectionCommand);
}

bool FlipSelection(BuildingModeler* modeler) {
  TMCCountedPtr<IShAction> action;
  FlipAction::Create(&action, modeler);
  return Post(modeler, action, kFlipSelectionCommand);
}

}  // namespace MenuAction
