#pragma once
// The brick grid shader: Engine3's bricks drawn as a grid, by the rules of the first
// grid shader (TGridShader). On a mirrored brick the vector and the complete shading
// sample the relief with the UV derivatives turned a quarter, as the brick's frame is.

#include "shaders/components/PMapGridShader3.h"
#include "shaders/components/TGridShader.h"
#include "shaders/engines/Engine3.h"

class GridShader3 : public TGridShader<Engine3, PMapGridShader3> {
 public:
  // Every field; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
};
