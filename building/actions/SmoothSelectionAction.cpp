/*
 * Smooths or sharpens the selected outline points, with a smoothing record of its own beside the
 * base class's selection record.
 */
#include "building/actions/SmoothSelectionAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult SmoothSelectionAction::Create(IShAction** out, BuildingModeler* modeler, uint8 on) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new SmoothSelectionAction(modeler, on);
  return MC_S_OK;
}

void SmoothSelectionAction::Perform() {
  // Must come before the change, since undo can only give back the bits saved here.
  fSmoothing.SaveSmoothing(fBuilding);
  fBuilding->Smooth(fOn, kAllLevels);
}

MCResult MakeSmoothSelectionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return SmoothSelectionAction::Create(out, modeler, args.flag ? 1 : 0);
}
