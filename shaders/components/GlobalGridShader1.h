#pragma once
// The grid shader's multi-channel companion: the same record and pattern, answering
// the complete shading; born with a black mortar made by the host.

#include "shaders/components/GridShader1.h"

class GlobalGridShader1 final : public GridShader1 {
 public:
  // Asks the host for a black colour shader, a value shader of 1 and the multi-channel
  // shader made of them, which becomes the record's mortar; without the host's shader
  // service the mortar stays empty.
  GlobalGridShader1();

  uint32 GetImplementedOutput() override;
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override;
};
