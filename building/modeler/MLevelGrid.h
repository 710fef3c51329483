#pragma once
// The level grid: the outline of the building's plan box drawn at one height while a
// level tool hovers a level.

#include "host/FacetMesh.h"
#include "host/TMCColor.h"

class BuildingPrim;

// Half the side of the square drawn around the origin for a building without elements.
inline constexpr float kEmptyLevelGridHalf = 5;

// Empties `mesh`, then the four corners of the building's x-y box at `height` and the four
// sides between them, each in `color`.
void FillLevelGridMesh(TSegmentMesh& mesh, BuildingPrim* building, float height, const TMCColorRGBA8& color);
