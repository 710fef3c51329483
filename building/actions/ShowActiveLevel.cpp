/*
 * Switches between one level and all levels, using a single field as both the view to show and the
 * view to return to. If level 2 is shown and the command asks for level 0, Do shows 0 and keeps 2;
 * undo shows 2 and keeps 0.
 */
#include "building/actions/ShowActiveLevel.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult ShowActiveLevel::Create(IShAction** out, BuildingModeler* modeler, int32 level) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new ShowActiveLevel(modeler, level);
  return MC_S_OK;
}

ShowActiveLevel::ShowActiveLevel(BuildingModeler* modeler, int32 level)
    : SelectionSetAction(modeler, 36, 1), fView(level) {}

void ShowActiveLevel::Perform() {
  // Must be read before the switch below, which overwrites it.
  const int32 shown = fBuilding->GetShowAllLevels() ? kAllLevels : fBuilding->GetActiveLevel();
  if (fView == kAllLevels) {
    fBuilding->ShowAll(1);
  } else {
    fBuilding->ShowAll(0);
    fBuilding->ActiveLevel(fView);
  }
  fView = shown;
}

void ShowActiveLevel::AfterSwap() {
  const int32 shown = fBuilding->GetShowAllLevels() ? kAllLevels : fBuilding->GetActiveLevel();
  if (fView == kAllLevels)
    fBuilding->RestoreShownLevels(1, fBuilding->GetActiveLevel());
  else
    fBuilding->RestoreShownLevels(0, fView);
  fView = shown;
}

MCResult MakeShowActiveLevelCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return ShowActiveLevel::Create(out, modeler, args.index);
}
