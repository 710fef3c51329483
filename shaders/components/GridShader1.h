#pragma once
// The first grid shader: Engine1's layouts drawn as a grid (TGridShader).

#include "shaders/components/PMapGridShader1.h"
#include "shaders/components/TGridShader.h"
#include "shaders/engines/Engine1.h"

class GridShader1 : public TGridShader<Engine1, PMapGridShader1> {
 public:
  // False for a shader of another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
};
