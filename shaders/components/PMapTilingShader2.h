#pragma once
// The row tiling shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapTilingShader2 {
  T2DTransformBase fPlacement;
  int32 fSeed = 23459023;               // of the noise-staggered rows ("Op12")
  uint32 fLayout = MakeFourCC("Opt7");  // "Opt7" to "Opt9", "Op10" to "Op12"
  int32 fCount1 = 20;                   // pieces along a row
  int32 fCount2 = 20;                   // rows
  float fLengthRatio = 0.5f;            // second piece against the first ("Opt7", "Op12")
  float fStagger = 0.5f;
  float fSlant = 0.5f;                  // "Opt8", "Opt9"
  float fWaist = -0.5f;                 // "Op10"
  float fFlatLength = 0.5f;             // "Op10"
  float fUnitLength = 0.2f;             // "Op11"
  uint8 fFirstTexture = 1;              // tile texture keeps its proportions
  uint8 fOffset = 1;                    // tile texture shifted per tile
  uint8 fPadding66[2] = {};
  float fJointWidthA = 0.05f;           // piece ends
  float fJointWidthB = 0.05f;           // along the rows
  float fJointRatio = 0.5f;
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");
  uint32 fSlope2 = MakeFourCC("Opt1");
  uint8 fProduct = 1;
  uint8 fPadding93[3] = {};
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapTilingShader2) == 120);
static_assert(offsetof(PMapTilingShader2, fSeed) == 24);
static_assert(offsetof(PMapTilingShader2, fUnitLength) == 60);
static_assert(offsetof(PMapTilingShader2, fFirstTexture) == 64);
static_assert(offsetof(PMapTilingShader2, fJointWidthA) == 68);
static_assert(offsetof(PMapTilingShader2, fDepth) == 80);
static_assert(offsetof(PMapTilingShader2, fProduct) == 92);
static_assert(offsetof(PMapTilingShader2, fTile) == 96);
static_assert(offsetof(PMapTilingShader2, fTint) == 112);
