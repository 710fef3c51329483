#pragma once
// Renames a level (2128). The command keeps a name and each run (do, undo, redo) gives it
// to the level and keeps the level's previous name instead.

#include "building/actions/MBuildingAction.h"

class LevelName final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 level, const TMCString& name);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 42); }

 private:
  LevelName(BuildingModeler* modeler, int32 level, const TMCString& name);
  ~LevelName() override = default;
  void Exchange();

  int32 fLevel;
  TMCDynamicString fName;
};
