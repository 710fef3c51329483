#pragma once
// The cell grid shader's multi-channel companion (TGlobalGridShader).

#include "shaders/components/GridShader4.h"
#include "shaders/components/TGlobalGridShader.h"

class GlobalGridShader4 final : public TGlobalGridShader<GridShader4> {};
