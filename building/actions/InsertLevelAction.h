#pragma once
// Inserting a level above or below the picked level: empty, a copy of it, or walled
// around its footprint. The whole building is the undo state.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/modeler/MPicking.h"

// What the new level holds.
enum EInsertedLevelContent : int32 {
  kLevelWalledAround = -3,
  kLevelCopied = -2,
  kLevelEmpty = -1,
};

class InsertLevelAction final : public ModelerAction {
 public:
  // `picking` names the reference level, as kind 15 (insert above it) or 16 (below);
  // `content` is an EInsertedLevelContent, any other value an empty level.
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const Picking& picking, int32 content);

  // A picking that names no level of the building, or a level the building could not
  // make, changes nothing and keeps no undo step.
  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  uint8 CanUndo() override { return fChanged && fRecorder.HasSnapshot() ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 9); }

 private:
  InsertLevelAction(BuildingModeler* modeler, const Picking& picking, int32 content);
  ~InsertLevelAction() override;

  BuildingRecorder fRecorder;
  Picking fPicking;
  int32 fContent;
  uint8 fChanged = 0;
};
