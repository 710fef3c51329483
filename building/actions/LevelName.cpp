/*
 * Renames a level by exchanging its name with the one held in fName, so Do, Undo and Redo can
 * share one routine. With a level "A" and the command holding "B", the first run leaves "B" on the
 * level and "A" in the command, and the next reverses that.
 */
#include "building/actions/LevelName.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult LevelName::Create(IShAction** out, BuildingModeler* modeler, int32 level, const TMCString& name) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new LevelName(modeler, level, name);
  return MC_S_OK;
}

LevelName::LevelName(BuildingModeler* modeler, int32 level, const TMCString& name)
    : ModelerAction(modeler), fLevel(level), fName(name) {}

void LevelName::Exchange() {
  if (!fBuilding) return;
  if (fLevel >= 0 && fLevel < static_cast<int32>(fBuilding->GetLevelCount())) {
    Level* level = fBuilding->GetLevel(static_cast<uint32>(fLevel));
    // The old name is copied before the level gets the new one, since afterwards it could no
    // longer be read from the level.
    const TMCDynamicString previous(level->GetName());
    level->SetNameObject(fBuilding->GetData().GetNames().GetOrAdd(fName));
    fName = previous;
  }
  // Cleared even when the index names no level and no name changed.
  fBuilding->GetData().fStatusValid = 0;
}

MCResult LevelName::Do() {
  Exchange();
  return ModelerAction::Do();
}

MCResult LevelName::Undo() {
  Exchange();
  return ModelerAction::Undo();
}

MCResult LevelName::Redo() {
  Exchange();
  return ModelerAction::Redo();
}

MCResult MakeSetLevelNameCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return LevelName::Create(out, modeler, args.index, args.name);
}
