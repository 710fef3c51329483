/*
 * Compares two shaders of this class by their records and reports UV as a needed input.
 */
#include "shaders/components/TilingShader3.h"

bool TilingShader3::IsEqualTo(I3DExShader* other) {
  const TilingShader3* that = dynamic_cast<TilingShader3*>(other);
  // A null pointer or another class ends here, before the other record is read.
  if (!that) return false;
  const PMapTilingShader3& a = fRecord;
  const PMapTilingShader3& b = that->fRecord;
  // Tile, mortar and tint must be the same objects, not merely alike.
  return a.fLayout == b.fLayout && a.fCount == b.fCount && a.fWave == b.fWave && a.fAmplitude == b.fAmplitude &&
         a.fFirstTexture == b.fFirstTexture && a.fOffset == b.fOffset && a.fJointWidth == b.fJointWidth &&
         a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 &&
         a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult TilingShader3::GetShadingFlags(ShadingFlags& flags) {
  // Raises the UV entry alone and leaves the other needs as they came in.
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}
