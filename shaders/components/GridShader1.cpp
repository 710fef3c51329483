/*
 * Compares two grid records field by field and reports what the shading needs, while the drawing
 * itself comes from TGridShader.
 */
#include "shaders/components/GridShader1.h"

bool GridShader1::IsEqualTo(I3DExShader* other) {
  // A null pointer fails the cast as well and compares unequal. Sub-shaders are compared by
  // identity, so two separate but identical ones count as different.
  const GridShader1* that = dynamic_cast<GridShader1*>(other);
  if (!that) return false;
  const PMapGridShader1& a = fRecord;
  const PMapGridShader1& b = that->fRecord;
  return a.fLayout == b.fLayout && a.fCount == b.fCount && a.fShape == b.fShape && a.fJointWidth == b.fJointWidth &&
         a.fJointRatio == b.fJointRatio && a.fDepth == b.fDepth && a.fSlope1 == b.fSlope1 &&
         a.fSlope2 == b.fSlope2 && a.fProduct == b.fProduct && a.fTile.get() == b.fTile.get() &&
         a.fMortar.get() == b.fMortar.get() && a.fTint.get() == b.fTint.get() &&
         a.fPlacement.IsEqualTo(&b.fPlacement);
}

MCResult GridShader1::GetShadingFlags(ShadingFlags& flags) {
  flags.fNeeds[ShadingFlags::kUV] = 1;
  flags.fConstantChannels = 0;
  return MC_S_OK;
}
