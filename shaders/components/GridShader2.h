#pragma once
// The row grid shader: Engine2's rows drawn as a grid, by the rules of the first grid
// shader (TGridShader). On a crosswise piece of "Op11" the vector and the complete
// shading sample the relief with the UV derivatives turned a quarter, as the piece is.

#include "shaders/components/PMapGridShader2.h"
#include "shaders/components/TGridShader.h"
#include "shaders/engines/Engine2.h"

class GridShader2 : public TGridShader<Engine2, PMapGridShader2> {
 public:
  // Every field; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  // "SEED" stores a new seed and prepares again at the next call.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
};
