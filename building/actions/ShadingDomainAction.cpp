/*
 * Creates a shading domain, assigns one to a part class of the selection, or does both in one
 * recorded change. Do first checks that the requested domain can be used, and only then records
 * and changes the building. The modeler's domain list is invalidated whenever a new domain was
 * asked for, and again after each swap if one was created.
 */
#include "building/actions/ShadingDomainAction.h"

#include "building/modeler/MenuCommandFactory.h"

bool HasShadingDomain(BuildingPrim* building, int32 domain) {
  // The domain is matched by its id, not by its position in the list.
  for (uint32 i = 0; i < building->GetUVSpaceCount(); ++i)
    if (building->GetShadingDomain(i).fId == domain) return true;
  return false;
}

MCResult ShadingDomainAction::Create(IShAction** out, BuildingModeler* modeler, int32 domain, int32 partClass,
                                     const TMCString& name) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new ShadingDomainAction(modeler, domain, partClass, name);
  return MC_S_OK;
}

ShadingDomainAction::ShadingDomainAction(BuildingModeler* modeler, int32 domain, int32 partClass,
                                         const TMCString& name)
    : RecordedBuildingCommand(modeler), fDomain(domain), fPartClass(partClass), fName(name) {}

MCResult ShadingDomainAction::Do() {
  fApplied = fBuilding && (fDomain == kNewShadingDomain || HasShadingDomain(fBuilding, fDomain)) ? 1 : 0;
  if (fApplied) {
    // Works on a local copy so that a failed change leaves the command's own domain untouched.
    int32 domain = fDomain;
    const bool create = domain == kNewShadingDomain;
    const bool changed = RecordAndChange("ShadingDomainAction::Do", [&] {
      if (create) domain = fBuilding->AddShadingDomain(fName);
      if (fPartClass >= 0) fBuilding->SetShadingDomain(domain, fPartClass);
    });
    if (changed) {
      // From here on the command names the real domain: if it started with -2 and the new domain
      // got id 7, GetDomain answers 7.
      fDomain = domain;
      fCreated = create ? 1 : 0;
    }
    if (create && fModeler) fModeler->InvalidateDomainList();
  }
  return ModelerAction::Do();
}

void ShadingDomainAction::AfterSwap() {
  if (fCreated && fModeler) fModeler->InvalidateDomainList();
}

MCResult MakeShadingDomainCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return ShadingDomainAction::Create(out, modeler, args.index, args.kind, args.name);
}
