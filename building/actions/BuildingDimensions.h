#pragma once
// The dimensions a value command sets on the selected elements of every visible level,
// by kind, and the names the undo menu shows for them.

#include "host/MCTypes.h"
#include "host/TMCArray.h"

class BuildingPrim;

enum EDimensionType : int32 {
  kFloorThicknessDimension = 0,
  kCeilingThicknessDimension = 1,
  kWallThicknessDimension = 2,
  kWallHeightDimension = 3,
  kWallArcOffsetDimension = 4,
  kWallArcSegmentCountDimension = 5,
  kCrenelHeightDimension = 6,
  kCrenelWidthDimension = 7,
  kCrenelSpacingDimension = 8,
  kCrenelOffsetDimension = 9,
  kCrenelShapeDimension = 10,
  kRoofMaxDimension = 11,
  kRoofMinDimension = 12,
};

// Entry of string list 157 naming a change of `kind` (34 for a kind without its own).
int32 DimensionNameEntry(int32 kind);
// The arc segments a value asks for: held inside the range a wall's arc takes, then
// truncated towards zero. The value must be finite.
int32 ArcSegmentsOf(float value);
// Sets the real-valued dimension `kind` (all but the crenel shape) of the selection,
// appending each changed element's previous value to `old`; another kind changes nothing.
void SetSelectionDimension(BuildingPrim* building, int32 kind, float value, TMCArray<float>& old);
// Whether `shape` is one of the crenel shapes "Opt0" to "Opt4".
bool IsCrenelShape(uint32 shape);
