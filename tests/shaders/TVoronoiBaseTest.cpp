/*
 * Checks the culled cellular-noise searches of TVoronoiBase against an exhaustive reference, and
 * the distance formulas under them against worked numbers. BruteForce rebuilds the points of each
 * cell from the object's own coefficients and takes the metric as a callable, so one loop serves
 * the plain and the stretched forms in two and three dimensions. Most results are compared for
 * exact float equality, so reference and engine must do the same arithmetic in the same order.
 * Further tests cover units, fractal sums and a run without the fixture's host.
 */
#include "shaders/engines/TVoronoiBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "ShaderTestSupport.h"
#include "shaders/engines/CellularMetrics.h"
#include "shaders/engines/FloorToInt.h"

namespace {

// Cells per caller's unit. It has to equal the engine's own scale, or the exact comparisons below
// fail.
constexpr float kDensity = 0.39815f;

// Every feature point of the cells within `radius` of the query's cell, tested one by
// one: the reference the culled search must agree with.
struct BruteForce {
  const TVoronoiBase& cells;
  int dims;
  int32 pointsPerCell;  // 0: from the count table
  std::function<float(const float* d)> distance;

  // Works in cell units on raw distances, and only at the end takes the root and returns to the
  // caller's units. id1 is left untouched if no point beats the starting 1e20, so the caller must
  // initialise it.
  void Run(const float* query, int radius, float& F1, float& F2, uint32& id1) const {
    float q[3] = {query[0] * kDensity, query[1] * kDensity, dims == 3 ? query[2] * kDensity : 0};
    const int32 home[3] = {FloorToInt(q[0]), FloorToInt(q[1]),
                           FloorToInt(q[2])};
    F1 = F2 = 1e20f;
    const int zr = dims == 3 ? radius : 0;
    for (int dz = -zr; dz <= zr; ++dz)
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const int32 cell[3] = {home[0] + dx, home[1] + dy, home[2] + dz};
          // Negative cell indices are cast to unsigned first, so that the products wrap modulo
          // 2^32 instead of overflowing a signed integer.
          uint32 s = cells.fB * static_cast<uint32>(cell[0]) + cells.fA * static_cast<uint32>(cell[1]);
          if (dims == 3) s += cells.fC * static_cast<uint32>(cell[2]);
          const int32 n = pointsPerCell ? pointsPerCell : PointsPerCube(s);
          for (int32 k = 0; k < n; ++k) {
            // One sequence runs through all points of a cell: a step for the id, then one per
            // axis. Skipping or reordering a step moves the points after it; in 3D, point k starts
            // after 4k steps.
            s = CellStep(s, cells.fB, cells.fA);
            const uint32 id = s;
            float d[3] = {0, 0, 0};
            for (int axis = 0; axis < dims; ++axis) {
              s = CellStep(s, cells.fB, cells.fA);
              d[axis] = CellCoordinate(cell[axis], s) - q[axis];
            }
            const float distance_ = distance(d);
            // Strict comparisons let a tie with F1 fall through to F2, and id1 stays with the
            // point visited first. Distances 4, 4 and 9 leave F1 = F2 = 4 before the root.
            if (distance_ < F1) {
              F2 = F1;
              F1 = distance_;
              id1 = id;
            } else if (distance_ < F2) {
              F2 = distance_;
            }
          }
        }
    F1 = std::sqrt(F1) / kDensity;
    F2 = std::sqrt(F2) / kDensity;
  }
};

// The metrics whose distance grows without bound find the nearest points of the whole
// pattern; the others those of the home cell's block.
int SearchRadius(int metric) { return metric == 0 || metric == 5 || metric == 8 || metric == 10 ? 4 : 1; }

class TVoronoiBaseTest : public BoundHostTest {
 protected:
  void SetUp() override {
    BoundHostTest::SetUp();
    // Seeded after the base SetUp, because without the fixture's host the points collapse onto
    // their cell corners, as EveryPointLiesOnItsCellCorner shows.
    fCells.SetSeed(2468);
  }
  std::vector<TVector3> Queries(int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-40, 40);
    std::vector<TVector3> queries;
    for (int k = 0; k < count; ++k) queries.emplace_back(coordinate(random), coordinate(random), coordinate(random));
    return queries;
  }
  TVoronoiBase fCells;
};

TEST_F(TVoronoiBaseTest, PlainSearchesFindTheNearestTwoOfEveryMetric) {
  for (int metric = 0; metric <= 13; ++metric) {
    const BruteForce plane{fCells, 2, 0, [&](const float* d) { return PlainDistance2D(metric, d[0], d[1]); }};
    const BruteForce space{fCells, 3, 0, [&](const float* d) { return PlainDistance3D(metric, d[0], d[1], d[2]); }};
    for (const TVector3& q : Queries(300)) {
      const float point[3] = {q.x, q.y, q.z};
      float F1 = 0, F2 = 0, b1 = 0, b2 = 0;
      uint32 id = 0;
      fCells.GetF1AndF2(q.x, q.y, metric, F1, F2);
      plane.Run(point, SearchRadius(metric), b1, b2, id);
      ASSERT_EQ(F1, b1) << "metric " << metric << " at " << q.x << ", " << q.y;
      ASSERT_EQ(F2, b2) << "metric " << metric << " at " << q.x << ", " << q.y;
      ASSERT_LE(F1, F2);
      fCells.GetF1AndF2(q.x, q.y, q.z, metric, F1, F2);
      space.Run(point, SearchRadius(metric), b1, b2, id);
      ASSERT_EQ(F1, b1) << "3D metric " << metric << " at " << q.x << ", " << q.y << ", " << q.z;
      ASSERT_EQ(F2, b2) << "3D metric " << metric << " at " << q.x << ", " << q.y << ", " << q.z;
    }
  }
}

TEST_F(TVoronoiBaseTest, StretchedSearchFindsTheNearestTwoForEveryStretch) {
  const float stretches[][2] = {{1, 1}, {10, 1}, {1, 0.5f}, {100, 1}, {0.5f, 31.6f}, {0, 0}};
  for (int metric = 0; metric <= 13; ++metric)
    for (const auto& stretch : stretches) {
      const float sx = stretch[0], sy = stretch[1];
      const BruteForce plane{fCells, 2, 3, [&](const float* d) { return StretchedDistance(metric, d[0], d[1], sx, sy); }};
      // A zero stretch takes that axis out of the distance, which then no longer grows without
      // bound, so even these metrics are compared over the home block.
      const bool unbounded = (metric == 0 || metric == 5 || metric == 8 || metric == 10) && sx > 0 && sy > 0;
      // A stretch of 100 makes cells a tenth as wide along x: far more cells can hold
      // a nearer point.
      const int radius = unbounded ? 8 : 1;
      for (const TVector3& q : Queries(200)) {
        const float point[3] = {q.x, q.y, 0};
        float F1 = 0, F2 = 0, b1 = 0, b2 = 0;
        uint32 id1 = 0, id2 = 0, b1id = 0;
        TVector2 nearest;
        fCells.GetF1AndF2(q.x, q.y, sx, sy, metric, F1, F2, id1, id2, nearest);
        plane.Run(point, radius, b1, b2, b1id);
        ASSERT_EQ(F1, b1) << "metric " << metric << " stretch " << sx << ", " << sy << " at " << q.x << ", " << q.y;
        ASSERT_EQ(F2, b2) << "metric " << metric << " stretch " << sx << ", " << sy << " at " << q.x << ", " << q.y;
        // On a tie the reported point depends on the visiting order, so the id is compared only
        // when F1 is strictly smaller.
        if (F1 < F2) {
          EXPECT_EQ(id1, b1id);
        }
      }
    }
}

TEST_F(TVoronoiBaseTest, NearestPointIsReportedInTheCallersUnits) {
  float F1 = 0, F2 = 0;
  uint32 id1 = 0, id2 = 0;
  TVector2 nearest;
  fCells.GetF1AndF2(3.3f, -7.1f, 1, 1, 0, F1, F2, id1, id2, nearest);
  EXPECT_NEAR((nearest - TVector2(3.3f, -7.1f)).GetLength(), F1, 1e-4);
  float G1 = 0, G2 = 0;
  fCells.GetF1AndF2(nearest.x, nearest.y, 1, 1, 0, G1, G2, id1, id2, nearest);
  EXPECT_NEAR(G1, 0, 1e-3);
  EXPECT_NE(id1, id2);
}

TEST_F(TVoronoiBaseTest, SeedsAgreeAndFractalFormsStartFromZero) {
  TVoronoiBase again;
  EXPECT_EQ(again.fC, 0u);
  EXPECT_EQ(again.fOctaveLimit, 100);
  again.SetSeed(2468);
  float a1 = 0, a2 = 0, b1 = 0, b2 = 0;
  fCells.GetF1AndF2(1.5f, 2.5f, 3.5f, 0, a1, a2);
  again.GetF1AndF2(1.5f, 2.5f, 3.5f, 0, b1, b2);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a2, b2);

  // Width 1 is one octave over a divisor that starts at 1: half the plain distances,
  // whatever the outputs held before.
  fCells.GetF1AndF2(1.5f, 2.5f, 0, a1, a2);
  b1 = b2 = 123;
  fCells.GetFractalF1AndF2(1.5f, 2.5f, 0, 0.5f, 1, b1, b2);
  EXPECT_FLOAT_EQ(b1, a1 / 2);
  EXPECT_FLOAT_EQ(b2, a2 / 2);
  fCells.GetF1AndF2(1.5f, 2.5f, 3.5f, 0, a1, a2);
  b1 = b2 = -5;
  fCells.GetFractalF1AndF2(1.5f, 2.5f, 3.5f, 0, 0.5f, 1, b1, b2);
  EXPECT_FLOAT_EQ(b1, a1 / 2);
  EXPECT_FLOAT_EQ(b2, a2 / 2);
  fCells.GetFractalF1AndF2(1.5f, 2.5f, 3.5f, 0, 0.5f, 0.01f, b1, b2);
  EXPECT_GT(b1, 0);
  EXPECT_LE(b1, b2);
}

TEST(TVoronoiBaseWithoutRandomSourceTest, EveryPointLiesOnItsCellCorner) {
  TVoronoiBase cells;
  cells.SetSeed(5);
  float F1 = 0, F2 = 0;
  // Dividing by kDensity puts the query at (0.25, 0.4) in cell units, nearest to corner (0, 0):
  // the root of 0.0625 + 0.16 is 0.4717, or about 1.185 units. No other corner is as near, so F1
  // == F2 means several points share this one.
  cells.GetF1AndF2(0.25f / kDensity, 0.4f / kDensity, 0, F1, F2);
  const float expected = std::sqrt(0.25f * 0.25f + 0.4f * 0.4f) / kDensity;
  EXPECT_NEAR(F1, expected, 1e-4);
  EXPECT_EQ(F1, F2);
  for (int metric : {1, 2, 3, 13}) {
    cells.GetF1AndF2(0.3f, 0.7f, metric, F1, F2);
    EXPECT_EQ(F1, 0) << metric;
    EXPECT_EQ(F2, 0) << metric;
  }
  // A NaN query ends, with the far distance.
  cells.GetF1AndF2(std::nanf(""), 1, 0, F1, F2);
  // Comparisons with NaN are false, so no point replaces the starting distance; in the reference
  // above, 1e20 would come out as about 2.5e10.
  EXPECT_GT(F2, 1e9f);
}

TEST(CellularMetricsTest, DistancesByMetricCode) {
  // The negative dy separates signed from unsigned metrics: metric 4 adds signed cubes, 0.027 -
  // 0.064, while metric 5 adds their sizes. The values are raw, before the root the searches take,
  // so metric 0 gives 0.09 + 0.16 = 0.25.
  const float dx = 0.3f, dy = -0.4f, dz = 0.5f;
  struct Case {
    int metric;
    float plane, space;
  };
  const Case cases[] = {
      {0, 0.25f, 0.5f},
      {1, 0, 0},
      {4, std::fabs(0.027f - 0.064f), std::fabs(0.027f - 0.064f + 0.125f)},
      {5, (0.027f + 0.064f) * 1.4f, (0.027f + 0.064f + 0.125f) * 1.4f},
      {6, 0.24f, 0.12f},
      {7, 0.3f, 0.3f},
      {8, 0.4f, 0.5f},
      {9, 0.1f, 0.4f},
      {10, 0.7f, 1.2f},
      {11, (std::pow(0.9f, 1.0f) + std::pow(0.9f, 0.75f)) * 0.5f,
       (std::pow(0.9f, 1.0f) + std::pow(0.9f, 0.75f) + std::pow(0.9f, 0.6f)) * 0.5f},
      {12, (std::pow(0.3f, 1.0f) + std::pow(0.3f, 0.75f)) * 0.5f,
       (std::pow(0.3f, 1.0f) + std::pow(0.3f, 0.75f) + std::pow(0.3f, 0.6f)) * 0.5f},
      {13, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PlainDistance2D(c.metric, dx, dy), c.plane, 1e-6) << c.metric;
    EXPECT_NEAR(PlainDistance3D(c.metric, dx, dy, dz), c.space, 1e-6) << c.metric;
  }
  EXPECT_NEAR(StretchedDistance(0, dx, dy, 10, 1), 0.9f + 0.16f, 1e-6);
  EXPECT_NEAR(StretchedDistance(8, dx, dy, 10, 1), 3, 1e-6);
  for (int metric : {4, 6, 7, 9, 11}) EXPECT_EQ(StretchedDistance(metric, dx, dy, 10, 1), 0) << metric;
}

}  // namespace
