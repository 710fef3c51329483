#pragma once
// Colours of the host SDK.

#include "MCTypes.h"

struct TMCColorRGB {
  float red = 0, green = 0, blue = 0;
  // Hue in [0, 1) (0 red, 1/3 green, 2/3 blue), lightness and saturation in [0, 1] for
  // channels in [0, 1]; a grey has hue and saturation 0.
  void GetHLS(float& hue, float& lightness, float& saturation) const;
  void SetHLS(float hue, float lightness, float saturation);
  constexpr bool operator==(const TMCColorRGB& o) const { return red == o.red && green == o.green && blue == o.blue; }
};

struct TMCColorRGBA {
  float red = 0, green = 0, blue = 0, alpha = 0;
  constexpr bool operator==(const TMCColorRGBA& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
};
static_assert(sizeof(TMCColorRGBA) == 16);

struct TMCColorRGBA8 {
  uint8 red = 0, green = 0, blue = 0, alpha = 0;
  constexpr bool operator==(const TMCColorRGBA8& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
};
static_assert(sizeof(TMCColorRGBA8) == 4);
