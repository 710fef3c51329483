/*
 * Supplies the step of the merge command that alters the building; the menu's flag argument
 * selects the branch.
 */
#include "building/actions/MergeAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult MergeAction::Create(IShAction** out, BuildingModeler* modeler, uint8 merge) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new MergeAction(modeler, merge);
  return MC_S_OK;
}

void MergeAction::Change() {
  if (fMerge)
    fBuilding->Merge(kAllLevels);
  else
    fBuilding->CheckSelectionConsistency(kAllLevels);
  // Either branch can merge points, so the extended selection is rebuilt afterwards.
  fBuilding->BuildExtendedSelection();
}

MCResult MakeMergeCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return MergeAction::Create(out, modeler, args.flag ? 1 : 0);
}
