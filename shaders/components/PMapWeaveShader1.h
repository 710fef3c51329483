#pragma once
// The weave shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapWeaveShader1 {
  T2DTransformBase fPlacement;
  uint32 fPattern = MakeFourCC("Opt1");   // "Opt1" to "Opt8"
  uint32 fDiagonal = MakeFourCC("SSha");  // twill direction ("Opt5" to "Opt8")
  int32 fCountU = 10;                     // columns along U
  int32 fCountV = 10;                     // rows along V
  float fGapU = 0.5f;                     // share of a column cell left empty
  float fGapV = 0.5f;
  float fProfile = 0;                     // 0 rounded thread, 1 flat thread
  float fRelief = 0.5f;
  TMCCountedPtr<IShParameterComponent> fThread;
  TMCCountedPtr<IShParameterComponent> fGap;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapWeaveShader1) == 80);
static_assert(offsetof(PMapWeaveShader1, fDiagonal) == 28);
static_assert(offsetof(PMapWeaveShader1, fRelief) == 52);
static_assert(offsetof(PMapWeaveShader1, fThread) == 56);
static_assert(offsetof(PMapWeaveShader1, fTint) == 72);
