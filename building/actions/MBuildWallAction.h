#pragma once
// One click of a wall tool (command 1007): it starts, extends, closes or takes back the
// modeler's open wall chain. The whole building is its undo state.

#include "building/actions/MBuildWallClick.h"
#include "building/actions/MBuildingAction.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/modeler/MPicking.h"

class BuildWallAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& point,
                         EWallType type);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  // Not undoable only when the snapshot could not be taken.
  uint8 CanUndo() override { return fRecorder.HasSnapshot() ? 1 : 0; }
  MCResult GetName(TMCString& name) override { return NameFromList(name, 7); }

  int32 GetLevel() const { return fLevel; }

 private:
  BuildWallAction(BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& point, EWallType type);
  ~BuildWallAction() override;

  // The level of the chain: the chain's own, else the clicked element's, else the active
  // level (0 when all are shown).
  void SetInLevel();
  MCResult Swap(bool undo);

  BuildingRecorder fRecorder;
  TMCCountedPtr<BuildingPanePart> fPane;
  Picking fPicking;
  TMCPoint fPoint;
  int32 fLevel = 0;
  EWallType fWallType;
};
