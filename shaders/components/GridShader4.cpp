/*
 * Supplies the cell grid's comparison, shading needs and seed event, leaving the drawing to
 * TGridShader. A new seed clears fPrepared, because the prepared state still belongs to the old
 * one.
 */
#include "shaders/components/GridShader4.h"

// The seed takes part, so two otherwise equal grids with different seeds are unequal. Inputs match
// only as the same object.
bool GridShader4::IsEqualTo(I3DExShader* other) {
  const GridShader4* that = dynamic_cast<GridShader4*>(other);
  if (!that) return false;
  const PMapGridShader4& a = fRecord;
  const PMapGridShader4& b = that->fRecord;
  return a.fLayout == b.fLayout && a.fSeed == b.fSeed && a.fCount == b.fCount && a.fStretch == b.fStretch &&
         a.fJointWidth == b.fJointWidth && a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth &&
         a.fSlope1 == b.fSlope1 && a.fSlope2 == b.fSlope2 && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult GridShader4::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}

MCResult GridShader4::HandleEvent(int32 message, IMFResponder* source, void* data) {
  // Without a new seed the event passes to ShaderBase and nothing is prepared again.
  if (!TakeNewSeed(source, fRecord.fSeed)) return ShaderBase::HandleEvent(message, source, data);
  fPrepared = 0;
  return MC_S_OK;
}
