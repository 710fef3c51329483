#pragma once
// The weave shader's multi-channel companion: the same record and threads, answering
// the thread's complete shading with the profile's bump added; born with a black gap
// shader made by the host.

#include "shaders/components/WeaveShader1.h"

class GlobalWeaveShader1 final : public WeaveShader1 {
 public:
  // Without the host's shader service the gap stays empty.
  GlobalWeaveShader1();

  uint32 GetImplementedOutput() override;
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override;
};
