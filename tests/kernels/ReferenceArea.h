#pragma once
// An independent computation of area(union(A) minus union(B)) for the property tests: a
// vertical slab decomposition at every corner and every pairwise edge crossing, in
// double precision. Within a slab no edge starts, ends or crosses another, so the length
// of the set's cross-section is linear in x and the slab's area is its width times the
// length at the slab's middle. Each outline counts by the even-odd rule on its own edges
// (the outlines of the tests are simple), a point is in A when it is in any kept
// outline, in B when it is in any subtracted outline.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/kernels/KernelTestSupport.h"

namespace kernel_test {

struct RefEdge {
  double x0, y0, x1, y1;
  int polygon;
};

inline double ReferenceDifferenceArea(const std::vector<std::vector<Pt>>& kept, const std::vector<std::vector<Pt>>& holes) {
  std::vector<std::vector<Pt>> all = kept;
  all.insert(all.end(), holes.begin(), holes.end());
  const int keptCount = static_cast<int>(kept.size());
  std::vector<RefEdge> edges;
  std::vector<double> xs;
  for (int p = 0; p < static_cast<int>(all.size()); ++p) {
    const auto& poly = all[p];
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Pt& a = poly[i];
      const Pt& b = poly[(i + 1) % poly.size()];
      xs.push_back(a.first);
      if (a.first != b.first) edges.push_back({a.first, a.second, b.first, b.second, p});
    }
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const RefEdge& e = edges[i];
      const RefEdge& f = edges[j];
      const double dx1 = e.x1 - e.x0, dy1 = e.y1 - e.y0, dx2 = f.x1 - f.x0, dy2 = f.y1 - f.y0;
      const double d = dx1 * dy2 - dy1 * dx2;
      if (d == 0) continue;
      const double t = ((f.x0 - e.x0) * dy2 - (f.y0 - e.y0) * dx2) / d;
      const double u = ((f.x0 - e.x0) * dy1 - (f.y0 - e.y0) * dx1) / d;
      if (t > 0 && t < 1 && u > 0 && u < 1) xs.push_back(e.x0 + t * dx1);
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  double area = 0;
  std::vector<std::pair<double, int>> crossings;
  std::vector<int> parity(all.size());
  for (std::size_t s = 0; s + 1 < xs.size(); ++s) {
    const double width = xs[s + 1] - xs[s];
    if (width <= 0) continue;
    const double xm = 0.5 * (xs[s] + xs[s + 1]);
    crossings.clear();
    for (const RefEdge& e : edges) {
      if ((e.x0 < xm) == (e.x1 < xm)) continue;
      const double y = e.y0 + (xm - e.x0) * (e.y1 - e.y0) / (e.x1 - e.x0);
      crossings.emplace_back(y, e.polygon);
    }
    std::sort(crossings.begin(), crossings.end());
    std::fill(parity.begin(), parity.end(), 0);
    // Walk upwards: between crossings k and k+1 the parities tell what is inside.
    double length = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
      parity[crossings[k].second] ^= 1;
      bool inA = false, inB = false;
      for (int p = 0; p < static_cast<int>(all.size()); ++p) {
        if (!parity[p]) continue;
        if (p < keptCount) inA = true; else inB = true;
      }
      if (inA && !inB) length += crossings[k + 1].first - crossings[k].first;
    }
    area += width * length;
  }
  return area;
}

// Total length of the outlines (for the tolerance of the comparison).
inline double Perimeter(const std::vector<std::vector<Pt>>& polygons) {
  double sum = 0;
  for (const auto& poly : polygons)
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Pt& a = poly[i];
      const Pt& b = poly[(i + 1) % poly.size()];
      sum += std::hypot(b.first - a.first, b.second - a.second);
    }
  return sum;
}

}  // namespace kernel_test
