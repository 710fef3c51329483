#pragma once
// The cell tiling shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapTilingShader4 {
  T2DTransformBase fPlacement;
  uint32 fLayout = MakeFourCC("Opt1");  // "Opt1" to "Opt5": the cells' distance metric
  int32 fSeed = 12345;                  // of the cell points
  int32 fCount = 10;
  float fStretch = 0;                   // its sign chooses the stretched axis
  uint8 fFirstTexture = 1;              // tile texture keeps its proportions
  uint8 fOffset = 1;                    // tile texture shifted per cell
  uint8 fPadding42[2] = {};
  float fJointWidth = 0.05f;
  float fJointRatio = 0.5f;
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");
  uint32 fSlope2 = MakeFourCC("Opt1");
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapTilingShader4) == 88);
static_assert(offsetof(PMapTilingShader4, fSeed) == 28);
static_assert(offsetof(PMapTilingShader4, fStretch) == 36);
static_assert(offsetof(PMapTilingShader4, fFirstTexture) == 40);
static_assert(offsetof(PMapTilingShader4, fJointWidth) == 44);
static_assert(offsetof(PMapTilingShader4, fSlope2) == 60);
static_assert(offsetof(PMapTilingShader4, fTile) == 64);
static_assert(offsetof(PMapTilingShader4, fTint) == 80);
