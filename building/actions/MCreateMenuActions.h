#pragma once
// The menu's creating commands: each checks its precondition, posts its command to the
// host's action manager under its command id and answers whether it posted one.

#include "building/elements/PRoof.h"
#include "host/MCTypes.h"

class BuildingModeler;

namespace MenuAction {

// Rooms from the selected walls (2037); refused, with entry 1 of string list 159 shown,
// when no wall is selected.
bool CreateRoom(BuildingModeler* modeler);
// A roof of the command's shape (2038 to 2046, 2077), posted under the command.
bool CreateRoof(BuildingModeler* modeler, int32 command);
// A roof profile preset for the selected roofs (2033).
bool SetRoofProfile(BuildingModeler* modeler, ERoofProfileID profile, uint8 top, uint8 inside);

}  // namespace MenuAction
