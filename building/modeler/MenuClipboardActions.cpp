// The clipboard handlers: cut, copy, paste, duplicate and cut-and-paste between levels.

#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuCommandPost.h"
#include "building/modeler/ModelerIds.h"

namespace MenuAction {

bool CopyCut(BuildingModeler* modeler, int32 command) {
  // An empty selection is refused before anything is made. Copy and cut share one command kind and
  // are told apart by the id in `args`.
  if (!IsAnythingSelected(modeler)) return false;
  MenuCommandArgs args;
  args.command = command;
  return PostMenuCommand(modeler, MenuCommand::CopyCut, args, command);
}

bool Paste(BuildingModeler* modeler) {
  // Needs no selection, so it posts with default arguments.
  return PostMenuCommand(modeler, MenuCommand::Paste, MenuCommandArgs(), kPasteCommand);
}

bool Duplicate(BuildingModeler* modeler, int32 command) {
  MenuCommandArgs args;
  args.command = command;
  args.flag = command == kDuplicateMirroredCommand;
  // `kind` is the direction: 1 above, -1 below, 0 otherwise. The mirrored command has direction 0
  // and sets `flag` instead.
  args.kind = command == kDuplicateAboveCommand ? 1 : command == kDuplicateBelowCommand ? -1 : 0;
  return PostMenuCommand(modeler, MenuCommand::Duplicate, args, command);
}

bool CutAndPaste(BuildingModeler* modeler, int32 command) {
  MenuCommandArgs args;
  args.command = command;
  // Uses the same direction values as Duplicate, but leaves `flag` at its default.
  args.kind = command == kCutPasteAboveCommand ? 1 : command == kCutPasteBelowCommand ? -1 : 0;
  return PostMenuCommand(modeler, MenuCommand::CutAndPaste, args, command);
}

}  // namespace MenuAction
