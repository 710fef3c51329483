/*
 * Selects or deselects by shading domain on all levels, with one action class serving both
 * directions through a stored flag.
 */
#include "building/actions/SelectByDomainAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult SelectByDomainAction::Create(IShAction** out, BuildingModeler* modeler, int32 domain, uint8 select) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SelectByDomainAction(modeler, domain, select);
  return MC_S_OK;
}

// The flag also picks the number given to the base class: 45 for selecting, 46 for deselecting.
SelectByDomainAction::SelectByDomainAction(BuildingModeler* modeler, int32 domain, uint8 select)
    : SelectionSetAction(modeler, select ? 45 : 46, 0), fDomain(domain), fSelect(select) {}

void SelectByDomainAction::Perform() { fBuilding->SelectByDomain(fDomain, fSelect, kAllLevels); }

// The domain comes from the index argument.
MCResult MakeSelectByDomainCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return SelectByDomainAction::Create(out, modeler, args.index, args.flag ? 1 : 0);
}
