/*
 * Gives the selected elements a name as an undoable command, leaving both the renaming and the
 * record of old names to the recorder.
 */
#include "building/actions/SelectionNameAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult SelectionNameAction::Create(IShAction** out, BuildingModeler* modeler, const TMCString& name) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SelectionNameAction(modeler, name);
  return MC_S_OK;
}

SelectionNameAction::SelectionNameAction(BuildingModeler* modeler, const TMCString& name)
    : ModelerAction(modeler), fName(name) {}

MCResult SelectionNameAction::Do() {
  if (fBuilding) fRecord.Rename(fBuilding, fName);
  return ModelerAction::Do();
}

MCResult SelectionNameAction::Undo() {
  // Restoring leaves the record in place; it is replaced only when the name is applied again.
  if (fBuilding) fRecord.Restore(fBuilding);
  return ModelerAction::Undo();
}

MCResult SelectionNameAction::Redo() {
  // Renames through the recorder again, which drops the old record and builds a new one from the
  // building as it is now.
  if (fBuilding) fRecord.Rename(fBuilding, fName);
  return ModelerAction::Redo();
}

MCResult MakeSetSelectionNameCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return SelectionNameAction::Create(out, modeler, args.name);
}
