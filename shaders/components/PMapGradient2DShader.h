#pragma once
// The 2D gradient shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "shaders/components/GrayScaleBasePMap.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapGradient2DShader {
  GrayScaleBasePMap fLevels;
  T2DTransformBase fPlacement;
  uint32 fGradientType = MakeFourCC("Opt1");  // "Opt1" to "Opt9", "Op10" to "Op14"
  float fRepeat = 1;                          // 0: one gradient over the clamped unit square
  uint8 fSmooth = 0;                          // 1: through the smoothstep
  uint8 fAntialias = 0;                       // 1: the mean of four supersamples
  uint8 fPadding54[2] = {};
};
static_assert(sizeof(PMapGradient2DShader) == 56);
static_assert(offsetof(PMapGradient2DShader, fPlacement) == 20);
static_assert(offsetof(PMapGradient2DShader, fGradientType) == 44);
static_assert(offsetof(PMapGradient2DShader, fRepeat) == 48);
static_assert(offsetof(PMapGradient2DShader, fSmooth) == 52);
static_assert(offsetof(PMapGradient2DShader, fAntialias) == 53);
