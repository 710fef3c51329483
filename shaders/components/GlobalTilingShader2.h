#pragma once
// The row tiling shader's multi-channel companion: the same record and pattern,
// answering the complete shading results of the tile and mortar sub-shaders laid side
// by side by the joint relief; on a crosswise piece the tile sees the UV derivatives
// turned, while the caller's record keeps its own.

#include "shaders/components/TilingShader2.h"

class GlobalTilingShader2 final : public TilingShader2 {
 public:
  uint32 GetImplementedOutput() override { return kShaderOutputFullShading; }
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override { return ShadeTiles(out, in); }
};
