#pragma once
// The brick grid shader's multi-channel companion: the same record and pattern, answering
// the complete shading; born with a black mortar made by the host.

#include "shaders/components/GridShader3.h"

class GlobalGridShader3 final : public GridShader3 {
 public:
  // Asks the host for a black colour shader, a value shader of 1 and the multi-channel
  // shader made of them, which becomes the record's mortar; without the host's shader
  // service the mortar stays empty.
  GlobalGridShader3();

  uint32 GetImplementedOutput() override;
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override;
};
