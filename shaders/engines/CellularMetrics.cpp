/*
 * Gives the cellular noise its arithmetic: how many feature points a cell holds, where they lie,
 * and how far an offset counts under each metric. The functions keep no state. The metric codes
 * mean the same in the plain and stretched forms, but the scales differ between metrics, so only
 * distances of one metric can be compared.
 */
#include "shaders/engines/CellularMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

// The number of feature points of a cell by the top eight bits of its key.
constexpr int32 kPointsPerCube[256] = {
    4, 3, 1, 1, 1, 2, 4, 2, 2, 2, 5, 1, 0, 2, 1, 2, 2, 0, 4, 3, 2, 1, 2, 1, 3, 2, 2, 4, 2, 2, 5, 1,
    2, 3, 2, 2, 2, 2, 2, 3, 2, 4, 2, 5, 3, 2, 2, 2, 5, 3, 3, 5, 2, 1, 3, 3, 4, 4, 2, 3, 0, 4, 2, 2,
    2, 1, 3, 2, 2, 2, 3, 3, 3, 1, 2, 0, 2, 1, 1, 2, 2, 2, 2, 5, 3, 2, 3, 2, 3, 2, 2, 1, 0, 2, 1, 1,
    2, 1, 2, 2, 1, 3, 4, 2, 2, 2, 5, 4, 2, 4, 2, 2, 5, 4, 3, 2, 2, 5, 4, 3, 3, 3, 5, 2, 2, 2, 2, 2,
    3, 1, 1, 4, 2, 1, 3, 3, 4, 3, 2, 4, 3, 3, 3, 4, 5, 1, 4, 2, 4, 3, 1, 2, 3, 5, 3, 2, 1, 3, 1, 3,
    3, 3, 2, 3, 1, 5, 5, 4, 2, 2, 4, 1, 3, 4, 1, 5, 3, 3, 5, 3, 4, 3, 2, 2, 1, 1, 1, 1, 1, 2, 4, 5,
    4, 5, 4, 2, 1, 5, 1, 1, 2, 3, 3, 3, 2, 5, 2, 3, 3, 2, 0, 2, 1, 1, 4, 2, 1, 3, 2, 1, 2, 2, 3, 2,
    5, 5, 3, 4, 5, 5, 2, 4, 4, 5, 3, 2, 2, 2, 1, 4, 2, 3, 3, 4, 2, 5, 4, 2, 4, 2, 2, 2, 4, 5, 3, 2,
};

constexpr double kFraction = 2.3283064365386963e-10;  // 2^-32

float Cube(float d) { return d * d * d; }
float TimesOnePointFour(float d) { return static_cast<float>(static_cast<double>(d) * 1.4); }
// base ^ |0.3 / d|, the float base widened to double.
float Falloff(float base, float d) {
  // Grows with distance from 0 towards 1. An offset of 0.3 gives the base itself, and an offset of
  // 0 makes the exponent infinite, which gives 0 for a base below 1.
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(std::fabs(0.3f / d))));
}

}  // namespace

// The shift leaves 0 to 255, so the index stays inside the table for every key.
int32 PointsPerCube(uint32 key) { return kPointsPerCube[key >> 24]; }

float CellCoordinate(int32 cell, uint32 s) {
  // Cell 3 with s = 2^31 gives 3.5. The largest s rounds up to a full 1 in float, so a point can
  // land on the next cell's border.
  return static_cast<float>(cell) + static_cast<float>((static_cast<double>(s) + 0.5) * kFraction);
}

float PlainDistance2D(int32 metric, float dx, float dy) {
  switch (metric) {
    // The squared distance, without a root: (3, 4) gives 25.
    case 0: return dx * dx + dy * dy;
    // Cubes of opposite sign cancel, so (1, -1) gives 0, whereas metric 5 takes absolute values
    // first and gives 2.8.
    case 4: return std::fabs(Cube(dx) + Cube(dy));
    case 5: return TimesOnePointFour(std::fabs(Cube(dx)) + std::fabs(Cube(dy)));
    case 6: return std::fabs(2 * dx * dy);
    case 7: return std::min(std::fabs(dx), std::fabs(dy));
    case 8: return std::max(std::fabs(dx), std::fabs(dy));
    case 9: return std::fabs(dx + dy);
    case 10: return std::fabs(dx) + std::fabs(dy);
    case 11: return (Falloff(0.9f, dx) + Falloff(0.9f, dy)) * 0.5f;
    case 12: return (Falloff(0.3f, dx) + Falloff(0.3f, dy)) * 0.5f;
    default: return 0;
  }
}

float PlainDistance3D(int32 metric, float dx, float dy, float dz) {
  switch (metric) {
    case 0: return dx * dx + dy * dy + dz * dz;
    case 4: return std::fabs(Cube(dx) + Cube(dy) + Cube(dz));
    case 5: return TimesOnePointFour(std::fabs(Cube(dx)) + std::fabs(Cube(dy)) + std::fabs(Cube(dz)));
    case 6: return std::fabs(2 * dx * dy * dz);
    case 7: return std::min({std::fabs(dx), std::fabs(dy), std::fabs(dz)});
    case 8: return std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)});
    case 9: return std::fabs(dx + dy + dz);
    case 10: return std::fabs(dx) + std::fabs(dy) + std::fabs(dz);
    // Three terms are still halved, so the result tends to 1.5 at large offsets where the 2D form
    // tends to 1.
    case 11: return (Falloff(0.9f, dx) + Falloff(0.9f, dy) + Falloff(0.9f, dz)) * 0.5f;
    case 12: return (Falloff(0.3f, dx) + Falloff(0.3f, dy) + Falloff(0.3f, dz)) * 0.5f;
    default: return 0;
  }
}

float StretchedDistance(int32 metric, float dx, float dy, float sx, float sy) {
  switch (metric) {
    // The weight multiplies the square, so sx = 4 acts like doubling dx.
    case 0: return sx * dx * dx + sy * dy * dy;
    case 5: return TimesOnePointFour(std::fabs(sx * Cube(dx)) + std::fabs(sy * Cube(dy)));
    case 8: return std::max(std::fabs(sx * dx), std::fabs(sy * dy));
    case 10: return std::fabs(sx * dx) + std::fabs(sy * dy);
    case 12: return (Falloff(0.3f, dx) * sx + Falloff(0.3f, dy) * sy) * 0.5f;
    // Metrics 4, 6, 7, 9 and 11 have no weighted form here and give 0 as well.
    default: return 0;
  }
}

