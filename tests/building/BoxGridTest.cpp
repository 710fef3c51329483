/*
 * Compares the grid's candidates with a direct overlap test of the boxes. A query may return boxes
 * that do not overlap, but it must not miss one that does, and its indices must ascend without
 * repeats. Each grid is built from an array of boxes before it is queried, and a candidate is an
 * index into that array. Random layouts check this general rule, while boxes and queries that are
 * not finite are checked against exact lists.
 */
#include "building/elements/PBoxGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Boxes that only touch count as overlapping: 0 to 1 meets 1 to 2. A query of no size therefore
// works as a point.
bool Overlap(const TBBox2D& a, const TBBox2D& b) {
  return !(a.fMin.x > b.fMax.x || a.fMax.x < b.fMin.x || a.fMin.y > b.fMax.y || a.fMax.y < b.fMin.y);
}

std::vector<uint32> Query(const BoxGrid& grid, const TBBox2D& query) {
  TMCArray<uint32> candidates;
  grid.Query(query, candidates);
  return {candidates.begin(), candidates.end()};
}

// Every box that overlaps the query is among the candidates, which are ascending and
// unique: a caller testing them in order finds the first box it would have found.
void ExpectSuperset(const TMCArray<TBBox2D>& boxes, const BoxGrid& grid, const TBBox2D& query) {
  const std::vector<uint32> candidates = Query(grid, query);
  for (std::size_t k = 1; k < candidates.size(); ++k) ASSERT_LT(candidates[k - 1], candidates[k]);
  // Both sequences ascend, so one forward pass is enough. With candidates 2 and 5, box 5 moves k
  // past the 2 and finds its match.
  std::size_t k = 0;
  for (uint32 i = 0; i < boxes.GetElemCount(); ++i) {
    while (k < candidates.size() && candidates[k] < i) ++k;
    if (Overlap(boxes[i], query)) {
      ASSERT_TRUE(k < candidates.size() && candidates[k] == i)
          << "box " << i << " overlaps (" << query.fMin.x << "," << query.fMin.y << ")";
    }
  }
}

TEST(BoxGrid, QueriesFindEveryOverlappingBoxInOrderOnEachSpread) {
  struct Spread {
    const char* name;
    float width, height, size;
  };
  // A square plan, a long thin row, a column, boxes all at one place, boxes larger than
  // the plan's cells.
  const Spread spreads[] = {{"square", 100, 100, 3},  {"row", 4000, 4, 3}, {"column", 0, 500, 2},
                            {"one place", 0, 0, 0}, {"large", 50, 50, 40}};
  for (const Spread& spread : spreads) {
    SCOPED_TRACE(spread.name);
    // The fixed seed repeats the same layout for each run of a spread, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    TMCArray<TBBox2D> boxes;
    for (int i = 0; i < 500; ++i) {
      const TVector2 corner(unit(random) * spread.width, unit(random) * spread.height);
      boxes.AddElem({corner, corner + TVector2(unit(random) * spread.size, unit(random) * spread.size)});
    }
    BoxGrid grid;
    grid.Build(boxes);
    for (int q = 0; q < 300; ++q) {
      // Queries also start outside the plan: for a width of 100 the corner runs from -5 to 115.
      const TVector2 corner(unit(random) * spread.width * 1.2f - 5, unit(random) * spread.height * 1.2f - 5);
      // Every third query is a single point.
      const float size = q % 3 == 0 ? 0 : unit(random) * 10;
      ExpectSuperset(boxes, grid, {corner, corner + TVector2(size, size)});
    }
  }
}

TEST(BoxGrid, BoxesThatAreNotFiniteOrEmptyAreCandidatesEverywhere) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  TMCArray<TBBox2D> boxes;
  boxes.AddElem({TVector2(0, 0), TVector2(1, 1)});
  boxes.AddElem({TVector2(nan, 0), TVector2(1, 1)});
  boxes.AddElem({TVector2(-inf, 0), TVector2(1, 1)});
  boxes.AddElem(TBBox2D());  // empty
  boxes.AddElem({TVector2(100, 100), TVector2(101, 101)});
  BoxGrid grid;
  grid.Build(boxes);
  // Box 0 is finite and far away, so it is left out. Box 4 is the real hit, and 1 to 3 come along
  // because they cannot be placed.
  EXPECT_EQ(Query(grid, {TVector2(100, 100), TVector2(100, 100)}), (std::vector<uint32>{1, 2, 3, 4}));
}

TEST(BoxGrid, AQueryThatIsNotFiniteGetsEveryBox) {
  TMCArray<TBBox2D> boxes;
  for (int i = 0; i < 4; ++i) boxes.AddElem({TVector2(10.0f * i, 0), TVector2(10.0f * i + 1, 1)});
  BoxGrid grid;
  grid.Build(boxes);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Query(grid, {TVector2(nan, 0), TVector2(nan, 0)}), (std::vector<uint32>{0, 1, 2, 3}));
  BoxGrid none;
  // A grid built from no boxes must still answer, with an empty list.
  none.Build(TMCArray<TBBox2D>());
  EXPECT_TRUE(Query(none, {TVector2(0, 0), TVector2(1, 1)}).empty());
}

}  // namespace
