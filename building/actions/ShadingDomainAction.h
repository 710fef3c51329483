#pragma once
// Adds a shading domain and/or gives a domain to one part class of the selected elements
// (9000 to 9403): domain -2 makes a new domain of the command's name, part class -1
// assigns nothing. The whole building is the undo state. A domain that does not exist, or
// a change that fails (logged), leaves the building as it was and no undo step.

#include "building/actions/RecordedBuildingCommand.h"

inline constexpr int32 kNewShadingDomain = -2;

class ShadingDomainAction final : public RecordedBuildingCommand {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 domain, int32 partClass,
                         const TMCString& name);

  MCResult Do() override;
  int32 GetDomain() const { return fDomain; }

 private:
  ShadingDomainAction(BuildingModeler* modeler, int32 domain, int32 partClass, const TMCString& name);
  ~ShadingDomainAction() override = default;
  void AfterSwap() override;

  int32 fDomain;
  int32 fPartClass;
  TMCDynamicString fName;
  uint8 fCreated = 0;
};

// Whether some entry of the building's domain list has the id `domain`.
bool HasShadingDomain(BuildingPrim* building, int32 domain);
