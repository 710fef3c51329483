#include "shaders/engines/TVoronoiBase.h"

#include <algorithm>
#include <cmath>

#include "shaders/engines/CellularMetrics.h"
#include "shaders/engines/FloorToInt.h"
#include "shaders/engines/MCRandom.h"

namespace {

constexpr float kDensity = 0.39815f;
constexpr float kFar = 1e20f;
// The cells beyond the first ring are searched out to this Chebyshev radius at most, so
// that a query far from any point (or a NaN query) still ends.
constexpr int32 kMaxRing = 8;

// The neighbours of the first ring, in the order they are tested.
constexpr int32 kRing2D[8][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int32 kRing3D[26][3] = {
    {-1, 0, 0},  {0, -1, 0},  {0, 0, -1}, {1, 0, 0},  {0, 1, 0},  {0, 0, 1},  {-1, -1, 0}, {-1, 0, -1}, {0, -1, -1},
    {1, 1, 0},   {1, 0, 1},   {0, 1, 1},  {-1, 1, 0}, {-1, 0, 1}, {0, -1, 1}, {1, -1, 0},  {1, 0, -1},  {0, 1, -1},
    {-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1}, {1, -1, -1}, {1, -1, 1}, {1, 1, -1}, {1, 1, 1}};

// Metrics whose distance never falls as an offset grows: the distance of a cell's
// nearest side or corner bounds every point in it from below.
bool GrowsWithOffset(int32 metric) {
  return metric == 0 || metric == 5 || metric == 8 || metric == 10 || metric == 11 || metric == 12;
}
// Of those, the ones that grow without bound, so that far cells can be left out.
bool Unbounded(int32 metric) { return metric == 0 || metric == 5 || metric == 8 || metric == 10; }

// The gap along one axis between the query's fraction f and a cell `offset` cells away.
float Gap(float f, int32 offset) {
  if (offset < 0) return f + static_cast<float>(-offset - 1);
  if (offset > 0) return (1 - f) + static_cast<float>(offset - 1);
  return 0;
}

// The two nearest so far, with what the stretched search reports of them.
struct Nearest {
  float F1 = kFar, F2 = kFar;
  uint32 id1 = 0, id2 = 0;
  TVector2 position;

  void Keep(float d, uint32 id, float x, float y) {
    if (!(d < F2)) return;
    if (d < F1) {
      F2 = F1;
      id2 = id1;
      F1 = d;
      id1 = id;
      position = TVector2(x, y);
    } else {
      F2 = d;
      id2 = id;
    }
  }
};

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

}  // namespace

void TVoronoiBase::SetSeed(int32 seed) {
  MCSetRandomSeed(seed);
  fB = static_cast<uint32>(MCRandom());
  fA = static_cast<uint32>(MCRandom());
  fC = static_cast<uint32>(MCRandom());
}

// Visits the cells around the scaled point (Dims coordinates): the home cell, the first
// ring in its fixed order, then further rings while they can hold a point nearer than
// F2. `distance(gap)` bounds a cell from below by its gap vector (0 where the metric
// does not grow with the offset); `keep(cell, s, n)` tests the n points of a cell from
// its key s.
template <int Dims, class Distance, class Keep>
void TVoronoiBase::Search(const float* point, int32 pointsPerCell, bool unbounded, Distance distance, Keep keep,
                          float& F2) const {
  int32 home[3] = {0, 0, 0};
  float fraction[3] = {0, 0, 0};
  for (int k = 0; k < Dims; ++k) {
    home[k] = FloorToInt(point[k]);
    fraction[k] = point[k] - static_cast<float>(home[k]);
  }
  const auto visit = [&](const int32* offset) {
    float gap[3] = {0, 0, 0};
    bool stepped = false;
    for (int k = 0; k < Dims; ++k) {
      gap[k] = Gap(fraction[k], offset[k]);
      stepped = stepped || offset[k] != 0;
    }
    if (stepped && !(F2 > distance(gap))) return;
    // A 2D offset has two entries.
    const int32 cell[3] = {home[0] + offset[0], home[1] + offset[1], Dims == 3 ? home[2] + offset[2] : 0};
    uint32 s = fB * static_cast<uint32>(cell[0]) + fA * static_cast<uint32>(cell[1]);
    if (Dims == 3) s += fC * static_cast<uint32>(cell[2]);
    keep(cell, s, pointsPerCell > 0 ? pointsPerCell : PointsPerCube(s));
  };
  const int32 origin[3] = {0, 0, 0};
  visit(origin);
  if (Dims == 2)
    for (const auto& offset : kRing2D) visit(offset);
  else
    for (const auto& offset : kRing3D) visit(offset);
  if (!unbounded) return;
  for (int32 ring = 2; ring <= kMaxRing; ++ring) {
    // The nearest a cell of this ring can be: ring - 1 whole cells and the smaller
    // fraction gap along the axis it is nearest on.
    float nearestSide = kFar;
    for (int k = 0; k < Dims; ++k) {
      float gap[3] = {0, 0, 0};
      gap[k] = std::min(fraction[k], 1 - fraction[k]) + static_cast<float>(ring - 1);
      nearestSide = std::min(nearestSide, distance(gap));
    }
    if (!(F2 > nearestSide)) return;
    int32 offset[3] = {0, 0, 0};
    const int32 zRange = Dims == 3 ? ring : 0;
    for (offset[2] = -zRange; offset[2] <= zRange; ++offset[2])
      for (offset[1] = -ring; offset[1] <= ring; ++offset[1])
        for (offset[0] = -ring; offset[0] <= ring; ++offset[0]) {
          const int32 reach = std::max({std::abs(offset[0]), std::abs(offset[1]), std::abs(offset[2])});
          if (reach == ring) visit(offset);
        }
  }
}

void TVoronoiBase::GetF1AndF2(float x, float y, int32 metric, float& F1, float& F2) const {
  const float q[2] = {x * kDensity, y * kDensity};
  Nearest nearest;
  const bool bounded = GrowsWithOffset(metric);
  const auto bound = [&](const float* gap) { return bounded ? PlainDistance2D(metric, gap[0], gap[1]) : 0.0f; };
  const auto keep = [&](const int32* cell, uint32 s, int32 count) {
    for (int32 n = 0; n < count; ++n) {
      s = CellStep(s, fB, fA);
      const uint32 id = s;
      s = CellStep(s, fB, fA);
      const float ex = CellCoordinate(cell[0], s);
      s = CellStep(s, fB, fA);
      const float ey = CellCoordinate(cell[1], s);
      nearest.Keep(PlainDistance2D(metric, ex - q[0], ey - q[1]), id, ex, ey);
    }
  };
  Search<2>(q, 0, Unbounded(metric), bound, keep, nearest.F2);
  F1 = std::sqrt(nearest.F1) / kDensity;
  F2 = std::sqrt(nearest.F2) / kDensity;
}

void TVoronoiBase::GetF1AndF2(float x, float y, float z, int32 metric, float& F1, float& F2) const {
  const float q[3] = {x * kDensity, y * kDensity, z * kDensity};
  Nearest nearest;
  const bool bounded = GrowsWithOffset(metric);
  const auto bound = [&](const float* gap) {
    return bounded ? PlainDistance3D(metric, gap[0], gap[1], gap[2]) : 0.0f;
  };
  const auto keep = [&](const int32* cell, uint32 s, int32 count) {
    for (int32 n = 0; n < count; ++n) {
      s = CellStep(s, fB, fA);
      const uint32 id = s;
      s = CellStep(s, fB, fA);
      const float ex = CellCoordinate(cell[0], s);
      s = CellStep(s, fB, fA);
      const float ey = CellCoordinate(cell[1], s);
      s = CellStep(s, fB, fA);
      const float ez = CellCoordinate(cell[2], s);
      nearest.Keep(PlainDistance3D(metric, ex - q[0], ey - q[1], ez - q[2]), id, ex, ey);
    }
  };
  Search<3>(q, 0, Unbounded(metric), bound, keep, nearest.F2);
  F1 = std::sqrt(nearest.F1) / kDensity;
  F2 = std::sqrt(nearest.F2) / kDensity;
}

void TVoronoiBase::GetF1AndF2(float x, float y, float sx, float sy, int32 metric, float& F1, float& F2, uint32& id1,
                              uint32& id2, TVector2& nearestPoint) const {
  const float q[2] = {x * kDensity, y * kDensity};
  Nearest nearest;
  // Negative (or NaN) weights make the distance fall with the offset somewhere.
  const bool weighted = sx >= 0 && sy >= 0;
  const bool bounded = weighted && (metric == 0 || metric == 5 || metric == 8 || metric == 10 || metric == 12);
  const bool unbounded = weighted && sx > 0 && sy > 0 && Unbounded(metric);
  const auto bound = [&](const float* gap) {
    return bounded ? StretchedDistance(metric, gap[0], gap[1], sx, sy) : 0.0f;
  };
  const auto keep = [&](const int32* cell, uint32 s, int32 count) {
    for (int32 n = 0; n < count; ++n) {
      s = CellStep(s, fB, fA);
      const uint32 id = s;
      s = CellStep(s, fB, fA);
      const float ex = CellCoordinate(cell[0], s);
      s = CellStep(s, fB, fA);
      const float ey = CellCoordinate(cell[1], s);
      nearest.Keep(StretchedDistance(metric, ex - q[0], ey - q[1], sx, sy), id, ex, ey);
    }
  };
  Search<2>(q, 3, unbounded, bound, keep, nearest.F2);
  F1 = std::sqrt(nearest.F1) / kDensity;
  F2 = std::sqrt(nearest.F2) / kDensity;
  id1 = nearest.id1;
  id2 = nearest.id2;
  nearestPoint = TVector2(nearest.position.x / kDensity, nearest.position.y / kDensity);
}

float TVoronoiBase::OctaveBound(float width) const {
  const float q = 0.5f / width;
  if (q < 2) return 2;
  return std::min(static_cast<float>(fOctaveLimit), q);
}

// The divisor of the sums starts at 1, not 0, as the cellular patterns were designed:
// with a single octave the result is half the plain distances, and every octave count
// keeps that weighting.
void TVoronoiBase::GetFractalF1AndF2(float x, float y, int32 metric, float gain, float width, float& F1,
                                     float& F2) const {
  F1 = F2 = 0;
  const float bound = OctaveBound(width);
  float weight = 1, total = 1, f = 1, o1 = 0, o2 = 0;
  while (f < bound / 2) {
    GetF1AndF2(f * x, f * y, metric, o1, o2);
    F1 += o1 * weight / f;
    F2 += o2 * weight / f;
    total += weight;
    weight *= gain;
    f *= 2.13f;
  }
  const float last = Clamp01(2 * (bound - f) / bound) * weight;
  GetF1AndF2(f * x, f * y, metric, o1, o2);
  F1 += o1 * last / f;
  F2 += o2 * last / f;
  total += last;
  F1 /= total;
  F2 /= total;
}

void TVoronoiBase::GetFractalF1AndF2(float x, float y, float z, int32 metric, float gain, float width, float& F1,
                                     float& F2) const {
  F1 = F2 = 0;
  const float bound = OctaveBound(width);
  float weight = 1, total = 1, f = 1, o1 = 0, o2 = 0;
  while (f < bound / 2) {
    GetF1AndF2(f * x, f * y, f * z, metric, o1, o2);
    F1 += o1 * weight / f;
    F2 += o2 * weight / f;
    total += weight;
    weight *= gain;
    f *= 2.13f;
  }
  const float last = Clamp01(2 * (bound - f) / bound) * weight;
  GetF1AndF2(f * x, f * y, f * z, metric, o1, o2);
  F1 += o1 * last / f;
  F2 += o2 * last / f;
  total += last;
  F1 /= total;
  F2 /= total;
}
