// Properties of the polygon difference over many seeded random inputs: the area equals an
// independently computed area of A minus B, every contour is closed and clockwise, every
// point lies on the thousandth grid, output edges never cross, and the same input gives
// the same output.
#include <gtest/gtest.h>

#include <random>

#include "tests/kernels/KernelTestSupport.h"
#include "tests/kernels/RandomPolygons.h"
#include "tests/kernels/ReferenceArea.h"

using namespace kernel_test;

namespace {

// Builds random sets of kept outlines and holes and checks the polygon difference by properties
// instead of stored results. A maker function turns a seed into a Case; CheckCases takes such a
// maker with a seed range, sends each case through RunCase, compares the area with the reference,
// looks at winding, grid and crossings, and then runs the case a second time for equality. The two
// lists of a Case end up as the wrapper's kept and subtracted groups. Makers draw everything from
// a generator seeded with their argument, so the seed in a failure message names the input.
struct Case {
  std::vector<std::vector<Pt>> kept;
  std::vector<std::vector<Pt>> holes;
};

// A wall face with openings on a coarse grid: axis-aligned rectangles that often share
// edges and corners with each other and with the face.
Case MakeGridCase(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> count(0, 8), cell(0, 20), size(1, 8);
  std::bernoulli_distribution coin(0.5);
  Case c;
  const double g = 0.25;
  // The face is 1 to 6 wide and 1 to 3.5 high. Halving the cell is an integer division, so h stays
  // on the quarter grid: a cell of 7 gives 0.25 * (4 + 3) = 1.75.
  const double w = g * (4 + cell(random)), h = g * (4 + cell(random) / 2);
  c.kept.push_back({{0, 0}, {0, h}, {w, h}, {w, 0}});
  if (coin(random)) {
    // Here g * cell(random) is already a double when it is halved, so y0 can fall on eighths: a
    // cell of 3 gives 0.375.
    const double x0 = g * cell(random), y0 = g * cell(random) / 2;
    // Each size(random) is a new draw, so the two upper corners can differ in height and the right
    // side can lean.
    c.kept.push_back({{x0, y0}, {x0, y0 + g * size(random)}, {x0 + g * size(random), y0 + g * size(random)}, {x0 + g * size(random), y0}});
  }
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    // Openings may start up to 0.5 left of the face and 0.25 below it, so some of them cut its
    // border.
    const double x0 = g * (cell(random) - 2), y0 = g * (cell(random) / 2 - 1);
    const double x1 = x0 + g * size(random), y1 = y0 + g * size(random);
    // The first corner order is clockwise, the second counter-clockwise; the result must not
    // depend on which one is drawn.
    if (coin(random))
      c.holes.push_back({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
    else
      c.holes.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  }
  return c;
}

// Nearly coincident outlines: rectangles and triangles whose corners lie a few
// thousandths from each other's corners and edges, the case that merging and snapping
// must settle.
Case MakeNearCase(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> offset(-3, 3), count(1, 5), kind(0, 2);
  std::bernoulli_distribution coin(0.5);
  Case c;
  c.kept.push_back({{0, 0}, {0, 2}, {3, 2}, {3, 0}});
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    // Every call draws again, so each coordinate moves on its own by -0.003 to 0.003.
    auto d = [&] { return offset(random) * 0.001; };
    std::vector<Pt> outline;
    switch (kind(random)) {
      // Without the offsets this rectangle stands on the face's bottom edge, the next one shares
      // the corner (3, 2), and the triangle has the face's bottom corners and a tip on its top
      // edge.
      case 0: outline = {{0.5 + d(), 0 + d()}, {0.5 + d(), 1 + d()}, {1.5 + d(), 1 + d()}, {1.5 + d(), 0 + d()}}; break;
      case 1: outline = {{1 + d(), 1 + d()}, {1 + d(), 2 + d()}, {3 + d(), 2 + d()}, {3 + d(), 1 + d()}}; break;
      default: outline = {{0 + d(), 0 + d()}, {1.5 + d(), 2 + d()}, {3 + d(), 0 + d()}}; break;
    }
    if (coin(random)) std::reverse(outline.begin(), outline.end());
    if (coin(random))
      c.holes.push_back(outline);
    else
      c.kept.push_back(outline);
  }
  return c;
}

// Wiggly stars with many corners and many holes.
Case MakeBusyCase(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> keptCount(1, 4), holeCount(2, 10), corners(10, 60);
  std::uniform_real_distribution<double> position(0.0, 10.0), radius(1.0, 5.0);
  std::bernoulli_distribution coin(0.5);
  Case c;
  const int nk = keptCount(random);
  for (int i = 0; i < nk; ++i) {
    const double r = radius(random);
    c.kept.push_back(RandomStar(random, corners(random), position(random), position(random), 0.1 * r, r, coin(random)));
  }
  const int nh = holeCount(random);
  for (int i = 0; i < nh; ++i) {
    const double r = radius(random) * 0.5;
    c.holes.push_back(RandomStar(random, corners(random), position(random), position(random), 0.1 * r, r, coin(random)));
  }
  return c;
}

Case MakeCase(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> keptCount(1, 3), holeCount(0, 4), corners(3, 14);
  std::uniform_real_distribution<double> position(0.0, 10.0), radius(0.5, 4.0);
  std::bernoulli_distribution coin(0.5);
  Case c;
  const int nk = keptCount(random);
  for (int i = 0; i < nk; ++i) {
    const double r = radius(random);
    c.kept.push_back(RandomStar(random, corners(random), position(random), position(random), 0.3 * r, r, coin(random)));
  }
  const int nh = holeCount(random);
  for (int i = 0; i < nh; ++i) {
    const double r = radius(random) * 0.6;
    c.holes.push_back(RandomStar(random, corners(random), position(random), position(random), 0.3 * r, r, coin(random)));
  }
  return c;
}

std::string DescribeCase(const Case& c) {
  std::string text;
  auto add = [&](const char* group, const std::vector<Pt>& outline) {
    text += group;
    for (const Pt& p : outline) {
      char buffer[64];
      // Three decimals show the offsets of MakeNearCase in full, and snprintf cuts the text rather
      // than overrun the buffer.
      std::snprintf(buffer, sizeof(buffer), " %.3f %.3f", p.first, p.second);
      text += buffer;
    }
    text += "\n";
  };
  for (const auto& k : c.kept) add("A", k);
  for (const auto& h : c.holes) add("B", h);
  return text;
}

// The list an outline comes from decides its hole flag, not its winding. A new wrapper for every
// call keeps one case from influencing the next.
bool RunCase(const Case& c, TMCClassArray<FlatPolygon>& out) {
  BooleanPolygon boolean;
  for (const auto& k : c.kept) boolean.AddPolygon(MakePolygon(k, false));
  for (const auto& h : c.holes) boolean.AddPolygon(MakePolygon(h, true));
  FlatMesh mesh;
  return boolean.GetPolygons(out, false, mesh);
}

// Proper crossing of segments ab and cd in integer thousandths.
bool ProperlyCross(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy, int64_t dx, int64_t dy) {
  auto orient = [](int64_t px, int64_t py, int64_t qx, int64_t qy, int64_t rx, int64_t ry) {
    // The product of two 64-bit differences can need more than 64 bits, so it is formed in 128
    // bits and only its sign is returned.
    const __int128 v = static_cast<__int128>(qx - px) * (ry - py) - static_cast<__int128>(qy - py) * (rx - px);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
  };
  const int o1 = orient(ax, ay, bx, by, cx, cy), o2 = orient(ax, ay, bx, by, dx, dy);
  const int o3 = orient(cx, cy, dx, dy, ax, ay), o4 = orient(cx, cy, dx, dy, bx, by);
  // Both products must be strictly negative, so shared end points, touching edges and collinear
  // overlaps do not count; contours with bridges need that. For (0,0)-(2,2) and (0,2)-(2,0) the
  // signs are 1, -1, -1, 1: a crossing.
  return o1 * o2 < 0 && o3 * o4 < 0;
}

void CheckNoCrossings(const TMCClassArray<FlatPolygon>& out, uint32_t seed) {
  struct Seg { int64_t ax, ay, bx, by; };
  std::vector<Seg> segs;
  for (const FlatPolygon& p : out) {
    const uint32 n = p.points.GetElemCount();
    for (uint32 i = 0; i < n; ++i) {
      const auto& a = p.points[i];
      // The modulo joins the last point to the first, which the contour does not repeat for
      // closing.
      const auto& b = p.points[(i + 1) % n];
      // Rounding restores the exact thousandth from the float: 0.7f * 1000.0 is slightly below 700
      // and becomes 700.
      segs.push_back({std::llround(a.x * 1000.0), std::llround(a.y * 1000.0), std::llround(b.x * 1000.0),
                      std::llround(b.y * 1000.0)});
    }
  }
  for (std::size_t i = 0; i < segs.size(); ++i)
    for (std::size_t j = i + 1; j < segs.size(); ++j) {
      const Seg& s = segs[i];
      const Seg& t = segs[j];
      // The assertion leaves only this function, so one crossing is reported per seed and
      // CheckCases goes on.
      ASSERT_FALSE(ProperlyCross(s.ax, s.ay, s.bx, s.by, t.ax, t.ay, t.bx, t.by))
          << "seed " << seed << " edges " << i << " and " << j << " cross\n" << Describe(out);
    }
}

void CheckCases(Case (*make)(uint32_t), uint32_t first, uint32_t last) {
  int failures = 0;
  for (uint32_t seed = first; seed <= last; ++seed) {
    const Case c = make(seed);
    TMCClassArray<FlatPolygon> out;
    const bool ok = RunCase(c, out);
    EXPECT_TRUE(ok) << "seed " << seed << "\n" << DescribeCase(c);
    if (!ok) {
      ++failures;
      continue;
    }
    const double expected = ReferenceDifferenceArea(c.kept, c.holes);
    double perimeter = 0;
    for (const FlatPolygon& p : out) perimeter += Perimeter({PointsOf(p)});
    // Snapping can move an edge by about a thousandth, which changes the area by about that times
    // its length. A perimeter of 20 allows 0.020001; an empty result allows only 1e-6.
    const double tolerance = 0.001 * perimeter + 1e-6;
    // Clockwise contours have negative signed area, hence the minus sign.
    EXPECT_NEAR(-SignedArea(out), expected, tolerance) << "seed " << seed << "\n" << Describe(out);
    for (const FlatPolygon& p : out) {
      EXPECT_GE(p.points.GetElemCount(), 3u) << "seed " << seed;
      EXPECT_LT(SignedArea(p), 0.0) << "seed " << seed << " contour not clockwise";
      for (const auto& v : p.points) {
        EXPECT_TRUE(OnThousandthGrid(v.x) && OnThousandthGrid(v.y)) << "seed " << seed << " point off grid";
      }
    }
    CheckNoCrossings(out, seed);
    TMCClassArray<FlatPolygon> again;
    // The second run uses its own wrapper, so a result that depended on addresses or leftover
    // state could show up as a difference.
    RunCase(c, again);
    // Unlike the crossing check, a failed assertion here ends the whole seed loop.
    ASSERT_EQ(again.GetElemCount(), out.GetElemCount()) << "seed " << seed;
    for (uint32 i = 0; i < out.GetElemCount(); ++i) {
      ASSERT_EQ(again[i].points.GetElemCount(), out[i].points.GetElemCount()) << "seed " << seed;
      for (uint32 k = 0; k < out[i].points.GetElemCount(); ++k) EXPECT_EQ(again[i].points[k], out[i].points[k]);
    }
    // HasFailure stays true once anything in the test has failed, so later seeds count as well,
    // and the loop ends soon after the first failure instead of flooding the log.
    if (::testing::Test::HasFailure() && failures++ > 5) break;
  }
}

}  // namespace

// Both ends of the range are included, so a single seed n can be repeated with
// CheckCases(MakeCase, n, n).
TEST(BooleanPolygonProperties, RandomStarDifferencesMatchReferenceAndAreWellFormed) { CheckCases(MakeCase, 1, 2000); }

TEST(BooleanPolygonProperties, RandomGridDifferencesMatchReferenceAndAreWellFormed) { CheckCases(MakeGridCase, 1, 2000); }

TEST(BooleanPolygonProperties, NearlyCoincidentOutlinesMatchReferenceAndAreWellFormed) { CheckCases(MakeNearCase, 1, 2000); }

// The crossing check compares all pairs of edges, so its cost grows with the square of their
// number: 1000 edges make 499500 pairs. This maker gets 200 seeds, not 2000.
TEST(BooleanPolygonProperties, BusyDifferencesMatchReferenceAndAreWellFormed) { CheckCases(MakeBusyCase, 1, 200); }
