/*
 * Applies one mixing rule to colours, values and vectors. At either end of the relief a single
 * sub-shader runs and writes straight into the caller's result; on the flank both run into locals
 * that are then mixed. The mortar reads `in` and the tile reads `copy`.
 */
#include "shaders/components/TileBlend.h"

void BlendTileColor(const TThreeShaders& shaders, TMCColorRGBA& color, uint8& fullArea, ShadingIn& in,
                    ShadingIn& copy, const TVector2& centre, float h, float depth) {
  // Testing zero first sends zero relief to the mortar even at zero depth, and with h in [0, D]
  // the division below never meets a zero depth.
  if (h == 0) {
    shaders.GetMortarColor(color, fullArea, in);
    return;
  }
  if (h >= depth) {
    shaders.GetTileColor(color, fullArea, copy, centre);
    return;
  }
  TMCColorRGBA mortar, tile;
  shaders.GetMortarColor(mortar, fullArea, in);
  // Both calls get the same fullArea, so an answer from the tile, which runs second, replaces the
  // mortar's.
  shaders.GetTileColor(tile, fullArea, copy, centre);
  // With h = 0.5 and depth 2, k is 0.25: a mortar red of 0.2 and a tile red of 0.6 give 0.3.
  const float k = h / depth;
  color.red = mortar.red + (tile.red - mortar.red) * k;
  color.green = mortar.green + (tile.green - mortar.green) * k;
  color.blue = mortar.blue + (tile.blue - mortar.blue) * k;
  color.alpha = mortar.alpha + (tile.alpha - mortar.alpha) * k;
}

void BlendTileValue(const TThreeShaders& shaders, float& value, uint8& fullArea, ShadingIn& in, ShadingIn& copy,
                    float h, float depth) {
  if (h == 0) {
    shaders.GetMortarValue(value, fullArea, in);
    return;
  }
  if (h >= depth) {
    shaders.GetTileValue(value, fullArea, copy, 1.0f);
    return;
  }
  float mortar = 0, tile = 0;
  shaders.GetMortarValue(mortar, fullArea, in);
  shaders.GetTileValue(tile, fullArea, copy, 1.0f);
  const float k = h / depth;
  value = k * tile + (1 - k) * mortar;
}

void BlendTileVector(const TSuperSamplingBase& sampling, const TThreeShaders& shaders, TVector3& vector,
                     ShadingIn& in, ShadingIn& copy, const float* s, float depth) {
  // The mean chooses the case, while the separate samples go on to the bump.
  const float h = (s[0] + s[1] + s[2] + s[3]) * 0.25f;
  if (h == 0) {
    shaders.GetMortarVector(vector, in);
    return;
  }
  if (h >= depth) {
    shaders.GetTileVector(vector, copy);
    return;
  }
  TVector3 relief;
  sampling.GetPerturbationVector(relief, in, s[0], s[1], s[2], s[3]);
  TVector3 mortar, tile;
  shaders.GetMortarVector(mortar, in);
  shaders.GetTileVector(tile, copy);
  const float k = h / depth;
  // The relief's bump is added in full; only the two sub-shader vectors share the weights k and 1
  // - k.
  vector = relief + tile * k + mortar * (1 - k);
}
