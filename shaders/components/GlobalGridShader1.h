#pragma once
// The grid shader's multi-channel companion (TGlobalGridShader).

#include "shaders/components/GridShader1.h"
#include "shaders/components/TGlobalGridShader.h"

class GlobalGridShader1 final : public TGlobalGridShader<GridShader1> {};
