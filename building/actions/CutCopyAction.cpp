/*
 * Copies the selection into a payload, hands that to the host clipboard and, for a cut, deletes
 * the selection. fChanged is set between the handover and the deletion and decides how a failure
 * ends: before that point Do returns an error code, after it the command completes and can be
 * undone.
 */
#include "building/actions/CutCopyAction.h"

#include "building/actions/BuildingClipping.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/ExceptionLog.h"
#include "host/TMCException.h"
#include "host/sdk/HostServices.h"

namespace {

// The payload on the host clipboard; throws 0x80010005 when it cannot get there.
void PutOnClipboard(const ClipboardData& data) {
  TMCCountedPtr<BuildingClipping> clipping;
  // The tests stop at the first failure, so PutClipping runs only when the clipboard service is
  // present and a clipping was made.
  if (!gClipboardUtilities || BuildingClipping::Create(&clipping, data) != MC_S_OK || !clipping ||
      gClipboardUtilities->PutClipping(static_cast<IMFClipping*>(clipping.get())) != MC_S_OK)
    throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
}

}  // namespace

MCResult CutCopyAction::Create(IShAction** out, BuildingModeler* modeler, int32 command) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new CutCopyAction(modeler, command);
  return MC_S_OK;
}

CutCopyAction::CutCopyAction(BuildingModeler* modeler, int32 command) : ClipboardEditAction(modeler), fCommand(command) {}

MCResult CutCopyAction::Do() {
  fChanged = 0;
  if (!fBuilding) return MC_S_FALSE;
  try {
    fRecorder.SaveBuilding(fBuilding);
    ClipboardData data;
    if (!Copy(data, fBuilding)) return MC_S_FALSE;
    PutOnClipboard(data);
    fChanged = 1;
    if (fCommand == kCutCommand) fBuilding->DeleteSelection(kAllLevels);
  } catch (TMCException& failure) {
    HandleException(&failure, TMCString63("CutCopyAction::Do"));
    // A deletion that failed half way may already have changed the building, so the command is
    // finished as done and the snapshot can bring everything back.
    return fChanged ? ModelerAction::Do() : failure.GetCode();
  } catch (...) {
    HandleCurrentException("CutCopyAction::Do");
    if (!fChanged) return MC_E_FAIL;
  }
  return ModelerAction::Do();
}

MCResult MakeCopyCutCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return CutCopyAction::Create(out, modeler, args.command);
}
