#pragma once
// The filter shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/GrayScaleBasePMap.h"

struct PMapFilterShader {
  GrayScaleBasePMap fLevels;
  uint8 fPadding20[4] = {};  // the levels block takes 20 bytes with its own padding
  TMCCountedPtr<IShParameterComponent> fInput;  // the filtered sub-shader
};
static_assert(sizeof(PMapFilterShader) == 32);
static_assert(offsetof(PMapFilterShader, fInput) == 24);
