#pragma once
// Base of the small commands that change what is selected, shown or hidden: the selected
// and hidden bits of the whole building are recorded before the change, and undo and redo
// are one swap of that record (followed by the command's own exchange, when it keeps one).

#include "building/actions/MBuildingAction.h"
#include "building/actions/MSelectionRecorder.h"

class SelectionSetAction : public ModelerAction {
 public:
  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, fNameEntry); }

 protected:
  SelectionSetAction(BuildingModeler* modeler, int32 nameEntry, uint8 notify);
  // The change itself, on a building that has just been recorded.
  virtual void Perform() = 0;
  // Runs after each swap of the record: the state the command keeps besides the bits.
  virtual void AfterSwap() {}

  SelectionRecorder fRecorder;

 private:
  // Swaps the selection record, and with it the selected-point mark of every roof, which
  // the building keeps (also on hidden roofs, where no rebuild reaches it) and stores.
  void Swap();

  int32 fNameEntry;
  TMCClassArray<TMCArray<uint8>> fRoofMarks;
};
