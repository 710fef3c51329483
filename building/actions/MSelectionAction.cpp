/*
 * Carries out one click of the selection tools as an undoable command: the constructor reduces the
 * mouse event to two flags, Do records the selection and then applies the click, and Undo and Redo
 * exchange the record with the live selection. Do finishes through the base class even when an
 * exception was caught.
 */
#include "building/actions/MSelectionAction.h"

#include "building/actions/MClickSelection.h"
#include "building/primitive/ExceptionLog.h"

namespace {

// Entry of string list 157 that names both selection tools.
constexpr int32 kSelectionNameEntry = 2;

}  // namespace

void SelectionAction::Create(IShAction** out, BuildingModeler* modeler, const Picking& picking,
                             const TMCPlatformEvent& event, const TMCPoint&) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SelectionAction(modeler, picking, event);
}

SelectionAction::SelectionAction(BuildingModeler* modeler, const Picking& picking, const TMCPlatformEvent& event)
    : ModelerAction(modeler),
      fPicking(picking),
      fExtend(event.fExtendSelection ? 1 : 0),
      fWhole(event.fClickCount == 2 ? 1 : 0) {}

MCResult SelectionAction::Do() {
  try {
    // Recorded before the click is applied, so that the record holds the state Undo restores.
    fRecorder.SaveSelection(fBuilding);
    // If this call throws, fChanged keeps its initial 1, so a half-made change can still be
    // undone.
    fChanged = ApplyClickSelection(fBuilding, fPicking.GetType(), fPicking.GetElement(), fExtend, fWhole) ? 1 : 0;
  } catch (TMCException&) {
    // A selection left half-changed is still a selection; the notification follows.
  } catch (...) {
    HandleCurrentException("SelectionAction::Do");
  }
  return ModelerAction::Do();
}

MCResult SelectionAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapSelection(fBuilding);
  return ModelerAction::Undo();
}

MCResult SelectionAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapSelection(fBuilding);
  return ModelerAction::Redo();
}

MCResult SelectionAction::GetName(TMCString& name) { return NameFromList(name, kSelectionNameEntry); }
