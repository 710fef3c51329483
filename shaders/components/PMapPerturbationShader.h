#pragma once
// The perturbation shader's parameter record, read and written in place by the host.

#include <cstddef>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"

struct PMapPerturbationShader {
  float fAmount = 0.01f;                  // strength of the displacement
  float fScaleU = 1;                      // factor for U and X
  float fScaleV = 1;                      // factor for V and Y
  float fScaleW = 1;                      // factor for Z
  uint32 fPerturbMode = MakeFourCC("Scal");  // "Scal" scalar; "Vect" vector (the slope of the perturbing value)
  uint8 fPadding20[4] = {};
  TMCCountedPtr<IShParameterComponent> fInput;       // evaluated at the moved point
  TMCCountedPtr<IShParameterComponent> fPerturbing;  // whose value moves the point
};
static_assert(sizeof(PMapPerturbationShader) == 40);
static_assert(offsetof(PMapPerturbationShader, fPerturbMode) == 16);
static_assert(offsetof(PMapPerturbationShader, fInput) == 24);
static_assert(offsetof(PMapPerturbationShader, fPerturbing) == 32);
