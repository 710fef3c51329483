/*
 * Shades by comparing the relief height with the engine's depth: zero height gives the tile alone,
 * full depth the mortar alone, and heights between them the tile with a bent normal.
 */
#include "shaders/components/GlobalGridShader3.h"

#include "shaders/components/BlackMortar.h"

GlobalGridShader3::GlobalGridShader3() { MakeBlackMortar(fRecord.fMortar); }

uint32 GlobalGridShader3::GetImplementedOutput() { return kShaderOutputFullShading; }

MCResult GlobalGridShader3::DoShade(ShadingOut& out, ShadingIn& in) {
  const Relief relief = Locate(in, true);
  const float depth = fEngine.GetDepth();
  if (relief.h == 0) {
    fSubShaders.DoTileShade(out, in, fEngine.GetTileCenter());
  } else if (relief.h >= depth) {
    fSubShaders.DoMortarShade(out, in);
  } else {
    fSubShaders.DoTileShade(out, in, fEngine.GetTileCenter());
    // Needs the tile's normal already in `out`; with depth 4 and height 1 that normal keeps the
    // weight 0.75.
    out.fNormal = ReliefBump(relief, in) + out.fNormal * (1 - relief.h / depth);
  }
  return MC_S_OK;
}
