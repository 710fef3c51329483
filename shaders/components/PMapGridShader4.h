/*
 * Holds the cell grid's settings in 88 bytes: a transform, 36 bytes of four-byte fields, four
 * bytes of padding and three counted shader references, with several positions checked at compile
 * time.
 */
#pragma once
// The cell grid shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapGridShader4 {
  T2DTransformBase fPlacement;
  uint32 fLayout = MakeFourCC("Opt1");
  int32 fSeed = 12345;
  int32 fCount = 10;
  float fStretch = 0;
  float fJointWidth = 0.15f;
  float fJointRatio = 0.0f;
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");
  uint32 fSlope2 = MakeFourCC("Opt3");
  // fSlope2 ends at byte 60, so four bytes carry fTile to 64, where its alignment needs it.
  uint8 fPadding60[4] = {};
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapGridShader4) == 88);
static_assert(offsetof(PMapGridShader4, fJointWidth) == 40);
static_assert(offsetof(PMapGridShader4, fSlope2) == 56);
static_assert(offsetof(PMapGridShader4, fTile) == 64);
static_assert(offsetof(PMapGridShader4, fTint) == 80);
