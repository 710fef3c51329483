/*
 * Maps a menu command to a roof shape, builds that roof and leaves it the only selected element.
 */
#include "building/actions/MRoofForCommand.h"

#include "building/elements/PRoof.h"
#include "building/primitive/PBuildingPrim.h"

ERoofType RoofTypeForCommand(int32 command) {
  // Command 2039 gives type 1 and 2046 gives 8; 2038 falls through to the hip roof.
  if (command >= 2039 && command <= 2046) return static_cast<ERoofType>(command - 2038);
  if (command == 2077) return kRimRoof;
  return kHipRoof;
}

Roof* BuildRoofForCommand(BuildingPrim* building, int32 command) {
  Roof* roof = building->BuildRoof(RoofTypeForCommand(command));
  if (!roof) return nullptr;
  building->SetSelection(0);
  roof->SetSelection(1);
  building->BuildExtendedSelection();
  building->InvalidateExtendedSelection(kAllLevels);
  return roof;
}
