/*
 * Moves the selected plan elements by copying them into a local payload, deleting the originals
 * and pasting the copies at the level offset the payload carries. The host clipboard takes no part
 * in it.
 */
#include "building/actions/CutAndPasteAction.h"

#include "building/actions/ClipboardData.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/ExceptionLog.h"

MCResult CutAndPasteAction::Create(IShAction** out, BuildingModeler* modeler, int32 offset) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new CutAndPasteAction(modeler, offset);
  return MC_S_OK;
}

CutAndPasteAction::CutAndPasteAction(BuildingModeler* modeler, int32 offset)
    : ClipboardEditAction(modeler), fOffset(offset) {}

MCResult CutAndPasteAction::Do() {
  fChanged = 0;
  if (!fBuilding) return MC_S_FALSE;
  try {
    fRecorder.SaveBuilding(fBuilding);
    ClipboardData data(fOffset);
    // Objects and profile points would be deleted and find no host to go back into.
    if (!Copy(data, fBuilding) || data.fLevels.IsEmpty()) return MC_S_FALSE;
    // Set before the deletion, so that a failure part way through still leaves an undo step back
    // to the snapshot.
    fChanged = 1;
    fBuilding->DeleteSelection(kAllLevels);
    fBuilding->SetSelection(0);
    Paste(data, fBuilding);
  } catch (...) {
    HandleCurrentException("CutAndPasteAction::Do");
  }
  return ModelerAction::Do();
}

MCResult MakeCutAndPasteCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  // The fixed commands give 0, 1 and -1; another command number takes its offset from the kind
  // argument.
  const int32 offset = args.command == 2136 ? 0 : args.command == 2137 ? 1 : args.command == 2138 ? -1 : args.kind;
  return CutAndPasteAction::Create(out, modeler, offset);
}
