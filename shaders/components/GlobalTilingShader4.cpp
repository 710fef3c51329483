/*
 * Averages four relief samples and lets that height choose mortar, tile or a blend of both
 * complete shadings. The samples serve twice, for the height and for the bump at the joint.
 */
#include "shaders/components/GlobalTilingShader4.h"

#include <cstring>

#include "shaders/components/ShadingOutBlend.h"

uint32 GlobalTilingShader4::GetImplementedOutput() { return kShaderOutputFullShading; }

MCResult GlobalTilingShader4::DoShade(ShadingOut& out, ShadingIn& in) {
  const Location at = Locate(in);
  float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  SuperSampling(at.u, at.v, in, s0, s1, s2, s3);
  const float h = (s0 + s1 + s2 + s3) * 0.25f;
  const float depth = fEngine.GetDepth();
  if (h == 0) {
    fSubShaders.DoMortarShade(out, in);
    return MC_S_OK;
  }
  ShadingIn copy = TileCopy(in, at);
  if (h >= depth) {
    fSubShaders.DoTileShade(out, copy, fEngine.GetTileCenter());
    // Returns the call flags set on the tile's copy to the caller.
    std::memcpy(in.fCallFlags, copy.fCallFlags, sizeof(in.fCallFlags));
    return MC_S_OK;
  }
  ShadingOut mortar = out;
  fSubShaders.DoMortarShade(mortar, in);
  fSubShaders.DoTileShade(out, copy, fEngine.GetTileCenter());
  TVector3 relief;
  GetPerturbationVector(relief, in, s0, s1, s2, s3);
  // The early returns leave 0 < h < depth for ordinary numbers, so no clamp is needed; samples 0,
  // 0, 2 and 2 at depth 4 give mortar the weight 0.75.
  BlendShadingOut(out, mortar, 1 - h / depth, relief);
  return MC_S_OK;
}
