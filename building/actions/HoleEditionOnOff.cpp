/*
 * Flips the building's hole-edition flag and shows or hides the hole points to match the new
 * value.
 */
#include "building/actions/HoleEditionOnOff.h"

#include "building/modeler/MenuCommandFactory.h"

namespace {

constexpr int32 kShowHolePoints = 4;
constexpr int32 kHideHolePoints = 9;

}  // namespace

MCResult HoleEditionOnOff::Create(IShAction** out, BuildingModeler* modeler) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new HoleEditionOnOff(modeler);
  return MC_S_OK;
}

HoleEditionOnOff::HoleEditionOnOff(BuildingModeler* modeler) : SelectionSetAction(modeler, 54, 1) {}

void HoleEditionOnOff::Perform() {
  uint8& mode = fBuilding->GetData().fHoleEditionMode;
  mode = mode ? 0 : 1;
  fBuilding->ShowHide(mode ? kShowHolePoints : kHideHolePoints);
  fBuilding->InvalidateAll(kAllLevels);
}

// A second flip returns the mode to its earlier value, so undo and redo need no direction.
// ShowHide is not called here, since it would overwrite the point bits the swap has just put back.
void HoleEditionOnOff::AfterSwap() {
  uint8& mode = fBuilding->GetData().fHoleEditionMode;
  mode = mode ? 0 : 1;
  fBuilding->InvalidateAll(kAllLevels);
}

MCResult MakeHoleEditionOnOffCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs&) {
  return HoleEditionOnOff::Create(out, modeler);
}
