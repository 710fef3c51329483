/*
 * Splits the selection on all levels as a structural change, so the base class supplies the
 * snapshot, the undo and the recovery from a failure.
 */
#include "building/actions/SplitAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult SplitAction::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SplitAction(modeler);
  return MC_S_OK;
}

void SplitAction::Change() {
  fBuilding->Split(kAllLevels);
  fBuilding->BuildExtendedSelection();
}

MCResult MakeSplitCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs&) {
  return SplitAction::Create(out, modeler);
}
