#pragma once
// The selection change of one click with the selection tools, on the building alone.

#include "host/MCTypes.h"

class BuildingPrim;
class CommonBase;

// `element` was picked as `kind` (EPickedType), or null for a click on nothing.
// - nothing picked: everything is deselected, unless `extend`;
// - `whole` (a double click) on a room selects it with its objects, path points and
//   walls; on a wall, the whole network connected to it; on a roof, its level with
//   everything visible in it;
// - `extend` toggles the element; otherwise an unselected element becomes the only
//   selection and a selected one leaves the selection as it is.
// Answers whether the selection changed, in which case the extended selection has been
// rebuilt, the summary marked stale and the host's menus invalidated.
bool ApplyClickSelection(BuildingPrim* building, int32 kind, CommonBase* element, bool extend, bool whole);
