#pragma once
// One click of a wall tool on the open wall chain: it starts the chain, fixes a corner and
// stretches the next rubber wall, or ends the chain on existing geometry and makes the
// rooms that the new walls close.

#include "building/actions/MWallChain.h"
#include "building/elements/PLevel.h"
#include "building/modeler/SnapPointPos.h"

class BuildingPrim;

struct WallClick {
  PickedUnderMouse fPicked;
  MouseRay fRay;
  int32 fLevel = 0;
  EWallType fWallType = kPlainWall;
  uint8 fDirectionSnap = 0;
  uint8 fFreeMove = 0;
};

// Applies the click to the building and the chain; false when it found nowhere to place
// a point (nothing changed).
bool BuildWallClick(BuildingPrim* building, WallChain& chain, const WallClick& click);

// Ends the chain on existing geometry that `wall`, the rubber wall, reached, and makes
// the rooms the closed paths beside it give (without a ceiling for a crenellated tool).
void CloseWall(BuildingPrim* building, WallChain& chain, Wall* wall, int32 level, EWallType type);
