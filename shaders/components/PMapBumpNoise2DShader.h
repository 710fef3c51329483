#pragma once
// The bump-noise 2D shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "shaders/components/GrayScaleBasePMap.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapBumpNoise2DShader {
  GrayScaleBasePMap fLevels;
  T2DTransformBase fPlacement;
  int32 fSeed = 379485;               // of the gradient tables and the cell points
  uint32 fType = MakeFourCC("Noi1");  // one of the forty pattern codes
  float fRoughness = 0.5f;            // half the gain from one octave to the next
  float fDetail = 0;                  // 0: one octave; else octave sums up to 2 x 2^detail
  uint8 fSupersampling = 0;           // non-zero: values are the mean of four samples
  uint8 fPadding61[3] = {};
};
static_assert(sizeof(PMapBumpNoise2DShader) == 64);
static_assert(offsetof(PMapBumpNoise2DShader, fPlacement) == 20);
static_assert(offsetof(PMapBumpNoise2DShader, fSeed) == 44);
static_assert(offsetof(PMapBumpNoise2DShader, fType) == 48);
static_assert(offsetof(PMapBumpNoise2DShader, fDetail) == 56);
static_assert(offsetof(PMapBumpNoise2DShader, fSupersampling) == 60);
