/*
 * Mixes the mortar's shading result into the tile's in place, with an interpolation that is exact
 * at its ends or a plain weighted sum; the normal also gets the relief added at full strength,
 * whatever the weight.
 */
#include "shaders/components/ShadingOutBlend.h"

namespace {

float LerpExact(float tile, float mortar, float w) {
  // The ends are returned directly because the formula can miss them: with tile 1e8, mortar 1 and
  // w 1, single-precision rounding would give 0 instead of 1.
  if (w == 1) return mortar;
  if (w == 0) return tile;
  return tile + w * (mortar - tile);
}

void LerpExact(TVector3& tile, const TVector3& mortar, float w) {
  tile.x = LerpExact(tile.x, mortar.x, w);
  tile.y = LerpExact(tile.y, mortar.y, w);
  tile.z = LerpExact(tile.z, mortar.z, w);
}

float Weighted(float tile, float mortar, float w) { return (1 - w) * tile + w * mortar; }

}  // namespace

void BlendShadingOut(ShadingOut& out, const ShadingOut& mortar, float w, const TVector3& relief) {
  out.fColor.red = LerpExact(out.fColor.red, mortar.fColor.red, w);
  out.fColor.green = LerpExact(out.fColor.green, mortar.fColor.green, w);
  out.fColor.blue = LerpExact(out.fColor.blue, mortar.fColor.blue, w);
  out.fColor.alpha = LerpExact(out.fColor.alpha, mortar.fColor.alpha, w);
  LerpExact(out.fVector16, mortar.fVector16, w);
  out.fScalar28 = Weighted(out.fScalar28, mortar.fScalar28, w);
  out.fScalar40 = Weighted(out.fScalar40, mortar.fScalar40, w);
  LerpExact(out.fVector44, mortar.fVector44, w);
  out.fScalar68 = Weighted(out.fScalar68, mortar.fScalar68, w);
  LerpExact(out.fVector72, mortar.fVector72, w);
  LerpExact(out.fVector136, mortar.fVector136, w);
  out.fNormal = relief + out.fNormal * (1 - w) + mortar.fNormal * w;
}
