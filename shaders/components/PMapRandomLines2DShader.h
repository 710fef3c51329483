#pragma once
// The random-lines 2D shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "shaders/components/GrayScaleBasePMap.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapRandomLines2DShader {
  GrayScaleBasePMap fLevels;
  T2DTransformBase fPlacement;
  uint32 fDirection = MakeFourCC("Opt1");  // "Opt1" phase along u, "Opt2" along v, "Opt3" rays
  int32 fSeed = 3462234;                   // of the gradient tables
  float fIrregularity = 0.5f;              // how fast the spacing wanders from line to line
  float fDensity = 10;                     // lines per 100 pattern units, or rays per turn
  uint8 fSupersampling = 0;                // non-zero: values are the mean of four samples
  uint8 fPadding61[3] = {};
};
static_assert(sizeof(PMapRandomLines2DShader) == 64);
static_assert(offsetof(PMapRandomLines2DShader, fPlacement) == 20);
static_assert(offsetof(PMapRandomLines2DShader, fDirection) == 44);
static_assert(offsetof(PMapRandomLines2DShader, fSeed) == 48);
static_assert(offsetof(PMapRandomLines2DShader, fIrregularity) == 52);
static_assert(offsetof(PMapRandomLines2DShader, fDensity) == 56);
static_assert(offsetof(PMapRandomLines2DShader, fSupersampling) == 60);
