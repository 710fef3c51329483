#pragma once
// The recorded selection state of one level: the level's own bits and one byte per
// element inside it, in the selection recorder's traversal order.

#include "host/TMCArray.h"

// Bits of a recorded byte.
inline constexpr uint8 kRecordedSelected = 0x1;  // the element's selected flag 0x1
inline constexpr uint8 kRecordedHidden = 0x2;    // the element's hidden flag 0x4

struct LevelSelection {
  uint8 fLevel = 0;
  TMCArray<uint8> fElements;
};
