/*
 * Converts between RGB channels and hue, lightness and saturation. GetHLS takes the hue from
 * whichever channel is largest; SetHLS derives two bounds and lets HueChannel place each channel
 * between them, a third of a turn apart.
 */
#include "host/TMCColor.h"

#include <algorithm>
#include <cmath>

namespace {

// One channel of a colour from the two lightness bounds and a hue offset.
float HueChannel(float low, float high, float hue) {
  // Wraps into one turn, since SetHLS passes hue + 1/3, which can exceed 1, and hue - 1/3, which
  // can be negative.
  hue -= std::floor(hue);
  if (hue < 1.0f / 6) return low + (high - low) * 6 * hue;
  if (hue < 0.5f) return high;
  if (hue < 2.0f / 3) return low + (high - low) * (2.0f / 3 - hue) * 6;
  return low;
}

}  // namespace

void TMCColorRGB::GetHLS(float& hue, float& lightness, float& saturation) const {
  const float high = std::max({red, green, blue}), low = std::min({red, green, blue});
  lightness = (high + low) * 0.5f;
  const float spread = high - low;
  if (!(spread > 0)) {
    hue = 0;
    saturation = 0;
    return;
  }
  saturation = lightness > 0.5f ? spread / (2 - high - low) : spread / (high + low);
  // Red 1, green 0, blue 0.5 gives -0.5 + 6 = 5.5 sixths, about 0.917; the added 6 keeps the hue
  // from going negative.
  if (high == red)
    hue = (green - blue) / spread + (green < blue ? 6 : 0);
  else if (high == green)
    hue = (blue - red) / spread + 2;
  else
    hue = (red - green) / spread + 4;
  hue /= 6;
}

void TMCColorRGB::SetHLS(float hue, float lightness, float saturation) {
  if (saturation == 0) {
    red = green = blue = lightness;
    return;
  }
  const float high = lightness < 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const float low = 2 * lightness - high;
  red = HueChannel(low, high, hue + 1.0f / 3);
  green = HueChannel(low, high, hue);
  blue = HueChannel(low, high, hue - 1.0f / 3);
}
