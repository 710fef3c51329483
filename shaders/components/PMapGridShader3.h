/*
 * Lays out the brick grid's settings in 88 bytes, scalars before the three counted shader
 * references, with assertions that stop the build when the size or a checked offset changes.
 */
#pragma once
// The brick grid shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapGridShader3 {
  T2DTransformBase fPlacement;
  uint32 fLayout = MakeFourCC("Opt1");
  int32 fCount = 10;
  uint32 fWave = MakeFourCC("Opt2");
  float fAmplitude = 0.05f;
  float fJointWidth = 0.15f;
  float fJointRatio = 0.0f;
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");
  uint32 fSlope2 = MakeFourCC("Opt3");
  uint8 fProduct = 1;
  // The pointer after it would force the same gap anyway; naming it gives bytes 61 to 63 a defined
  // initial 0.
  uint8 fPadding61[3] = {};
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapGridShader3) == 88);
static_assert(offsetof(PMapGridShader3, fJointWidth) == 40);
static_assert(offsetof(PMapGridShader3, fProduct) == 60);
static_assert(offsetof(PMapGridShader3, fTile) == 64);
static_assert(offsetof(PMapGridShader3, fTint) == 80);
