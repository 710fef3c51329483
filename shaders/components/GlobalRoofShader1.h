#pragma once
// The roof-tile shader's multi-channel companion: the same record and tiles, answering
// the complete shading results of the tile and mortar sub-shaders laid side by side by
// the roof's relief.

#include "shaders/components/RoofShader1.h"

class GlobalRoofShader1 final : public RoofShader1 {
 public:
  uint32 GetImplementedOutput() override;
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override;
};
