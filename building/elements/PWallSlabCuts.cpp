#include "building/elements/PWallSlabCuts.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the boolean engine's merge distance from any corner, so no corner is merged onto
// the points the cut makes.
constexpr float kCornerClearance = 0.002f;

// The engine's grid: a thousandth.
float OnGrid(float u) { return std::round(u * 1000.0f) / 1000.0f; }

struct Interval {
  float fFrom;
  float fTo;
};

}  // namespace

TMCArray<float> ChooseSlabCuts(const TMCClassArray<FlatPolygon>& holes, float u0, float u1, uint32 holesPerSlab) {
  TMCArray<float> cuts;
  if (holes.GetElemCount() <= holesPerSlab || holesPerSlab == 0) return cuts;
  // Where no cut may go: around every corner, and across every edge that is not
  // horizontal on the engine's grid.
  TMCArray<Interval> blocked;
  TMCArray<float> starts;
  for (const FlatPolygon& hole : holes) {
    const uint32 m = hole.points.GetElemCount();
    float start = u1;
    for (uint32 k = 0; k < m; ++k) {
      const TVector2& p = hole.points[k];
      const TVector2& q = hole.points[(k + 1) % m];
      start = std::min(start, p.x);
      const bool horizontal = OnGrid(p.y) == OnGrid(q.y);
      if (horizontal)
        blocked.AddElem({p.x - kCornerClearance, p.x + kCornerClearance});
      else
        blocked.AddElem({std::min(p.x, q.x) - kCornerClearance, std::max(p.x, q.x) + kCornerClearance});
    }
    starts.AddElem(start);
  }
  std::sort(blocked.begin(), blocked.end(), [](const Interval& a, const Interval& b) { return a.fFrom < b.fFrom; });
  std::sort(starts.begin(), starts.end());
  // The free gaps between the merged blocked intervals, inside the strip.
  TMCArray<Interval> free;
  float reached = u0 + kCornerClearance;
  for (const Interval& b : blocked) {
    if (b.fFrom > reached) free.AddElem({reached, b.fFrom});
    reached = std::max(reached, b.fTo);
  }
  if (u1 - kCornerClearance > reached) free.AddElem({reached, u1 - kCornerClearance});
  // Greedy: the first safe place at or after the start of the hole `holesPerSlab` on
  // from the last cut.
  uint32 passed = 0;  // hole starts before the last cut
  uint32 gap = 0;
  while (passed + holesPerSlab < starts.GetElemCount()) {
    const float target = starts[passed + holesPerSlab];
    while (gap < free.GetElemCount() && free[gap].fTo <= target) ++gap;
    if (gap == free.GetElemCount()) break;
    const Interval& g = free[gap];
    const float from = std::max(g.fFrom, target);
    float cut = OnGrid((from + g.fTo) / 2);
    if (!(cut > g.fFrom && cut < g.fTo)) {
      ++gap;
      continue;
    }
    if (cuts.GetElemCount() > 0 && !(cut > cuts[cuts.GetElemCount() - 1])) break;
    cuts.AddElem(cut);
    passed = static_cast<uint32>(std::upper_bound(starts.begin(), starts.end(), cut) - starts.begin());
    free[gap].fFrom = cut + kCornerClearance;
  }
  return cuts;
}
