/*
 * Holds points and half-open rectangles: with left 0 and right 10 the width is 10, and Contains
 * accepts x from 0 to 9.
 */
#pragma once
// Integer screen points and rectangles of the host's panes.

#include "MCTypes.h"

struct TMCPoint {
  int32 x = 0;
  int32 y = 0;
  constexpr bool operator==(const TMCPoint& o) const { return x == o.x && y == o.y; }
};

struct TMCRect {
  int32 left = 0, top = 0, right = 0, bottom = 0;
  constexpr int32 Width() const { return right - left; }
  constexpr int32 Height() const { return bottom - top; }
  constexpr bool Contains(const TMCPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};
