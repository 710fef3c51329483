#pragma once
// Exact geometric predicates of the engine on integer steps (free functions).
//
// The Parts state side tests and slope comparisons in double precision; on integer steps
// of up to 2^60 (kMaxCoordinate) double products lose the low bits, so these functions
// decide the same questions on exact 128-bit products. The tolerances are those of the
// Parts (the accuracy of the side tests is a distance in steps).

#include <cmath>

#include "building/kernels/KBoolPoint.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

using int128 = __int128;

// The z component of (ax, ay) x (bx, by), exact.
inline int128 CrossSteps(B_INT ax, B_INT ay, B_INT bx, B_INT by) {
  return static_cast<int128>(ax) * by - static_cast<int128>(ay) * bx;
}

// Side of r relative to the directed line from p to q: IS_LEFT, IS_RIGHT, or IS_ON when r
// lies within `tolerance` steps of the line. A zero-length line reports IS_ON.
inline LinkStatus SideOfLine(const LPoint& p, const LPoint& q, const LPoint& r, double tolerance) {
  const B_INT dx = q.GetX() - p.GetX();
  const B_INT dy = q.GetY() - p.GetY();
  const int128 cross = CrossSteps(dx, dy, r.GetX() - p.GetX(), r.GetY() - p.GetY());
  if (cross == 0) return IS_ON;
  const long double length = std::sqrt(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy);
  const long double magnitude = cross > 0 ? static_cast<long double>(cross) : -static_cast<long double>(cross);
  if (magnitude <= static_cast<long double>(tolerance) * length) return IS_ON;
  return cross > 0 ? IS_LEFT : IS_RIGHT;
}

// Compares the slopes dy1/dx1 and dy2/dx2 (dx != 0): -1, 0 or 1.
inline int CompareSlopes(B_INT dy1, B_INT dx1, B_INT dy2, B_INT dx2) {
  if (dx1 < 0) { dx1 = -dx1; dy1 = -dy1; }
  if (dx2 < 0) { dx2 = -dx2; dy2 = -dy2; }
  const int128 left = static_cast<int128>(dy1) * dx2;
  const int128 right = static_cast<int128>(dy2) * dx1;
  return left < right ? -1 : (left > right ? 1 : 0);
}

// Compares |dy1/dx1| and |dy2/dx2| (dx != 0): -1, 0 or 1.
inline int CompareAbsSlopes(B_INT dy1, B_INT dx1, B_INT dy2, B_INT dx2) {
  return CompareSlopes(babs(dy1), babs(dx1), babs(dy2), babs(dx2));
}

// A double converted to a step, cut towards zero and held inside [low, high] (a value
// that is not a number goes to the middle). Keeps every conversion defined.
inline B_INT ClampToSteps(double value, B_INT low, B_INT high) {
  if (std::isnan(value)) return low + (high - low) / 2;
  if (value <= static_cast<double>(low)) return low;
  if (value >= static_cast<double>(high)) return high;
  B_INT step = static_cast<B_INT>(value);
  if (step < low) step = low;
  if (step > high) step = high;
  return step;
}

}  // namespace kbool
