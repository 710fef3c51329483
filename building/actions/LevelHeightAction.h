#pragma once
// Sets the height of listed levels (2117). The command keeps each listed level that
// exists once, in list order, with the effective height it had, and undo sets those back
// (a level that followed the building's default follows it again).

#include "building/actions/MBuildingAction.h"

class LevelHeightAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const TMCArray<int32>& levels, float height);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  // A height that is no finite number changes nothing and leaves no undo step.
  uint8 CanUndo() override { return fApplied; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 14); }

  // The work of Do and Redo.
  void SetHeight();

 private:
  LevelHeightAction(BuildingModeler* modeler, const TMCArray<int32>& levels, float height);
  ~LevelHeightAction() override = default;
  void KeepListedLevels();
  void Invalidate();

  float fHeight;
  TMCArray<int32> fLevels;
  TMCArray<float> fHeights;
  uint8 fApplied = 1;
};
