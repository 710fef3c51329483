/*
 * Inverts the building's selection over all levels as one command on top of SelectionSetAction.
 */
#include "building/actions/InvertSelectionAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult InvertSelectionAction::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new InvertSelectionAction(modeler);
  return MC_S_OK;
}

void InvertSelectionAction::Perform() {
  fBuilding->InvertSelection(kAllLevels);
  // The extended selection derives from the selection, so it is rebuilt after the inversion;
  // otherwise it would still describe the old one.
  fBuilding->BuildExtendedSelection();
}

MCResult MakeInvertSelectionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs&) {
  return InvertSelectionAction::Create(out, modeler);
}
