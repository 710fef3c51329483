#pragma once
// The command of one click with the selection tools: select the element under the click
// (deselecting the rest), toggle it with the extend key, select a connected whole on a
// double click, or deselect everything on a click on nothing. Undone by swapping its
// selection record.

#include "building/actions/MBuildingAction.h"
#include "building/actions/MSelectionRecorder.h"
#include "building/modeler/MPicking.h"
#include "host/TMCPlatformEvent.h"

class SelectionAction final : public ModelerAction {
 public:
  // Releases what `out` held and stores the new command; throws 0x80010002 when it
  // cannot be made. The click point is not used.
  static void Create(IShAction** out, BuildingModeler* modeler, const Picking& picking,
                     const TMCPlatformEvent& event, const TMCPoint& point);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  // False when the click changed nothing (an already selected element without the
  // extend key): the host keeps no undo step.
  uint8 CanUndo() override { return fChanged; }
  MCResult GetName(TMCString& name) override;

 private:
  SelectionAction(BuildingModeler* modeler, const Picking& picking, const TMCPlatformEvent& event);
  ~SelectionAction() override = default;
  SelectionRecorder fRecorder;
  Picking fPicking;
  uint8 fExtend = 0;
  uint8 fWhole = 0;
  uint8 fChanged = 1;
};
