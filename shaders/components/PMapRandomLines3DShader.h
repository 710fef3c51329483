#pragma once
// The random-lines 3D shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "shaders/components/GrayScaleBasePMap.h"
#include "shaders/components/T3DTransformBase.h"

struct PMapRandomLines3DShader {
  GrayScaleBasePMap fLevels;
  T3DTransformBase fPlacement;             // its space code chooses the global or the local point
  uint32 fDirection = MakeFourCC("Opt1");  // "Opt1".."Opt3" lines along x, y, z; "Opt4".."Opt6" rays about z, x, y
  int32 fSeed = 3462234;
  float fIrregularity = 0.5f;
  float fDensity = 10;                     // a tenth of it lines per unit, or rays per turn
  uint8 fSupersampling = 0;
  uint8 fPadding81[3] = {};
};
static_assert(sizeof(PMapRandomLines3DShader) == 84);
static_assert(offsetof(PMapRandomLines3DShader, fPlacement) == 20);
static_assert(offsetof(PMapRandomLines3DShader, fDirection) == 64);
static_assert(offsetof(PMapRandomLines3DShader, fSeed) == 68);
static_assert(offsetof(PMapRandomLines3DShader, fIrregularity) == 72);
static_assert(offsetof(PMapRandomLines3DShader, fDensity) == 76);
static_assert(offsetof(PMapRandomLines3DShader, fSupersampling) == 80);
