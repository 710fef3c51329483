/*
 * Applies a roof-profile preset as an undoable command: Do changes the roofs with the recorder at
 * hand, and Undo and Redo both exchange the recorded building with the live one through the same
 * swap.
 */
#include "building/actions/MRoofProfileAction.h"

#include "building/actions/MApplyRoofProfile.h"

MCResult RoofProfileAction::Create(IShAction** out, BuildingModeler* modeler, ERoofProfileID profile, uint8 top,
                                   uint8 inside) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new RoofProfileAction(modeler, profile, top, inside);
  return MC_S_OK;
}

RoofProfileAction::RoofProfileAction(BuildingModeler* modeler, ERoofProfileID profile, uint8 top, uint8 inside)
    : ModelerAction(modeler), fProfile(profile), fTop(top), fInside(inside) {
  fNotify = 1;
}

RoofProfileAction::~RoofProfileAction() = default;

MCResult RoofProfileAction::Do() {
  // A missing building or a failed change clears the flag, so Undo and Redo answer MC_E_NOTIMPL;
  // the base Do runs either way.
  fUndoable = fBuilding && ApplyRoofProfile(fBuilding, fRecorder, fProfile, fTop, fInside) ? 1 : 0;
  return ModelerAction::Do();
}

MCResult RoofProfileAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult RoofProfileAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}
