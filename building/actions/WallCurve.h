#pragma once
// The arc of one wall, named by its place in the building: what WallCurveRecorder keeps.

#include "host/MCTypes.h"

struct WallCurve {
  int32 fWallIndex = 0;    // in its level's wall list
  int32 fLevelIndex = 0;   // in the building's level list
  float fArcOffset = 0;    // signed bulge from the chord
  int32 fSegmentCount = 0; // the arc's point count minus one
};
