/*
 * Adds to the shared piece tiling its comparison, its list of needed inputs and its reaction to a
 * new seed. Location, sampling and blending come from TPieceTilingShader.
 */
#include "shaders/components/TilingShader2.h"

bool TilingShader2::IsEqualTo(I3DExShader* other) {
  const TilingShader2* that = dynamic_cast<TilingShader2*>(other);
  if (!that) return false;
  const PMapTilingShader2& a = fRecord;
  const PMapTilingShader2& b = that->fRecord;
  // Sub-shaders count as equal only when they are the same objects. A field added to the record
  // belongs in this chain too.
  return a.fSeed == b.fSeed && a.fUnitLength == b.fUnitLength && a.fLayout == b.fLayout && a.fCount1 == b.fCount1 && a.fCount2 == b.fCount2 &&
         a.fLengthRatio == b.fLengthRatio && a.fStagger == b.fStagger && a.fSlant == b.fSlant &&
         a.fWaist == b.fWaist && a.fFlatLength == b.fFlatLength && a.fFirstTexture == b.fFirstTexture &&
         a.fOffset == b.fOffset && a.fJointWidthA == b.fJointWidthA && a.fJointWidthB == b.fJointWidthB &&
         a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 &&
         a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult TilingShader2::GetShadingFlags(ShadingFlags& flags) {
  // Entries are only raised here; the others stay as the caller passed them.
  for (int k : {2, 3, 4, ShadingFlags::kUV, 7, 8, 10}) flags.fNeeds[k] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

MCResult TilingShader2::HandleEvent(int32 message, IMFResponder* source, void* data) {
  // An event that brings no new seed goes on to ShaderBase. A new one clears the flag, since the
  // prepared engine still holds the pattern of the old seed.
  if (!TakeNewSeed(source, fRecord.fSeed)) return ShaderBase::HandleEvent(message, source, data);
  fPrepared = 0;
  return MC_S_OK;
}
