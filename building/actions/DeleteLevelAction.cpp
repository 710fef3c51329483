/*
 * Takes one level out and then repairs what depended on it: elevations first, then the levels
 * beside the gap, the active level and the extended selection. An index out of range ends Change
 * before anything is touched.
 */
#include "building/actions/DeleteLevelAction.h"

#include "building/elements/PLevel.h"
#include "building/modeler/MenuCommandFactory.h"

MCResult DeleteLevelAction::Create(IShAction** out, BuildingModeler* modeler, int32 level) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new DeleteLevelAction(modeler, level);
  return MC_S_OK;
}

void DeleteLevelAction::Change() {
  if (fLevel < 0 || fLevel >= static_cast<int32>(fBuilding->GetLevelCount())) return;
  // Taking the level out of the building's list moves the active and ground indices
  // above it down with their storeys.
  const TMCCountedPtr<Level> level(fBuilding->GetLevel(static_cast<uint32>(fLevel)));
  level->DeleteLevel();
  fBuilding->SetAllLevelDistanceToGround();
  // Counted after the removal. Deleting level 2 of 4 leaves 3, so levels 1 and 2 are marked;
  // deleting level 3 marks only level 2.
  const int32 count = static_cast<int32>(fBuilding->GetLevelCount());
  if (fLevel > 0) fBuilding->InvalidateAll(fLevel - 1);
  if (fLevel < count) fBuilding->InvalidateAll(fLevel);
  if (fBuilding->GetActiveLevel() >= count) fBuilding->ActiveLevel(count - 1);
  fBuilding->BuildExtendedSelection();
}

MCResult MakeDeleteLevelCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return DeleteLevelAction::Create(out, modeler, args.index);
}
