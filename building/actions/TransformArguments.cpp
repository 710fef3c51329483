/*
 * Stateless helpers that judge a pair of floats or translate a grid plane into an axis code. The
 * rotation check also computes its result, in double, so that squaring very large or very small
 * floats neither overflows nor vanishes.
 */
#include "building/actions/TransformArguments.h"

#include <cmath>

#include "host/MCTypes.h"

bool IsUsableOffset(const TVector2& delta) { return std::isfinite(delta.x) && std::isfinite(delta.y); }

bool IsUsableScale(const TVector2& factors) {
  return std::isfinite(factors.x) && std::isfinite(factors.y) && factors.x > 0 && factors.y > 0;
}

bool NormaliseRotation(const TVector2& rotation, TVector2& unit) {
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y)) return false;
  const double length = std::hypot(static_cast<double>(rotation.x), static_cast<double>(rotation.y));
  // The pair (3, 4) has length 5 and becomes (0.6, 0.8); a refused pair leaves `unit` untouched.
  if (!(length > 0) || !std::isfinite(length)) return false;
  unit = TVector2(static_cast<float>(rotation.x / length), static_cast<float>(rotation.y / length));
  return true;
}

int32 FlipAxisForGridPlane(int32 plane) {
  switch (plane) {
    case 1:
      return static_cast<int32>(MakeFourCC("XAXI"));
    case 2:
      return static_cast<int32>(MakeFourCC("YAXI"));
    default:
      return static_cast<int32>(MakeFourCC("ZAXI"));
  }
}
