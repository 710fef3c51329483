#pragma once
// The 3D gradient shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "shaders/components/GrayScaleBasePMap.h"
#include "shaders/components/T3DTransformBase.h"

struct PMapGradient3DShader {
  GrayScaleBasePMap fLevels;
  T3DTransformBase fPlacement;
  uint32 fGradientType = MakeFourCC("Opt1");  // "Opt1" to "Opt9", "Op10" to "Op16"
  float fRepeat = 1;                          // 0: one gradient over the clamped unit cube
  uint8 fSmooth = 0;
  uint8 fAntialias = 0;
  uint8 fPadding74[2] = {};
};
static_assert(sizeof(PMapGradient3DShader) == 76);
static_assert(offsetof(PMapGradient3DShader, fPlacement) == 20);
static_assert(offsetof(PMapGradient3DShader, fGradientType) == 64);
static_assert(offsetof(PMapGradient3DShader, fRepeat) == 68);
static_assert(offsetof(PMapGradient3DShader, fSmooth) == 72);
static_assert(offsetof(PMapGradient3DShader, fAntialias) == 73);
