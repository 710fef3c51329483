#pragma once
// Selects (2131) or deselects (2132) every wall, room and roof of every level that uses a
// shading domain.

#include "building/actions/SelectionSetAction.h"

class SelectByDomainAction final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 domain, uint8 select);

 private:
  SelectByDomainAction(BuildingModeler* modeler, int32 domain, uint8 select);
  ~SelectByDomainAction() override = default;
  void Perform() override;

  int32 fDomain;
  uint8 fSelect;
};
