#pragma once
// The cell tiling shader's multi-channel companion: the same record and pattern,
// answering the complete shading results of the tile and mortar sub-shaders laid side
// by side by the joint relief.

#include "shaders/components/TilingShader4.h"

class GlobalTilingShader4 final : public TilingShader4 {
 public:
  uint32 GetImplementedOutput() override;
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override;
};
