#pragma once
// The brick tiling shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapTilingShader3 {
  T2DTransformBase fPlacement;
  uint32 fLayout = MakeFourCC("Opt1");  // "Opt1" standing columns, "Opt2" basket, "Opt3" running bond
  int32 fCount = 10;                    // bricks along a side
  uint32 fWave = MakeFourCC("Opt2");    // "Opt1" straight joints, "Opt2", "Opt3"
  float fAmplitude = 0.05f;
  uint8 fFirstTexture = 1;              // tile texture left as is (1) or doubled across (0)
  uint8 fOffset = 1;                    // tile texture shifted per brick
  uint8 fPadding42[2] = {};
  float fJointWidth = 0.05f;
  float fJointRatio = 0.5f;
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");
  uint32 fSlope2 = MakeFourCC("Opt1");
  uint8 fProduct = 1;
  uint8 fPadding65[7] = {};
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapTilingShader3) == 96);
static_assert(offsetof(PMapTilingShader3, fAmplitude) == 36);
static_assert(offsetof(PMapTilingShader3, fFirstTexture) == 40);
static_assert(offsetof(PMapTilingShader3, fJointWidth) == 44);
static_assert(offsetof(PMapTilingShader3, fProduct) == 64);
static_assert(offsetof(PMapTilingShader3, fTile) == 72);
static_assert(offsetof(PMapTilingShader3, fTint) == 88);
