#pragma once
// Deletes a user shading domain (9420): the elements that used it take their default
// domains and the later domains move down by one. The whole building is the undo state. A
// built-in domain (below 8), one that does not exist, or a deletion that fails (logged)
// leaves the building as it was and no undo step.

#include "building/actions/RecordedBuildingCommand.h"

class DelShadingDomainAction final : public RecordedBuildingCommand {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 domain);

  MCResult Do() override;

 private:
  DelShadingDomainAction(BuildingModeler* modeler, int32 domain) : RecordedBuildingCommand(modeler), fDomain(domain) {}
  ~DelShadingDomainAction() override = default;
  void AfterSwap() override;

  int32 fDomain;
};
