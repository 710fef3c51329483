#pragma once
// The brick tiling shader's multi-channel companion: the same record and pattern,
// answering the complete shading results of the tile and mortar sub-shaders laid side
// by side by the joint relief; on a mirrored brick the tile sees the UV derivatives
// turned, while the caller's record keeps its own.

#include "shaders/components/TilingShader3.h"

class GlobalTilingShader3 final : public TilingShader3 {
 public:
  uint32 GetImplementedOutput() override { return kShaderOutputFullShading; }
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override { return ShadeTiles(out, in); }
};
