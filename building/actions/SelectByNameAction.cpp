/*
 * Selects or deselects the elements with a given name on all levels; the name and the direction
 * are kept from creation until Perform runs.
 */
#include "building/actions/SelectByNameAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult SelectByNameAction::Create(IShAction** out, BuildingModeler* modeler, const TMCString& name, uint8 select) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SelectByNameAction(modeler, name, select);
  return MC_S_OK;
}

// A nonzero flag passes 43 to the base class, zero passes 44.
SelectByNameAction::SelectByNameAction(BuildingModeler* modeler, const TMCString& name, uint8 select)
    : SelectionSetAction(modeler, select ? 43 : 44, 0), fName(name), fSelect(select) {}

void SelectByNameAction::Perform() { fBuilding->SelectByName(fName, fSelect, kAllLevels); }

// The direction comes from the flag argument, reduced to 1 or 0.
MCResult MakeSelectByNameCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return SelectByNameAction::Create(out, modeler, args.name, args.flag ? 1 : 0);
}
