/*
 * Blends complete tile and mortar shadings by the mean relief height, where 0 is pure mortar and
 * fD or more is full tile.
 */
#include "shaders/components/GlobalRoofShader1.h"

#include <cstring>

#include "shaders/components/ShadingOutBlend.h"

uint32 GlobalRoofShader1::GetImplementedOutput() { return kShaderOutputFullShading; }

MCResult GlobalRoofShader1::DoShade(ShadingOut& out, ShadingIn& in) {
  const Location at = Locate(in);
  float s[4] = {0, 0, 0, 0};
  const float h = MeanRelief(at, in, s);
  if (h == 0) {
    fSubShaders.DoMortarShade(out, in);
    return MC_S_OK;
  }
  ShadingIn copy = TileCopy(in, at);
  // With a ridge intensity set, even a full-height point goes on, because the ridges still bend
  // its normal.
  if (h >= fD && fIntensity == 0) {
    fSubShaders.DoTileShade(out, copy, GetTileCenter());
    // The tile was shaded on a copy, so its call flags are handed back to the caller's record.
    std::memcpy(in.fCallFlags, copy.fCallFlags, sizeof(in.fCallFlags));
    return MC_S_OK;
  }
  if (fIntensity != 0) {
    // The bump of the ridges is taken at their vector weight.
    SetRidgeWeight(fIntensity / fRecord.fDepth);
    // Refills the samples for the bump alone; the blend keeps the height measured before.
    MeanRelief(at, in, s);
    SetRidgeWeight(fIntensity);
  }
  ShadingOut mortar = out;
  fSubShaders.DoMortarShade(mortar, in);
  fSubShaders.DoTileShade(out, copy, GetTileCenter());
  TVector3 relief;
  GetPerturbationVector(relief, in, s[0], s[1], s[2], s[3]);
  // Full-height points with ridges arrive here too, hence the floor at 0.
  const float w = 1 - h / fD;
  BlendShadingOut(out, mortar, w > 0 ? w : 0, relief);
  return MC_S_OK;
}
