/*
 * Removes one user shading domain under the base class's undo record, and marks the modeler's
 * domain list as stale both after the deletion and after a swap, since either can change which
 * domains exist.
 */
#include "building/actions/DelShadingDomainAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult DelShadingDomainAction::Create(IShAction** out, BuildingModeler* modeler, int32 domain) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new DelShadingDomainAction(modeler, domain);
  return MC_S_OK;
}

MCResult DelShadingDomainAction::Do() {
  // With 8 built-in domains and a count of 10, only 8 and 9 pass. The casts keep the comparison
  // signed, so -1 is refused.
  fApplied = fBuilding && fDomain >= static_cast<int32>(kDefaultShadingDomainCount) &&
                     fDomain < static_cast<int32>(fBuilding->GetUVSpaceCount())
                 ? 1
                 : 0;
  if (fApplied) {
    RecordAndChange("DelShadingDomainAction::Do", [this] { fBuilding->DelShadingDomain(fDomain, -2); });
    if (fModeler) fModeler->InvalidateDomainList();
  }
  return ModelerAction::Do();
}

void DelShadingDomainAction::AfterSwap() {
  if (fModeler) fModeler->InvalidateDomainList();
}

MCResult MakeDelShadingDomainCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return DelShadingDomainAction::Create(out, modeler, args.index);
}
