#pragma once
// Selects everything on every visible level (1110). It has no name for the undo menu.

#include "building/actions/SelectionSetAction.h"

class SelectAllAction final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler);
  MCResult GetName(TMCString&) override { return MC_E_NOTIMPL; }

 private:
  explicit SelectAllAction(BuildingModeler* modeler) : SelectionSetAction(modeler, 0, 0) {}
  ~SelectAllAction() override = default;
  void Perform() override;
};
