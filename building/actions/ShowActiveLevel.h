#pragma once
// Shows one level alone or all levels (2067). The command keeps the view to show, -1 for
// all levels, and after each run the view it replaced, so every run (do, undo, redo)
// goes back to the view before it.

#include "building/actions/SelectionSetAction.h"

class ShowActiveLevel final : public SelectionSetAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 level);

 private:
  ShowActiveLevel(BuildingModeler* modeler, int32 level);
  ~ShowActiveLevel() override = default;
  void Perform() override;
  // The swap gave back the selection: the view alone is exchanged.
  void AfterSwap() override;

  int32 fView;
};
