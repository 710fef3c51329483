#pragma once
// Seeded random simple polygons on the thousandth grid, for property tests and the
// benchmark: star-shaped outlines (sorted angles, random radii) around a centre.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/kernels/KernelTestSupport.h"

namespace kernel_test {

inline double Snap(double value) { return std::round(value * 1000.0) / 1000.0; }

// A star-shaped simple polygon of n >= 3 corners, radii in [rMin, rMax], clockwise when
// `clockwise` (y up). The angles are evenly spaced with a jitter of 0.45 of the spacing,
// so no gap between two corners reaches half a turn and the outline is simple. Corners
// are snapped to the thousandth grid; snapping may repeat a corner for tiny radii, which
// the engine merges.
inline std::vector<Pt> RandomStar(std::mt19937& random, int n, double cx, double cy, double rMin, double rMax,
                                  bool clockwise) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> angles(n);
  const double start = unit(random) * 2 * M_PI;
  for (int i = 0; i < n; ++i) angles[i] = start + (i + 0.45 * unit(random)) * 2 * M_PI / n;
  std::vector<Pt> points;
  for (double a : angles) {
    const double r = rMin + (rMax - rMin) * unit(random);
    points.emplace_back(Snap(cx + r * std::cos(a)), Snap(cy + r * std::sin(a)));
  }
  if (clockwise) std::reverse(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  while (points.size() > 1 && points.front() == points.back()) points.pop_back();
  return points;
}

}  // namespace kernel_test
