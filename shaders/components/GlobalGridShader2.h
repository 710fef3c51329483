#pragma once
// The row grid shader's multi-channel companion (TGlobalGridShader).

#include "shaders/components/GridShader2.h"
#include "shaders/components/TGlobalGridShader.h"

class GlobalGridShader2 final : public TGlobalGridShader<GridShader2> {};
