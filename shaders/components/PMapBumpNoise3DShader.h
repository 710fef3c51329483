#pragma once
// The bump-noise 3D shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "shaders/components/GrayScaleBasePMap.h"
#include "shaders/components/T3DTransformBase.h"

struct PMapBumpNoise3DShader {
  GrayScaleBasePMap fLevels;
  T3DTransformBase fPlacement;        // its space code chooses the global or the local point
  int32 fSeed = 379485;
  uint32 fType = MakeFourCC("Noi1");
  float fRoughness = 0.5f;
  float fDetail = 0;
  uint8 fSupersampling = 0;
  uint8 fPadding81[3] = {};
};
static_assert(sizeof(PMapBumpNoise3DShader) == 84);
static_assert(offsetof(PMapBumpNoise3DShader, fPlacement) == 20);
static_assert(offsetof(PMapBumpNoise3DShader, fSeed) == 64);
static_assert(offsetof(PMapBumpNoise3DShader, fType) == 68);
static_assert(offsetof(PMapBumpNoise3DShader, fDetail) == 76);
static_assert(offsetof(PMapBumpNoise3DShader, fSupersampling) == 80);
