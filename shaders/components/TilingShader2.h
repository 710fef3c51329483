#pragma once
// The row tiling shader: TilingShader1 on Engine2's rows. On a marked piece (the
// crosswise pieces of "Op11") the bump and the tile sub-shader's vector see the UV
// derivatives turned a quarter, as the piece is.

#include "shaders/components/PMapTilingShader2.h"
#include "shaders/components/TPieceTilingShader.h"
#include "shaders/engines/Engine2.h"

class TilingShader2 : public TPieceTilingShader<Engine2, PMapTilingShader2> {
 public:
  // Every field; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  // "SEED" stores a new seed and prepares again at the next call.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
};
