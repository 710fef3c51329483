#pragma once
// The tiling shader's parameter record, read and written in place by the host through
// the buffer address and size the shader hands out.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapTilingShader1 {
  T2DTransformBase fPlacement;
  uint32 fLayout = MakeFourCC("Opt1");  // "Opt1" to "Opt9", "Op10" to "Op20"
  int32 fCount = 10;                    // tiles per 100 pattern units
  float fShape = 0.5f;                  // the layouts' secondary proportion
  uint8 fRotate = 1;                    // tile texture turns with slanted pieces
  uint8 fOffset = 1;                    // tile texture shifted per tile
  uint8 fPadding38[2] = {};
  float fJointWidth = 0.05f;
  float fJointRatio = 0.5f;             // where the joint's slope starts, as a fraction of its width
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");  // "Opt1" slope 0, "Opt2" slope 1, "Opt3" slope 2
  uint32 fSlope2 = MakeFourCC("Opt1");
  uint8 fProduct = 1;                   // joint terms multiplied (1) or their minimum taken (0)
  uint8 fPadding61[3] = {};
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapTilingShader1) == 88);
static_assert(offsetof(PMapTilingShader1, fLayout) == 24);
static_assert(offsetof(PMapTilingShader1, fCount) == 28);
static_assert(offsetof(PMapTilingShader1, fShape) == 32);
static_assert(offsetof(PMapTilingShader1, fRotate) == 36);
static_assert(offsetof(PMapTilingShader1, fOffset) == 37);
static_assert(offsetof(PMapTilingShader1, fJointWidth) == 40);
static_assert(offsetof(PMapTilingShader1, fJointRatio) == 44);
static_assert(offsetof(PMapTilingShader1, fDepth) == 48);
static_assert(offsetof(PMapTilingShader1, fSlope1) == 52);
static_assert(offsetof(PMapTilingShader1, fSlope2) == 56);
static_assert(offsetof(PMapTilingShader1, fProduct) == 60);
static_assert(offsetof(PMapTilingShader1, fTile) == 64);
static_assert(offsetof(PMapTilingShader1, fMortar) == 72);
static_assert(offsetof(PMapTilingShader1, fTint) == 80);
