#pragma once
// Inverts the selection of every level, hidden ones included (2064).

#include "building/actions/SelectionSetAction.h"

class InvertSelectionAction final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler);

 private:
  explicit InvertSelectionAction(BuildingModeler* modeler) : SelectionSetAction(modeler, 21, 0) {}
  ~InvertSelectionAction() override = default;
  void Perform() override;
};
