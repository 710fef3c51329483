#pragma once
// The dimension labels of the plan view: one per visible wall, at the middle of its
// chord, valued in the display unit.

#include "host/TMCArray.h"
#include "host/TVector.h"

// The host's length units, the building measuring in inches; only those with a factor
// other than 1 are named.
enum EUnits : int32 {
  kUnitsPicas = 2,
  kUnitsFeet = 4,
  kUnitsMiles = 5,
  kUnitsMillimetres = 6,
  kUnitsCentimetres = 7,
  kUnitsMetres = 8,
  kUnitsLinks = 10,
  kUnitsFathoms = 11,
};

struct Dimension {
  TVector2 fPosition;  // the middle of the chord
  uint8 fHorizontal;   // 1: the chord runs more along x than along y
  float fValue;        // the chord's length in the display unit
};

using Quotation = TMCClassArray<Dimension>;

// What one building unit measures in `units` (single precision; 1 for any unit not
// listed).
float UnitFactor(int32 units);
