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

std::vector<Contour> Operate(const std::vector<Contour>& a, const std::vector<Contour>& b, kbool::BOOL_OP op) {
  StepEngine engine;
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

}  // namespace
