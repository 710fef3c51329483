/*
 * Turns a command kind and its gathered arguments into an action posted to the host, and gives the
 * handlers a selection test and a message display.
 */
#include "building/modeler/MenuCommandPost.h"

#include "building/modeler/BuildingModeler.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/interfaces/IShAction.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

bool PostMenuCommand(BuildingModeler* modeler, MenuCommand kind, const MenuCommandArgs& args, int32 command) {
  if (!modeler || !gActionManager) return false;
  const TMCCountedPtr<IShAction> action = MakeMenuCommand(kind, modeler, args);
  if (!action) return false;
  gActionManager->PostAction(action.get(), command, modeler->GetResponder());
  return true;
}

bool IsAnythingSelected(BuildingModeler* modeler) {
  // A null modeler gives a null building, so the answer is simply false.
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  return building && building->GetStatus()->fAnySelected != 0;
}

void ShowBuildingMessage(int32 entry) {
  const ResourceContext context;
  TMCString255 message;
  context.LoadString(message, kMessageList, entry);
  // Without the host's part utilities the text is loaded but nothing appears.
  if (gPartUtilities) gPartUtilities->ShowMessage(message);
}
