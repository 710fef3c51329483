#pragma once
// The levels block at the head of every one-value shader's record: a linear remap of
// the raw value from [0, 1] to [min, max], a clamp to [0, 1], gain, bias and invert.
// The host edits it in place with the rest of the record.

#include <cstddef>

#include "host/MCTypes.h"

struct GrayScaleBasePMap {
  float fGain = 0.5f;  // 0.5 is neutral
  float fBias = 0.5f;  // 0.5 is neutral
  float fMin = 0.0f;   // what a raw 0 maps to
  float fMax = 1.0f;   // what a raw 1 maps to
  uint8 fInvert = 0;   // non-zero: 1 - v

  GrayScaleBasePMap() = default;
  // Back to the defaults; the rest of the record is not touched.
  void Init() { *this = GrayScaleBasePMap(); }
};
static_assert(offsetof(GrayScaleBasePMap, fInvert) == 16);
