/*
 * Finds the L tile that holds a rotated point by trying lattice positions outward from two
 * guesses. Every OneTest call overwrites uL and vL, even on a miss, so they mean something only
 * after a true result.
 */
#include "shaders/components/RoofLTiles.h"

bool OneTest(float& uL, float& vL, int32& i, int32& j, float x, float y, int32 p, int32 q, float A, float B, float C) {
  const float fp = static_cast<float>(p), fq = static_cast<float>(q);
  // Tile (p, q) starts at (pA + qC, qC - p(B - C)): with A = 10, B = 8 and C = 3, tile (1, 0)
  // starts at (10, -5).
  uL = x - fq * C - fp * A;
  vL = y - fq * C + fp * (B - C);
  if (!(uL >= 0 && vL >= 0 && ((vL <= C && uL <= A) || (vL <= B && uL <= C)))) return false;
  i = q;
  j = p;
  return true;
}

bool GetUVValues(float& uL, float& vL, int32& i, int32& j, float x, float y, int32 p0, int32 q0, int32 p1, int32 q1,
                 float A, float B, float C) {
  const auto test = [&](int32 p, int32 q) { return OneTest(uL, vL, i, j, x, y, p, q, A, B, C); };
  if (test(p0, q0)) return true;
  for (int32 n = 0; n < kLTileRings; ++n) {
    if (test(p1 + n, q1 + n)) return true;
    if (n >= 1) {
      // The corner (p0 + n, q0 + n) is absent because the previous pass ended with it.
      if (test(p0 - n, q0 - n) || test(p0 - n, q0 + n) || test(p0 + n, q0 - n) || test(p1 - n, q1 - n) ||
          test(p1 - n, q1 + n) || test(p1 + n, q1 - n))
        return true;
      for (int32 m = 0; m < n; ++m)
        for (int32 side = 0; side < 2; ++side) {
          if (side == 1 && m == 0) continue;
          const int32 d = side == 0 ? m : -m;
          if (test(p0 + d, q0 + n) || test(p0 + n, q0 + d) || test(p0 + d, q0 - n) || test(p0 - n, q0 + d) ||
              test(p1 + d, q1 + n) || test(p1 + n, q1 + d) || test(p1 + d, q1 - n) || test(p1 - n, q1 + d))
            return true;
        }
    }
    if (n + 1 < kLTileRings && test(p0 + n + 1, q0 + n + 1)) return true;
  }
  return false;
}
