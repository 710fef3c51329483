/*
 * Sets the selection on the whole building and then builds the extended selection.
 */
#include "building/actions/SelectAllAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult SelectAllAction::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SelectAllAction(modeler);
  return MC_S_OK;
}

void SelectAllAction::Perform() {
  fBuilding->SetSelection(1);
  // Comes second because the extended selection has to follow the new selection.
  fBuilding->BuildExtendedSelection();
}

MCResult MakeSelectAllCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs&) {
  return SelectAllAction::Create(out, modeler);
}
