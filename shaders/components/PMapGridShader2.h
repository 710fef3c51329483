/*
 * Defines the 120-byte layout of the row grid's settings: placement first, then numeric settings
 * and codes, then three counted shader references; the assertions fail the build if a checked
 * offset or the size shifts.
 */
#pragma once
// The row grid shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapGridShader2 {
  T2DTransformBase fPlacement;
  int32 fSeed = 23459023;
  uint32 fLayout = MakeFourCC("Opt7");
  int32 fCount1 = 20;
  int32 fCount2 = 20;
  float fLengthRatio = 0.5f;
  float fStagger = 0.5f;
  float fSlant = 0.5f;
  float fWaist = -0.5f;
  float fFlatLength = 0.5f;
  float fUnitLength = 0.2f;
  float fJointWidthA = 0.15f;
  float fJointWidthB = 0.15f;
  float fJointRatio = 0.0f;
  float fDepth = 0.1f;
  uint32 fSlope1 = MakeFourCC("Opt1");
  uint32 fSlope2 = MakeFourCC("Opt3");
  uint8 fProduct = 1;
  // fProduct ends at byte 89; seven bytes bring fTile to 96, a multiple of the 8-byte pointer size
  // the assertions imply.
  uint8 fPadding89[7] = {};
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapGridShader2) == 120);
static_assert(offsetof(PMapGridShader2, fJointWidthA) == 64);
static_assert(offsetof(PMapGridShader2, fProduct) == 88);
static_assert(offsetof(PMapGridShader2, fTile) == 96);
static_assert(offsetof(PMapGridShader2, fTint) == 112);
