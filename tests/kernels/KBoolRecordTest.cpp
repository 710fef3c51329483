// A beam record's proof that it stays above its neighbour (Record::StaysAbove): wherever
// it answers true, the ysps the record and its neighbour compute there are apart in that
// order, for links of small and huge coordinates, steep and level ones, links meeting at a
// node and nearly parallel ones a few steps apart; and it does prove links that are far
// apart, so the beam's in-order check is spared their ysps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "building/kernels/KBoolRecord.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::B_INT;
using kbool::Node;
using kbool::Record;
using kbool_test::MakeLink;
using kbool_test::MakeNode;
using kbool_test::StepEngine;

namespace {

struct Segment {
  B_INT x0, y0, x1, y1;
};

// The ysp `record` computes at x (a probe node at x that is none of its link's ends).
B_INT YspAt(StepEngine& engine, Record* record, B_INT x) {
  const Node* probe = MakeNode(engine, x, 0);
  record->Calc_Ysp(probe);
  return record->Ysp();
}

// Inside the engine's coordinate range.
bool InRange(const Segment& s) {
  constexpr double kLimit = 1.1e18;  // below 2^60
  for (const B_INT v : {s.x0, s.y0, s.x1, s.y1})
    if (std::fabs(static_cast<double>(v)) > kLimit) return false;
  return true;
}

// Pairs of segments over a common x range, in the shapes the beam meets.
std::vector<std::pair<Segment, Segment>> Pairs(std::mt19937& random) {
  std::vector<std::pair<Segment, Segment>> pairs;
  for (const double scale : {1e3, 1e7, 1e11, 1e15, 1e17}) {
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto at = [&](double v) { return static_cast<B_INT>(std::llround(v * scale)); };
    for (int i = 0; i < 60; ++i) {
      const B_INT x0 = at(unit(random)), x1 = x0 + std::max<B_INT>(2, at(std::fabs(unit(random))));
      const double slope = i % 5 == 0 ? 0.0 : (i % 5 == 1 ? 1e6 * unit(random) : unit(random));
      const B_INT y0 = at(unit(random));
      const double rise = slope * static_cast<double>(x1 - x0);
      if (std::fabs(rise) > 1e18) continue;
      const B_INT y1 = y0 + static_cast<B_INT>(std::llround(rise));
      Segment a{x0, y0, x1, y1};
      // Far apart, a few steps apart and nearly parallel, meeting at the right end,
      // leaving from the left end, crossing.
      const B_INT lift = at(0.5 + std::fabs(unit(random)));
      const B_INT steps = 1 + static_cast<B_INT>(random() % 6);
      pairs.push_back({Segment{x0, y0 + lift, x1, y1 + lift}, a});
      pairs.push_back({Segment{x0, y0 + steps, x1, y1 + steps + (i % 2)}, a});
      pairs.push_back({Segment{x0 - at(0.3), y1 + lift, x1, y1}, a});
      pairs.push_back({Segment{x0, y0, x1 + at(0.2), y1 + lift}, a});
      pairs.push_back({Segment{x0, y0 + lift, x1, y1 - lift}, a});
    }
  }
  return pairs;
}

TEST(Record, StaysAboveHoldsWhereverItAnswersTrueAndProvesLinksFarApart) {
  std::mt19937 random(2104);
  int proved = 0, apartProved = 0;
  for (const auto& [upper, lower] : Pairs(random)) {
    if (!InRange(upper) || !InRange(lower)) continue;
    StepEngine engine;
    Record* a = new (engine.GetPool()) Record(
        MakeLink(engine, MakeNode(engine, upper.x0, upper.y0), MakeNode(engine, upper.x1, upper.y1)), &engine);
    Record* b = new (engine.GetPool()) Record(
        MakeLink(engine, MakeNode(engine, lower.x0, lower.y0), MakeNode(engine, lower.x1, lower.y1)), &engine);
    a->SetSerial(1);
    b->SetSerial(2);
    a->Set_Flags();
    b->Set_Flags();
    const B_INT from = std::max(upper.x0, lower.x0), to = std::min(upper.x1, lower.x1);
    const bool apart = std::min(upper.y0, upper.y1) - std::max(lower.y0, lower.y1) > (to - from) / 4;
    // Increasing x, as a sweep asks: the remembered proof is used on the way.
    for (int k = 0; k <= 40; ++k) {
      const B_INT x = from + static_cast<B_INT>(static_cast<double>(to - from) * k / 40.0);
      if (!a->StaysAbove(b, x)) continue;
      ++proved;
      if (apart) ++apartProved;
      EXPECT_GT(YspAt(engine, a, x), YspAt(engine, b, x))
          << "upper (" << upper.x0 << ", " << upper.y0 << ")-(" << upper.x1 << ", " << upper.y1 << "), lower ("
          << lower.x0 << ", " << lower.y0 << ")-(" << lower.x1 << ", " << lower.y1 << "), x " << x;
    }
    delete a;
    delete b;
  }
  EXPECT_GT(proved, 1000);
  EXPECT_GT(apartProved, 500);
}

}  // namespace
