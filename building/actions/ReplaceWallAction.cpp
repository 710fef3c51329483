/*
 * Runs one of two visitors over the building's selection on all levels, chosen by the command id
 * that the menu factory function passes on and the constructor keeps until Change runs.
 */
#include "building/actions/ReplaceWallAction.h"

#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/PReplaceWallVisitor.h"

namespace {

constexpr int32 kPlainWallsCommand = 2144;
constexpr int32 kCrenelWallsCommand = 2145;

}  // namespace

MCResult ReplaceWallAction::Create(IShAction** out, BuildingModeler* modeler, int32 command) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new ReplaceWallAction(modeler, command);
  return MC_S_OK;
}

void ReplaceWallAction::Change() {
  if (fCommand == kPlainWallsCommand) {
    ReplaceBySimpleWallVisitor visitor;
    visitor.TraverseSelection(fBuilding, kAllLevels);
  } else if (fCommand == kCrenelWallsCommand) {
    ReplaceByWallWithCrenelVisitor visitor;
    visitor.TraverseSelection(fBuilding, kAllLevels);
  }
  // Follows the traversal so that the extended selection is built from the walls as the visitor
  // left them; it runs for an unknown command id too.
  fBuilding->BuildExtendedSelection();
}

MCResult MakeReplaceWallCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return ReplaceWallAction::Create(out, modeler, args.command);
}
