#pragma once
// The cell grid shader's multi-channel companion: the same record and pattern, answering
// the complete shading; born with a black mortar made by the host.

#include "shaders/components/GridShader4.h"

class GlobalGridShader4 final : public GridShader4 {
 public:
  // Asks the host for a black colour shader, a value shader of 1 and the multi-channel
  // shader made of them, which becomes the record's mortar; without the host's shader
  // service the mortar stays empty.
  GlobalGridShader4();

  uint32 GetImplementedOutput() override;
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override;
};
