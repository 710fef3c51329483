#pragma once
// The roof-tile shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/T2DTransformBase.h"

struct PMapRoofShader1 {
  T2DTransformBase fPlacement;
  int32 fSeed = 23459023;                 // of the slate splits ("Opt6")
  uint32 fRoofType = MakeFourCC("Opt1");  // "Opt1" to "Opt6"
  int32 fCountU = 10;
  int32 fCountV = 10;
  float fGap = 0.05f;                     // "Opt1", "Opt2"
  float fAmplitude = 0.5f;                // "Opt3" to "Opt5"; its sign chooses ridges or grooves
  int32 fPeriod = 1;                      // "Opt3"
  int32 fShift = 0;                       // "Opt3"
  float fIntensity = 0.15f;               // ridge weight, "Opt3" to "Opt5"
  float fProportion = 0.25f;              // "Opt4", "Opt5"
  uint8 fAlignTexture = 1;
  uint8 fOffsetTexture = 1;
  uint8 fPadding66[2] = {};
  float fJointU = 0.05f;
  float fJointV = 0.05f;
  float fDepth = 0.1f;
  uint32 fEdgeSlope = MakeFourCC("Opt1");
  uint32 fInnerSlope = MakeFourCC("Opt1");
  uint8 fProductProfile = 1;
  uint8 fPadding89[7] = {};
  TMCCountedPtr<IShParameterComponent> fTile;
  TMCCountedPtr<IShParameterComponent> fMortar;
  TMCCountedPtr<IShParameterComponent> fTint;
};
static_assert(sizeof(PMapRoofShader1) == 120);
static_assert(offsetof(PMapRoofShader1, fSeed) == 24);
static_assert(offsetof(PMapRoofShader1, fPeriod) == 48);
static_assert(offsetof(PMapRoofShader1, fProportion) == 60);
static_assert(offsetof(PMapRoofShader1, fAlignTexture) == 64);
static_assert(offsetof(PMapRoofShader1, fJointU) == 68);
static_assert(offsetof(PMapRoofShader1, fInnerSlope) == 84);
static_assert(offsetof(PMapRoofShader1, fProductProfile) == 88);
static_assert(offsetof(PMapRoofShader1, fTile) == 96);
static_assert(offsetof(PMapRoofShader1, fTint) == 112);
