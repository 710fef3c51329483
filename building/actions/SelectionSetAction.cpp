/*
 * Runs a change of selection or visibility between two recordings, so that undo and redo can be
 * the same exchange. Do saves the selection and the roofs' marks, lets the derived class perform
 * its change and rebuilds the extended selection. Undo and Redo swap both records with the live
 * state, then call AfterSwap for whatever else the derived class keeps.
 */
#include "building/actions/SelectionSetAction.h"

#include <algorithm>
#include <utility>

namespace {

void SaveRoofMarks(BuildingPrim* building, TMCClassArray<TMCArray<uint8>>& marks) {
  marks.SetElemCount(building->GetLevelCount());
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    marks[i].SetElemCount(0);
    for (const Roof* roof : building->GetLevel(i)->GetPlan().GetRoofs())
      marks[i].AddElem(roof->HasFlag(kRoofPointSelectedFlag) ? 1 : 0);
  }
}

}  // namespace

SelectionSetAction::SelectionSetAction(BuildingModeler* modeler, int32 nameEntry, uint8 notify)
    : ModelerAction(modeler), fNameEntry(nameEntry) {
  fNotify = notify;
}

MCResult SelectionSetAction::Do() {
  if (fBuilding) {
    // Both records must be taken before Perform, which may alter the very bits they hold.
    fRecorder.SaveSelection(fBuilding);
    SaveRoofMarks(fBuilding, fRoofMarks);
    Perform();
    // The marks that follow the selection (extended selection, a roof's selected-point
    // mark) are rebuilt as each swap of the record rebuilds them, so that redo gives
    // back this very state.
    fBuilding->BuildExtendedSelection();
  }
  return ModelerAction::Do();
}

void SelectionSetAction::Swap() {
  TMCClassArray<TMCArray<uint8>> live;
  // The live marks are read before the selection swap and the recorded ones written after it,
  // because the swap rebuilds marks that follow the selection.
  SaveRoofMarks(fBuilding, live);
  fRecorder.SwapSelection(fBuilding);
  const uint32 levels = std::min(fRoofMarks.GetElemCount(), fBuilding->GetLevelCount());
  for (uint32 i = 0; i < levels; ++i) {
    const TMCCountedPtrArray<Roof>& roofs = fBuilding->GetLevel(i)->GetPlan().GetRoofs();
    for (uint32 k = 0; k < roofs.GetElemCount() && k < fRoofMarks[i].GetElemCount(); ++k) {
      if (fRoofMarks[i][k])
        roofs[k]->SetFlag(kRoofPointSelectedFlag);
      else
        roofs[k]->ClearFlag(kRoofPointSelectedFlag);
    }
  }
  // What was live becomes the record, so the next swap goes the other way.
  fRoofMarks = std::move(live);
}

MCResult SelectionSetAction::Undo() {
  if (fBuilding) {
    Swap();
    AfterSwap();
  }
  return ModelerAction::Undo();
}

MCResult SelectionSetAction::Redo() {
  if (fBuilding) {
    Swap();
    AfterSwap();
  }
  return ModelerAction::Redo();
}
