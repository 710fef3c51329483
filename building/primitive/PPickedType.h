#pragma once
// What a pick in a modeler pane asks for (the what-mask) and what it found.

#include "host/MCTypes.h"

enum EPickMask : int32 {
  kPickWallSurfaces = 0x1,
  kPickRoomSurfaces = 0x2,
  kPickWallEdges = 0x4,
  kPickHandlesAndPoints = 0x8,
  kPickLevels = 0x10,
  kPickRoofs = 0x20,
  kPickProfilePoints = 0x40,
};

enum EPickedType : int32 {
  kPickedNothing = 0,
  kPickedWall = 2,
  kPickedWallObject = 3,
  kPickedRoom = 4,
  kPickedRoomObject = 6,
  kPickedRoof = 7,
  kPickedPlanPoint = 9,
  kPickedRoofPoint = 10,
  kPickedProfilePoint = 11,
  kPickedWallHolePoint = 12,
  kPickedRoomHolePoint = 13,
  kPickedWallHandle = 14,
  kPickedLevelUpperHalf = 15,
  kPickedLevelLowerHalf = 16,
};

// The shared score every search of one pick starts from (the float 0x60AD78EC).
inline constexpr float kPickNoScore = 1e20f;
