#pragma once
// The brick tiling shader: TilingShader1 on Engine3's bricks. On a brick whose local
// frame is mirrored the bump and the tile sub-shader's vector see the UV derivatives
// turned a quarter, as the brick's frame is.

#include "shaders/components/PMapTilingShader3.h"
#include "shaders/components/TPieceTilingShader.h"
#include "shaders/engines/Engine3.h"

class TilingShader3 : public TPieceTilingShader<Engine3, PMapTilingShader3> {
 public:
  // Every field; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
};
