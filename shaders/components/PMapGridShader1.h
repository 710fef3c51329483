#pragma once
// The grid shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapGridShader1 {
  T2DTransformBase fPlacement;
  uint32 fLayout = MakeFourCC("Opt1");  // "Opt1" to "Opt9", "Op10" to "Op20"
  int32 fCount = 10;
  float fShape = 0.5f;
  float fJointWidth = 0.2f;
  float fJointRatio = 0.0f;
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");
  uint32 fSlope2 = MakeFourCC("Opt3");
  uint8 fProduct = 1;
  uint8 fPadding57[7] = {};
  TMCCountedPtr<IShParameterComponent> fTile;    // where the relief is 0
  TMCCountedPtr<IShParameterComponent> fMortar;  // at full relief
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapGridShader1) == 88);
static_assert(offsetof(PMapGridShader1, fJointWidth) == 36);
static_assert(offsetof(PMapGridShader1, fDepth) == 44);
static_assert(offsetof(PMapGridShader1, fSlope2) == 52);
static_assert(offsetof(PMapGridShader1, fProduct) == 56);
static_assert(offsetof(PMapGridShader1, fTile) == 64);
static_assert(offsetof(PMapGridShader1, fMortar) == 72);
static_assert(offsetof(PMapGridShader1, fTint) == 80);
