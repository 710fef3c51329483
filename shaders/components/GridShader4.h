#pragma once
// The cell grid shader: Engine4's cells drawn as a grid, by the rules of the first grid
// shader (TGridShader); the tint is read at the centre of the cell the point lies in.

#include "shaders/components/PMapGridShader4.h"
#include "shaders/components/TGridShader.h"
#include "shaders/engines/Engine4.h"

class GridShader4 : public TGridShader<Engine4, PMapGridShader4> {
 public:
  // Every field, the seed included; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  // "SEED" stores a new seed and prepares again at the next call.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;
};
