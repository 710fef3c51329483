// The structural handlers: deleting the selection or a level, splitting, merging and
// replacing walls.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuCommandPost.h"
#include "building/modeler/ModelerIds.h"

namespace {

// Shared by both deletions; the host sees one id for a deleted selection and a deleted level.
constexpr int32 kDeleteCommandId = 4330;

}  // namespace

namespace MenuAction {

bool DeleteSelection(BuildingModeler* modeler) {
  // Also refuses a null modeler, for which the test answers false.
  if (!IsAnythingSelected(modeler)) return false;
  return PostMenuCommand(modeler, MenuCommand::DeleteSelection, MenuCommandArgs(), kDeleteCommandId);
}

bool DeleteLevel(BuildingModeler* modeler, int32 level) {
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building) return false;
  const int32 count = static_cast<int32>(building->GetLevelCount());
  // The count is made signed so that a negative level compares properly. The last remaining level
  // cannot be deleted: with 3 levels, 0 to 2 pass; with 1, even 0 is refused.
  if (level < 0 || level >= count || count == 1) return false;
  MenuCommandArgs args;
  args.index = level;
  return PostMenuCommand(modeler, MenuCommand::DeleteLevel, args, kDeleteCommandId);
}

bool Split(BuildingModeler* modeler) {
  // No selection test here, so false comes only from the post.
  return PostMenuCommand(modeler, MenuCommand::Split, MenuCommandArgs(), kSplitCommand);
}

bool Merge(BuildingModeler* modeler, bool merge) {
  MenuCommandArgs args;
  args.flag = merge;
  // A check alone is kept under the merge's id too.
  return PostMenuCommand(modeler, MenuCommand::Merge, args, kMergeCommand);
}

bool ReplaceWall(BuildingModeler* modeler, int32 command) {
  MenuCommandArgs args;
  // The id goes to the maker as well as to the host.
  args.command = command;
  return PostMenuCommand(modeler, MenuCommand::ReplaceWall, args, command);
}

}  // namespace MenuAction
