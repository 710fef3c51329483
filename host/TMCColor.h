#pragma once
// Colours of the host SDK.

#include "MCTypes.h"

struct TMCColorRGB {
  float red = 0, green = 0, blue = 0;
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
