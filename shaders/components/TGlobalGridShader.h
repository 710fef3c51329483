#pragma once
// A grid shader's multi-channel companion: the same record and pattern, answering the
// complete shading; born with a black mortar made by the host.

#include "shaders/components/BlackMortar.h"

template <class Grid>
class TGlobalGridShader : public Grid {
 public:
  // Asks the host for a black colour shader, a value shader of 1 and the multi-channel
  // shader made of them, which becomes the record's mortar; without the host's shader
  // service the mortar stays empty.
  TGlobalGridShader() { MakeBlackMortar(this->fRecord.fMortar); }

  uint32 GetImplementedOutput() override { return kShaderOutputFullShading; }
  MCResult DoShade(ShadingOut& out, ShadingIn& in) override { return this->ShadeGrid(out, in); }
};
