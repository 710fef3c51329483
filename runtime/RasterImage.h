#pragma once
// 8-bit RGB pixels, top row first: a rendered pane, or a picture read from a file.

#include <cstddef>
#include <vector>

#include "host/MCTypes.h"
#include "host/TMCColor.h"

struct RasterImage {
  int fWidth = 0;
  int fHeight = 0;
  std::vector<uint8> fRGB;

  TMCColorRGBA8 At(int x, int y) const {
    const uint8* p = &fRGB[(static_cast<std::size_t>(y) * fWidth + x) * 3];
    return {p[0], p[1], p[2], 255};
  }
};
