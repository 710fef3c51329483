/*
 * Pastes the building clipping from the host clipboard into the live building. Do takes a
 * whole-building snapshot first, gets the clipping from FindClipping and hands its data to Paste;
 * a failure on the way is logged and Restore swaps the snapshot back. With a building present,
 * control then ends in the common notification of ModelerAction::Do.
 */
#include "building/actions/PasteAction.h"

#include "building/actions/BuildingClipping.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/ExceptionLog.h"
#include "host/TMCException.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr const char* kContext = "PasteAction::Do";

// The building's clipping on the host clipboard, or null when it holds none; throws
// 0x80010005 for a "Buil" clipping that is not one of ours.
TMCCountedPtr<BuildingClipping> FindClipping() {
  TMCCountedPtr<BuildingClipping> ours;
  if (!gClipboardUtilities) return ours;
  TMCCountedPtr<IMFClipping> clipping;
  gClipboardUtilities->GetClipping(&clipping, kBuildingClipType);
  if (!clipping) return ours;
  if (clipping->QueryInterface(CLSID_BuildingClip, ours.AsSlot()) != MC_S_OK || !ours)
    throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  return ours;
}

}  // namespace

MCResult PasteAction::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new PasteAction(modeler);
  return MC_S_OK;
}

PasteAction::PasteAction(BuildingModeler* modeler) : ClipboardEditAction(modeler) {}

MCResult PasteAction::Do() {
  fChanged = 0;
  if (!fBuilding) return MC_S_OK;
  try {
    fRecorder.SaveBuilding(fBuilding);
    if (const TMCCountedPtr<BuildingClipping> clipping = FindClipping())
      Paste(*static_cast<const ClipboardData*>(clipping->GetData()), fBuilding);
    // Reached also when FindClipping gave null; a throw skips it, so fChanged keeps the 0 set at
    // the start.
    fChanged = 1;
  } catch (TMCException& failure) {
    HandleException(&failure, TMCString63(kContext));
    Restore();
  } catch (...) {
    HandleCurrentException(kContext);
    Restore();
  }
  // Also with nothing to paste: the panels reload.
  return ModelerAction::Do();
}

void PasteAction::Restore() {
  // SaveBuilding itself may have thrown before any snapshot existed; then there is nothing to
  // swap.
  if (!fRecorder.HasSnapshot()) return;
  // Restore runs inside the catch handlers of Do, so a throw from the swap has to end here;
  // otherwise it would leave Do and skip the notification.
  try {
    fRecorder.SwapBuilding(fModeler, fBuilding);
  } catch (...) {
    HandleCurrentException(kContext);
  }
}

MCResult MakePasteCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs&) {
  return PasteAction::Create(out, modeler);
}
