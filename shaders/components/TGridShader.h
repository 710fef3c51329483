#pragma once
// The grid shaders over any tile engine (TEngineShader). The tile sub-shader fills the
// cells where the joint relief is 0, the mortar sub-shader the joints at full relief,
// and in between the tile result is darkened (colour), scaled down (value) or given the
// relief's bump (vector, complete shading). No texture is mapped per tile; only the
// tint is read at the tile centre. On a turned piece the four samples of a bump see the
// UV derivatives turned a quarter, as the piece is; the caller's record keeps its own.

#include "shaders/components/TEngineShader.h"

template <class Engine, class Record>
class TGridShader : public TEngineShader<Engine, Record> {
 public:
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

 protected:
  using TEngineShader<Engine, Record>::fRecord;
  using TEngineShader<Engine, Record>::fPrepared;
  using TEngineShader<Engine, Record>::fEngine;
  using TEngineShader<Engine, Record>::fSubShaders;

  // The relief at a shading point, one sample under the guard or the mean of four; the
  // four samples are kept for the bump. A NaN relief counts as 0.
  struct Relief {
    float h = 0;
    float s[4] = {0, 0, 0, 0};
  };
  Relief Locate(ShadingIn& in, bool fourSamples);
  // The relief's own bump: that of the four samples turned over, as the grid's joints
  // are raised where the tiling's are sunk.
  TVector3 ReliefBump(const Relief& relief, const ShadingIn& in) const;
  // The complete shading of the multi-channel companions.
  MCResult ShadeGrid(ShadingOut& out, ShadingIn& in);
};
