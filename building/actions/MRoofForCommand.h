#pragma once
// The roof commands of the menu (2038 to 2046 and 2077): a roof of the command's shape
// over the selected rooms, or over the top level's rooms, made the only selection.

#include "building/elements/PRoofZone.h"
#include "host/MCTypes.h"

class BuildingPrim;
class Roof;

// The shape a roof command builds; 0 (hip) for any command without a shape of its own.
ERoofType RoofTypeForCommand(int32 command);

// Builds the command's roof and selects it alone; null, with the selection unchanged, when
// no roof could be made.
Roof* BuildRoofForCommand(BuildingPrim* building, int32 command);
