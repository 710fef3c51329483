// The scan beam's mending of its order (ScanBeam::MoveUp in the node sweep): a record out
// of order moves up past the records of larger keys only, so records of equal keys keep
// their order, as the stable sort of the whole beam would leave them. Records of equal
// keys in another order change which link the extraction starts a contour from: the
// fixture's intersection (crossing outlines whose links meet at shared heights) answers
// its one contour from a fixed first point.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "building/kernels/KBoolEngine.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool_test::StepEngine;

namespace {

using Contour = std::vector<std::pair<long long, long long>>;

std::vector<Contour> Operate(const std::vector<Contour>& a, const std::vector<Contour>& b, kbool::BOOL_OP op,
                             bool linkHoles = false) {
  StepEngine engine;
  engine.SetLinkHoles(linkHoles);
  for (const kbool::GroupType group : {kbool::GROUP_A, kbool::GROUP_B}) {
    for (const Contour& contour : group == kbool::GROUP_A ? a : b) {
      EXPECT_TRUE(engine.StartPolygonAdd(group));
      for (const auto& [x, y] : contour) engine.AddPoint(static_cast<double>(x), static_cast<double>(y));
      engine.EndPolygonAdd();
    }
  }
  EXPECT_TRUE(engine.Do_Operation(op));
  std::vector<Contour> result;
  while (engine.StartPolygonGet()) {
    result.emplace_back();
    while (engine.PolygonHasMorePoints())
      result.back().emplace_back(static_cast<long long>(engine.GetPolygonXPoint()),
                                 static_cast<long long>(engine.GetPolygonYPoint()));
    engine.EndPolygonGet();
  }
  return result;
}

TEST(ScanBeam, MendedBeamKeepsRecordsOfEqualKeysInOrder) {
  const std::vector<Contour> a = {
      {{101466, 13088}, {70784, 105536}, {80164, 68857}, {51929, 51978}, {111991, 48493}, {93211, 74221},
       {84385, 54160}, {26279, 81549}, {69391, 112573}, {92563, 110802}},
      {{28401, -14450}, {87237, 51680}, {94914, 69846}, {73785, 34324}},
      {{9742, 13095}, {94064, 31069}, {14856, 32313}, {65057, 29071}, {-2456, 64189}, {20827, 91767}},
  };
  const std::vector<Contour> b = {{{106361, 47773}, {92055, 27476}, {82234, 78162}, {31678, 37669}, {47591, 50719}}};
  const std::vector<Contour> expected = {{{84385, 54160}, {106361, 47773}, {92055, 27476}}};
  EXPECT_EQ(Operate(a, b, kbool::BOOL_AND), expected);
}

// The hole sweep notes the records ending at a node before it bridges any corner there;
// the sorts of its bridging may leave them apart, with records ending elsewhere between
// them, and then only a walk of the beam finds them. Leaving the run that starts at the
// first noted record instead took a record ending elsewhere, and the second triangle was
// bridged to a link that does not bound the area above it.
TEST(ScanBeam, HoleSweepFindsRecordsEndingAtANodeAfterBridgesMovedThemApart) {
  const std::vector<Contour> a = {
      {{-93100000, -7360000}, {-29070000, 83920000}, {-29820000, 89790000}, {81540000, 2300000}}};
  const std::vector<Contour> b = {{{-31320000, -3430000}, {-29820000, -3320000}, {-29010000, -9460000}},
                                  {{-29960000, 31970000}, {-27820000, 31890000}, {-26740000, 34310000}}};
  const std::vector<Contour> expected = {
      {{-29820000, 89790000}, {-26740000, 87370197}, {-26740000, 34310000}, {-29960000, 31970000},
       {-29820000, 31964766}, {-29820000, -3320000}, {-31320000, -3430000}, {-31127662, -3932075},
       {-29749311, -3855833}, {-29820000, -3320000}, {-29820000, 31964766}, {-27820000, 31890000},
       {-26740000, 34310000}, {-26740000, 87370197}, {81540000, 2300000}, {-29749311, -3855833},
       {-29010000, -9460000}, {-31127662, -3932075}, {-93100000, -7360000}, {-29070000, 83920000}}};
  EXPECT_EQ(Operate(a, b, kbool::BOOL_EXOR, true), expected);
}

// The hole sweep stops right of the last link it may still bridge from: the links at the
// top of a hole, and the links a hole's corner is handed to, which reach right past the
// holes here. Stopping at the holes' right ends left the corners unbridged, and each hole
// came back as a contour of its own.
TEST(ScanBeam, HoleSweepRunsOnToTheLinksGivenAHoleCorner) {
  struct Case {
    const char* name;
    std::vector<Contour> holes;
    std::vector<Contour> expected;
  };
  const std::vector<Contour> outline = {{{0, 0}, {0, 100000000}, {100000000, 100000000}, {100000000, 0}}};
  const std::vector<Case> cases = {
      {"one hole at the left",
       {{{10000000, 40000000}, {10000000, 60000000}, {30000000, 60000000}, {30000000, 40000000}}},
       {{{100000000, 100000000}, {100000000, 0}, {0, 0}, {0, 100000000}, {10000000, 100000000}, {10000000, 60000000},
         {10000000, 40000000}, {30000000, 40000000}, {30000000, 60000000}, {10000000, 60000000},
         {10000000, 100000000}}}},
      {"one above the other",
       {{{10000000, 70000000}, {10000000, 90000000}, {30000000, 90000000}, {30000000, 70000000}},
       {{15000000, 10000000}, {15000000, 30000000}, {25000000, 30000000}, {25000000, 10000000}}},
       {{{100000000, 100000000}, {100000000, 0}, {0, 0}, {0, 100000000}, {10000000, 100000000}, {10000000, 90000000},
         {10000000, 70000000}, {15000000, 70000000}, {15000000, 30000000}, {15000000, 10000000},
         {25000000, 10000000}, {25000000, 30000000}, {15000000, 30000000}, {15000000, 70000000},
         {30000000, 70000000}, {30000000, 90000000}, {10000000, 90000000}, {10000000, 100000000}}}},
      {"a long hole's top reaches right",
       {{{10000000, 40000000}, {10000000, 60000000}, {90000000, 62000000}, {30000000, 40000000}}},
       {{{100000000, 100000000}, {100000000, 0}, {0, 0}, {0, 100000000}, {90000000, 100000000}, {90000000, 62000000},
         {10000000, 60000000}, {10000000, 40000000}, {30000000, 40000000}, {90000000, 62000000},
         {90000000, 100000000}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Operate(outline, c.holes, kbool::BOOL_A_SUB_B, true), c.expected) << c.name;
}

}  // namespace
