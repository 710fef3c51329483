/*
 * Gives one height to a list of levels and keeps the old heights for undo. Do first reduces the
 * list to usable indices, and from then on fLevels and fHeights run in parallel, entry by entry.
 * Redo goes through SetHeight again, which records the old heights anew.
 */
#include "building/actions/LevelHeightAction.h"

#include <cmath>

#include "building/modeler/MenuCommandFactory.h"

MCResult LevelHeightAction::Create(IShAction** out, BuildingModeler* modeler, const TMCArray<int32>& levels,
                                   float height) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new LevelHeightAction(modeler, levels, height);
  return MC_S_OK;
}

LevelHeightAction::LevelHeightAction(BuildingModeler* modeler, const TMCArray<int32>& levels, float height)
    : ModelerAction(modeler), fHeight(height), fLevels(levels) {
  fNotify = 1;
}

void LevelHeightAction::KeepListedLevels() {
  // A level listed twice would record the height of its first change as its old one,
  // and undo would keep that.
  TMCArray<int32> kept;
  const int32 count = static_cast<int32>(fBuilding->GetLevelCount());
  // With three levels, the list 1, 5, 1, 0 becomes 1, 0: index 5 does not exist and the second 1
  // is a duplicate.
  for (const int32 index : fLevels)
    if (index >= 0 && index < count && kept.FindElem(index) < 0) kept.AddElem(index);
  fLevels = kept;
}

void LevelHeightAction::SetHeight() {
  // Emptied first, or a redo would append behind the old entries and break the pairing with
  // fLevels.
  fHeights.SetElemCount(0);
  for (const int32 index : fLevels) {
    Level* level = fBuilding->GetLevel(static_cast<uint32>(index));
    // The height has to be read before the next line overwrites it.
    fHeights.AddElem(level->GetEffectiveHeight());
    level->SetLevelHeight(fHeight);
  }
  Invalidate();
}

void LevelHeightAction::Invalidate() {
  fBuilding->InvalidateBoundingBox();
  fBuilding->InvalidateExtendedSelection(kAllLevels);
}

MCResult LevelHeightAction::Do() {
  fApplied = fBuilding && std::isfinite(fHeight) ? 1 : 0;
  if (fApplied) {
    KeepListedLevels();
    SetHeight();
  }
  return ModelerAction::Do();
}

MCResult LevelHeightAction::Undo() {
  if (CanUndo()) {
    const int32 count = static_cast<int32>(fBuilding->GetLevelCount());
    // The index is tested against the present level count, so a level that no longer exists is
    // passed over.
    for (uint32 i = 0; i < fLevels.GetElemCount() && i < fHeights.GetElemCount(); ++i)
      if (fLevels[i] < count) fBuilding->GetLevel(static_cast<uint32>(fLevels[i]))->SetLevelHeight(fHeights[i]);
    Invalidate();
  }
  return ModelerAction::Undo();
}

MCResult LevelHeightAction::Redo() {
  if (CanUndo()) SetHeight();
  return ModelerAction::Redo();
}

MCResult MakeSetLevelHeightCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return LevelHeightAction::Create(out, modeler, args.indices, args.value);
}
