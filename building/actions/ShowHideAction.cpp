/*
 * Shows or hides one kind of element through the building and invalidates every level afterwards,
 * while the base class records and swaps the bits for undo and redo.
 */
#include "building/actions/ShowHideAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult ShowHideAction::Create(IShAction** out, BuildingModeler* modeler, int32 option) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new ShowHideAction(modeler, option);
  return MC_S_OK;
}

ShowHideAction::ShowHideAction(BuildingModeler* modeler, int32 option)
    : SelectionSetAction(modeler, 16, 1), fOption(option) {}

void ShowHideAction::Perform() {
  fBuilding->ShowHide(fOption);
  // Hidden elements are left out of the meshes, so these must be rebuilt after the bits change.
  fBuilding->InvalidateAll(kAllLevels);
}

MCResult MakeShowHideCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return ShowHideAction::Create(out, modeler, args.kind);
}
