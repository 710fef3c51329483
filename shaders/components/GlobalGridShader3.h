#pragma once
// The brick grid shader's multi-channel companion (TGlobalGridShader).

#include "shaders/components/GridShader3.h"
#include "shaders/components/TGlobalGridShader.h"

class GlobalGridShader3 final : public TGlobalGridShader<GridShader3> {};
