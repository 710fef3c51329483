/*
 * Builds the creating commands and hands them to the host's action manager; the building is not
 * edited here. Each function checks its modeler, lets the action class create the object and
 * leaves the posting to Post, which also supplies the modeler's responder.
 */
#include "building/actions/MCreateMenuActions.h"

#include "building/actions/MCreateRoofAction.h"
#include "building/actions/MCreateRoomAction.h"
#include "building/actions/MRoofProfileAction.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr int32 kCreateRoomCommand = 2037;
constexpr int32 kRoofProfileCommand = 2033;
constexpr int32 kMessageList = 159;
constexpr int32 kNoWallSelectedMessage = 1;

// Answers false when there is no action or no action manager, so true means that PostAction was
// called, not that the edit succeeded.
bool Post(BuildingModeler* modeler, const TMCCountedPtr<IShAction>& action, int32 command) {
  if (!action || !gActionManager) return false;
  gActionManager->PostAction(action, command, modeler->GetResponder());
  return true;
}

}  // namespace

namespace MenuAction {

bool CreateRoom(BuildingModeler* modeler) {
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building) return false;
  // Tested before an action exists, so a refusal posts nothing. The answer is false even when
  // there is no gPartUtilities to show the message.
  if (building->GetStatus()->fSelectedWalls == 0) {
    const ResourceContext context;
    TMCString255 message;
    context.LoadString(message, kMessageList, kNoWallSelectedMessage);
    if (gPartUtilities) gPartUtilities->ShowMessage(message);
    return false;
  }
  TMCCountedPtr<IShAction> action;
  CreateRoomAction::Create(&action, modeler);
  return Post(modeler, action, kCreateRoomCommand);
}

bool CreateRoof(BuildingModeler* modeler, int32 command) {
  if (!modeler) return false;
  TMCCountedPtr<IShAction> action;
  CreateRoofAction::Create(&action, modeler, command);
  // The command number serves twice: the action derives the roof from it, and the host receives it
  // as the id of the posted command. The profile presets below share one id instead.
  return Post(modeler, action, command);
}

bool SetRoofProfile(BuildingModeler* modeler, ERoofProfileID profile, uint8 top, uint8 inside) {
  if (!modeler) return false;
  TMCCountedPtr<IShAction> action;
  RoofProfileAction::Create(&action, modeler, profile, top, inside);
  return Post(modeler, action, kRoofProfileCommand);
}

}  // namespace MenuAction
