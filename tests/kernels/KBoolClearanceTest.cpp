// The clearance check of the crossing passes: it answers apart only when none of the
// three sweeps of a pass would find anything, and crossings only when neither node sweep
// would (checked against the sweeps themselves on many seeded inputs with sloped links),
// and it proves apart the outlines that are.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "building/kernels/KBoolClearance.h"
#include "building/kernels/KBoolClearanceRecord.h"
#include "building/kernels/KBoolGraph.h"
#include "tests/kernels/KBoolOutlineGraph.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::B_INT;
using kbool::Graph;
using kbool::HowLinksMeet;
using kbool::Meeting;
using kbool::Node;
using kbool_test::Box;
using kbool_test::kMarge;
using kbool_test::MakeGraph;
using kbool_test::MakeNode;
using kbool_test::Outline;
using kbool_test::Point;
using kbool_test::StepEngine;

namespace {

// `k` corners clockwise at `radius` around the centre from the angle `start`, each on a
// grid of 1000 steps.
Outline Regular(B_INT cx, B_INT cy, double radius, int k, double start) {
  Outline outline;
  for (int c = 0; c < k; ++c) {
    const double a = start - c * 2 * M_PI / k;
    outline.push_back({cx + static_cast<B_INT>(std::lround(radius * std::cos(a) / 1000.0)) * 1000,
                       cy + static_cast<B_INT>(std::lround(radius * std::sin(a) / 1000.0)) * 1000});
  }
  return outline;
}

Meeting HowTheyMeet(const std::vector<Outline>& outlines) {
  StepEngine engine;
  Graph* graph = MakeGraph(engine, outlines);
  const Meeting answer = HowLinksMeet(graph->GetLinkList(), kMarge);
  delete graph;
  return answer;
}

bool Ask(const std::vector<Outline>& outlines) { return HowTheyMeet(outlines) != Meeting::kApart; }

// A node reported near a link comes with kNear, is a node of the graph, and the link's
// nodes are those of one of its links, which the node does not end. Answers whether one
// was reported.
bool ExpectANodeNearALink(Graph* graph, Meeting meeting, const kbool::NodeNearLink& near, uint32_t seed) {
  if (!near.node) return false;
  EXPECT_EQ(meeting, Meeting::kNear) << "seed " << seed;
  bool isNode = false, isLink = false;
  const kbool::DL_List<kbool::KBoolLink*>* links = graph->GetLinkList();
  for (const kbool::DL_Node<kbool::KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next) {
    const Node* a = e->item->GetBeginNode();
    const Node* b = e->item->GetEndNode();
    isNode = isNode || a == near.node || b == near.node;
    isLink = isLink || (a == near.a && b == near.b);
  }
  EXPECT_TRUE(isNode && isLink) << "seed " << seed;
  EXPECT_TRUE(near.node != near.a && near.node != near.b) << "seed " << seed;
  return true;
}

// The outlines' graph after the node merge, asked how its links meet, then swept as a
// pass sweeps it: the sweeps must bear the answer out (kApart: none finds anything;
// kCrossings: neither node sweep does). Answers the meeting, whether a near node was
// reported and whether any sweep found something.
struct SweptAnswer {
  Meeting meeting;
  bool nearReported;
  bool found;
};

SweptAnswer AskAndSweep(const std::vector<Outline>& outlines, uint32_t seed) {
  StepEngine engine;
  Graph* graph = MakeGraph(engine, outlines);
  graph->Merge_NodeToNode(kMarge);
  kbool::NodeNearLink near;
  const Meeting meeting = HowLinksMeet(graph->GetLinkList(), kMarge, &near);
  const bool nearReported = ExpectANodeNearALink(graph, meeting, near, seed);
  bool unused = false;
  int found = graph->ScanGraph2(kbool::NODELINK, unused);
  graph->Rotate(false);
  found += graph->ScanGraph2(kbool::NODELINK, unused);
  graph->Rotate(true);
  EXPECT_TRUE(meeting == Meeting::kNear || found == 0) << "seed " << seed;
  found += graph->ScanGraph2(kbool::LINKLINK, unused);
  EXPECT_TRUE(meeting != Meeting::kApart || found == 0) << "seed " << seed;
  delete graph;
  engine.DeleteLooseNodes();
  return {meeting, nearReported, found > 0};
}

}  // namespace

TEST(Clearance, TellsOutlinesApartFromOutlinesThatMeet) {
  const B_INT m = 1000000;
  const Outline square = Box(0, 0, m, m);
  const Outline diamond = {{2 * m, 0}, {3 * m, m}, {4 * m, 0}, {3 * m, -m}};
  struct Case {
    const char* name;
    std::vector<Outline> outlines;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"openings inside a wall face", {Box(0, 0, 10 * m, 3 * m), Box(m, m, 2 * m, 2 * m), Box(3 * m, m, 4 * m, 2 * m)},
       false},
      {"a sloped hole inside an outline", {Box(0, 0, 10 * m, 3 * m), {{m, m}, {2 * m, 2 * m}, {3 * m, m}}}, false},
      {"sloped outlines apart", {diamond, {{5 * m, 0}, {6 * m, m}, {7 * m, -m}}}, false},
      {"outlines sharing a corner node", {square, Box(m, m, 2 * m, 2 * m)}, false},
      {"outlines sharing an edge", {square, Box(m, 0, 2 * m, m)}, false},
      {"a corner within the marge above a level link", {square, Box(m / 2, m + kMarge / 2, m, 2 * m)}, true},
      {"a corner within the marge beside an upright link", {square, Box(m + kMarge, m / 4, 2 * m, m / 2)}, true},
      {"a corner within the marge above a sloped link", {diamond, {{3 * m, m + kMarge}, {3 * m, 2 * m}, {4 * m, 2 * m}}},
       true},
      // Closer than twice the marge across the steep link, yet beyond the marge along
      // both axes: no sweep gives the corner to the link.
      {"a corner near a steep link across it only",
       {{{0, 0}, {m / 10, m}, {m, m}, {m, 0}}, {{-3 * kMarge, m / 2}, {-3 * kMarge, m}, {-m, m}}},
       false},
      {"sloped links crossing", {diamond, {{3 * m, -2 * m}, {3 * m + m / 3, 2 * m}, {5 * m, 2 * m}}}, true},
      {"a hole crossing the outline around it", {Box(0, 0, 10 * m, 3 * m), {{m, m}, {2 * m, 4 * m}, {3 * m, m}}}, true},
      {"a spike whose tip comes within the marge of its own outline",
       {{{0, 0}, {0, m}, {m, m}, {m / 2, kMarge / 2}, {m, 0}}}, true},
      {"a sloped spike whose side comes within the marge of the corner beside its tip",
       {{{0, 0}, {2 * m, m}, {2 * m - 2 * kMarge, m - kMarge / 2}}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(c.outlines), c.expected) << c.name;
  // More links than are compared pairwise: they are bucketed in the grid.
  std::vector<Outline> face = {Box(0, 0, 20 * m, 3 * m)};
  for (B_INT i = 0; i < 12; ++i) face.push_back(Box(i * m + m / 4, m, i * m + 3 * m / 4, 2 * m));
  // Links along the axes only are compared in the order of their left ends.
  EXPECT_FALSE(Ask(face)) << "many upright openings apart";
  face.push_back(Box(19 * m, m, 20 * m - kMarge / 2, 2 * m));
  EXPECT_TRUE(Ask(face)) << "an upright opening within the marge of the outline";
  face.pop_back();
  face.push_back(Box(m / 2, m / 2, m, m + m / 2));
  EXPECT_TRUE(Ask(face)) << "upright openings crossing";
  face.pop_back();
  face.push_back({{15 * m, m}, {16 * m, 2 * m}, {17 * m, m}});
  EXPECT_FALSE(Ask(face)) << "many openings apart";
  face.push_back(Box(19 * m, m, 20 * m - kMarge / 2, 2 * m));
  EXPECT_TRUE(Ask(face)) << "an opening within the marge of the outline";
  face.pop_back();
  face.push_back({{15 * m, m + kMarge}, {15 * m + m / 4, 2 * m + m / 2}, {15 * m + m / 2, 2 * m + m / 2}});
  EXPECT_TRUE(Ask(face)) << "a corner within the marge above a sloped link";
  // Spread wider than the sweep's order can key (2^32 steps), the links go to the grid.
  std::vector<Outline> row;
  for (B_INT i = 0; i < 40; ++i) row.push_back({{i * 200 * m, 0}, {i * 200 * m + m, m}, {i * 200 * m + 2 * m, 0}});
  EXPECT_FALSE(Ask(row)) << "triangles apart along a very wide row";
  row.push_back({{3801 * m, m + kMarge / 2}, {3801 * m + m / 2, 2 * m}, {3802 * m, 2 * m}});
  EXPECT_TRUE(Ask(row)) << "a corner within the marge of a triangle of a very wide row";
  row.back() = {{3801 * m, m / 2}, {3800 * m, 2 * m}, {3802 * m, 2 * m}};
  EXPECT_TRUE(Ask(row)) << "triangles crossing in a very wide row";
  // A thin diagonal strip with a row of small square holes: the holes fill few cells of a
  // grid over the whole box, so finer cells share buckets.
  auto strip = [&](B_INT nearShift) {
    const B_INT step = 3 * m / 10, side = m / 5, width = 6 * m / 10, count = 40;
    const B_INT length = (count + 1) * step;
    std::vector<Outline> outlines = {{{0, 0}, {length, length}, {length + width, length}, {width, 0}}};
    for (B_INT k = 1; k <= count; ++k) {
      // The hole's upper left corner lies 0.1 m below the strip's upper side, along y.
      const B_INT x = k * step + width / 2 - side / 2 - (k == count / 2 ? nearShift : 0), y = k * step - side / 2;
      outlines.push_back(Box(x, y, x + side, y + side));
    }
    return outlines;
  };
  EXPECT_FALSE(Ask(strip(0))) << "holes apart along a diagonal strip";
  EXPECT_TRUE(Ask(strip(m / 10 - kMarge / 2))) << "a hole within the marge of a diagonal strip's side";
}

TEST(Clearance, TellsLinksThatOnlyCrossFromNodesNearLinks) {
  const B_INT m = 1000000;
  const Outline square = Box(0, 0, m, m);
  const Outline diamond = {{2 * m, 0}, {3 * m, m}, {4 * m, 0}, {3 * m, -m}};
  const Outline crossingDiamond = {{3 * m, -2 * m}, {3 * m + m / 3, 2 * m}, {6 * m, 2 * m}};
  // Outlines whose corners each lie near a link of the square, each only in one frame.
  const Outline aboveLevel = Box(m / 2, m + kMarge / 2, m, 2 * m);
  const Outline besideUpright = Box(m + kMarge, m / 4, 2 * m, m / 2);
  const Outline tJunction = {{m / 2, m + kMarge / 2}, {m / 2, 2 * m}, {-m, 2 * m}};
  struct Case {
    const char* name;
    std::vector<Outline> outlines;
    Meeting expected;
  };
  std::vector<Case> cases = {
      {"sloped links crossing", {diamond, crossingDiamond}, Meeting::kCrossings},
      {"a hole crossing the outline around it", {Box(0, 0, 10 * m, 3 * m), {{m, m}, {2 * m, 4 * m}, {3 * m, m}}},
       Meeting::kCrossings},
      {"a crossing and a corner above a level link", {square, aboveLevel, diamond, crossingDiamond}, Meeting::kNear},
      {"a crossing and a corner beside an upright link", {square, besideUpright, diamond, crossingDiamond},
       Meeting::kNear},
      {"a crossing and a T-junction", {square, tJunction, diamond, crossingDiamond}, Meeting::kNear},
      {"a corner near a link, then a crossing", {diamond, crossingDiamond, tJunction, square}, Meeting::kNear},
  };
  // More links than are compared pairwise: along the axes in the order of their left ends,
  // sloped in the grid.
  std::vector<Outline> face = {Box(0, 0, 20 * m, 3 * m)};
  for (B_INT i = 0; i < 12; ++i) face.push_back(Box(i * m + m / 4, m, i * m + 3 * m / 4, 2 * m));
  face.push_back(Box(m / 2, m / 2, m, m + m / 2));
  cases.push_back({"upright openings crossing", face, Meeting::kCrossings});
  face.push_back(Box(19 * m, m, 20 * m - kMarge / 2, 2 * m));
  cases.push_back({"upright openings crossing, one near the outline", face, Meeting::kNear});
  face.back() = {{5 * m + m / 2, m - kMarge / 2}, {5 * m + m / 4, m / 2}, {6 * m, m / 2}};
  cases.push_back({"upright openings crossing, a sloped corner below an opening", face, Meeting::kNear});
  std::vector<Outline> row;
  for (B_INT i = 0; i < 40; ++i) row.push_back({{i * 200 * m, 0}, {i * 200 * m + m, m}, {i * 200 * m + 2 * m, 0}});
  row.push_back({{3801 * m, m / 2}, {3800 * m, 2 * m}, {3802 * m, 2 * m}});
  cases.push_back({"triangles crossing in a very wide row", row, Meeting::kCrossings});
  row.push_back({{201 * m, m + kMarge / 2}, {201 * m + m / 2, 2 * m}, {202 * m, 2 * m}});
  cases.push_back({"triangles crossing in a very wide row, a corner near one", row, Meeting::kNear});
  row.back() = {{201 * m + 3 * m / 4 + kMarge / 2, m / 4}, {203 * m, m / 4}, {203 * m, m / 2}};
  cases.push_back({"triangles crossing in a very wide row, a corner beside one", row, Meeting::kNear});
  for (const Case& c : cases) EXPECT_EQ(HowTheyMeet(c.outlines), c.expected) << c.name;
}

TEST(Clearance, AnswersOnlyWhatTheSweepsOfThePassBearOut) {
  // Triangles and sloped quads at random places whose corners fall on a grid of about the
  // marge: corners often lie near other outlines' links and links often cross. The three
  // sweeps run on the graph in the order of a pass, after the merge that precedes them.
  int apart = 0;
  int crossingsOnly = 0;
  int sweepsThatFound = 0;
  int nearReported = 0;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> count(2, 5), at(0, 40), corners(3, 5), gap(-2, 6);
    std::vector<Outline> outlines;
    auto add = [&](B_INT cx, B_INT cy, double radius) {
      const int k = corners(random);
      outlines.push_back(Regular(cx, cy, radius, k, std::uniform_real_distribution<double>(0, 2 * M_PI)(random)));
    };
    if (seed % 2 == 0) {
      // A few outlines anywhere: compared pairwise.
      const int n = count(random);
      for (int i = 0; i < n; ++i) add(at(random) * 7000, at(random) * 7000, 20000.0 + at(random) * 2500.0);
    } else {
      // A lattice of outlines apart, bucketed in the grid; two of them, side by side, grown
      // to a gap of about the marge, which the grid's cells may part.
      const int pi = at(random) % 5, pj = at(random) % 6;
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
          const bool probe = j == pj && (i == pi || i == pi + 1);
          add(i * 60000, j * 60000, probe ? 30000.0 - gap(random) * 1500.0 : 20000.0);
        }
    }
    const SweptAnswer answer = AskAndSweep(outlines, seed);
    nearReported += answer.nearReported;
    apart += answer.meeting == Meeting::kApart;
    crossingsOnly += answer.meeting == Meeting::kCrossings;
    sweepsThatFound += answer.found;
  }
  // Both answers must be common, else the property says little.
  EXPECT_GT(apart, 100);
  EXPECT_GT(crossingsOnly, 20);
  EXPECT_GT(sweepsThatFound, 100);
  EXPECT_GT(nearReported, 100);
}

TEST(Clearance, AnswersWhatTheSweepsBearOutAmongColumnsOfManyOutlines) {
  // Columns of small outlines stacked high, as holes at random places stack beside each
  // other along x: the comparisons then go by strips of y. Two outlines stacked next to
  // each other are grown until they come near or cross, often across a strip's edge.
  int apart = 0, crossingsOnly = 0, near = 0;
  for (uint32_t seed = 1; seed <= 90; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> corners(3, 5), column(0, 3), row(0, 18), grow(-2, 6);
    std::uniform_real_distribution<double> turn(0, 2 * M_PI);
    const int pi = column(random), pj = row(random);
    std::vector<Outline> outlines;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 20; ++j) {
        const bool probe = seed % 3 != 0 && i == pi && (j == pj || j == pj + 1);
        const double radius = probe ? 78000.0 - grow(random) * 4000.0 : 20000.0;
        const int k = corners(random);
        outlines.push_back(Regular(i * 200000, j * 120000, radius, k, turn(random)));
      }
    const Meeting meeting = AskAndSweep(outlines, seed).meeting;
    apart += meeting == Meeting::kApart;
    crossingsOnly += meeting == Meeting::kCrossings;
    near += meeting == Meeting::kNear;
  }
  // Each answer must be common, else the property says little.
  EXPECT_GT(apart, 20);
  EXPECT_GT(crossingsOnly, 3);
  EXPECT_GT(near, 10);
}

namespace {

// A lattice of squares apart, `side` by `side` (24 gives links enough for the check to
// go on past a node near a link and keep what its walk found for the next pass), shifted
// by `offset` along both axes.
std::vector<Outline> Lattice(B_INT offset = 0, B_INT side = 24) {
  std::vector<Outline> outlines;
  for (B_INT i = 0; i < side; ++i)
    for (B_INT j = 0; j < side; ++j)
      outlines.push_back(Box(offset + i * 60000, offset + j * 60000, offset + i * 60000 + 20000,
                             offset + j * 60000 + 20000));
  return outlines;
}

// The three sweeps of a pass and the merge after them, as a pass runs them when its
// check lets all of them run.
void SweepAll(Graph* graph) {
  bool unused = false;
  graph->ScanGraph2(kbool::NODELINK, unused);
  graph->Rotate(false);
  graph->ScanGraph2(kbool::NODELINK, unused);
  graph->Rotate(true);
  graph->ScanGraph2(kbool::LINKLINK, unused);
  graph->Merge_NodeToNode(kMarge);
}

// The link that the nodes at these points begin and end.
kbool::KBoolLink* LinkBetween(Graph* graph, Point a, Point b) {
  const kbool::DL_List<kbool::KBoolLink*>* links = graph->GetLinkList();
  for (const kbool::DL_Node<kbool::KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next) {
    const Node* begin = e->item->GetBeginNode();
    const Node* end = e->item->GetEndNode();
    if (begin->GetX() == a.x && begin->GetY() == a.y && end->GetX() == b.x && end->GetY() == b.y) return e->item;
  }
  return nullptr;
}

// Splits the bottom link of the lattice's square at (0, 60000) at a node pulled down to
// within reach of the top of the square at (0, 0).
void PullALinkNear(StepEngine& engine, Graph* graph) {
  kbool::KBoolLink* bottom = LinkBetween(graph, {20000, 60000}, {0, 60000});
  ASSERT_NE(bottom, nullptr);
  Node* pulled = MakeNode(engine, 10000, 20000 + kMarge + 2);
  Node* end = bottom->GetEndNode();
  bottom->Replace(end, pulled);
  graph->AddLink(pulled, end);
}

}  // namespace

TEST(Clearance, AnswersAfterAPassAsTheWholeCheckDoes) {
  // Two squares overlapping beside the lattice, whose links cross and whose corners keep
  // well away from the other's links: the first check then answers kCrossings and keeps
  // what it found for the next.
  auto crossingAt = [](B_INT offset) {
    return std::vector<Outline>{Box(offset + 1440000, offset, offset + 1480000, offset + 40000),
                                Box(offset + 1460000, offset + 20000, offset + 1500000, offset + 60000)};
  };
  const std::vector<Outline> crossing = crossingAt(0);
  // A corner beyond the marge above the top of the lattice's square at (0, 0), yet within
  // the check's reach (marge and four steps among links along the axes): no sweep moves
  // it, and every check must find it.
  const Outline justAbove = Box(-2000, 20000 + kMarge + 2, 22000, 45000);
  // Far out, a link's beam heights drift by steps that grow with its steepness: a steep
  // link widens the reach, bringing a corner 8 steps beyond the marge of a link into it.
  constexpr B_INT far = static_cast<B_INT>(1) << 42;
  const Outline farAbove = Box(far - 2000, far + 20000 + kMarge + 8, far + 22000, far + 45000);
  struct Case {
    const char* name;
    std::vector<Outline> outlines;
    std::function<void(StepEngine&, Graph*)> pass;
    Meeting first, second;
  };
  auto with = [](std::vector<Outline> outlines, const std::vector<Outline>& more) {
    outlines.insert(outlines.end(), more.begin(), more.end());
    return outlines;
  };
  auto crossingSweep = [](StepEngine&, Graph* graph) {
    bool unused = false;
    graph->ScanGraph2(kbool::LINKLINK, unused);
  };
  const std::vector<Case> cases = {
      {"a corner near a link, both left as they were by the crossing sweep", with(Lattice(), {crossing[0], crossing[1], justAbove}),
       crossingSweep, Meeting::kNear, Meeting::kNear},
      {"crossings split by the crossing sweep", with(Lattice(), crossing), crossingSweep, Meeting::kCrossings,
       Meeting::kApart},
      // The top of the square at (0, 0) is as it was (a sloped outline far off gives the
      // reach of the sloped links from the first check on).
      {"a link split at a node near a link left as it was",
       with(Lattice(), {crossing[0], crossing[1], {{1600000, 0}, {1620000, 30000}, {1640000, 0}}}), PullALinkNear,
       Meeting::kCrossings, Meeting::kNear},
      {"a steep link widening the reach to a corner near a link", with(Lattice(far), {crossingAt(far)[0], crossingAt(far)[1], farAbove}),
       [](StepEngine& engine, Graph* graph) {
         // Its corners keep far from the links they do not end.
         Node* a = MakeNode(engine, far + 1600000, far);
         Node* b = MakeNode(engine, far + 1601000, far + 20000);
         Node* c = MakeNode(engine, far + 1651000, far + 20000);
         Node* d = MakeNode(engine, far + 1650000, far);
         graph->AddLink(a, b);
         graph->AddLink(b, c);
         graph->AddLink(c, d);
         graph->AddLink(d, a);
       },
       Meeting::kCrossings, Meeting::kNear},
  };
  for (const Case& c : cases) {
    StepEngine engine;
    Graph* graph = MakeGraph(engine, c.outlines);
    kbool::ClearanceRecord record;
    kbool::NodeNearLink near;
    EXPECT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge, &near, &record), c.first) << c.name;
    EXPECT_TRUE(record.Holds()) << c.name;
    c.pass(engine, graph);
    EXPECT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge), c.second) << c.name << ": the whole check";
    EXPECT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge, &near, &record), c.second) << c.name;
    ExpectANodeNearALink(graph, c.second, near, 0);
    delete graph;
    engine.DeleteLooseNodes();
  }
}

TEST(Clearance, KeepsAWalkFoundApartOnlyWhenAPassFollows) {
  // Two squares crossing beside the lattice: once the crossing sweep has split them, the
  // check finds the links apart; a pass follows when a node sweep of the same pass changed
  // the graph, whose merge may change it again, and the next check then compares from
  // what this one proved.
  const std::vector<Outline> crossing = {Box(1440000, 0, 1480000, 40000), Box(1460000, 20000, 1500000, 60000)};
  std::vector<Outline> outlines = Lattice();
  outlines.insert(outlines.end(), crossing.begin(), crossing.end());
  for (const bool passFollows : {false, true}) {
    StepEngine engine;
    Graph* graph = MakeGraph(engine, outlines);
    kbool::ClearanceRecord record;
    ASSERT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge, nullptr, &record), Meeting::kCrossings);
    bool unused = false;
    graph->ScanGraph2(kbool::LINKLINK, unused);
    EXPECT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge, nullptr, &record, passFollows), Meeting::kApart);
    EXPECT_EQ(record.Holds(), passFollows) << "a pass follows: " << passFollows;
    PullALinkNear(engine, graph);
    kbool::NodeNearLink near;
    EXPECT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge, &near, &record), Meeting::kNear)
        << "a pass follows: " << passFollows;
    ExpectANodeNearALink(graph, Meeting::kNear, near, 0);
    delete graph;
    engine.DeleteLooseNodes();
  }
}

TEST(Clearance, AmongAFewHundredLinksKeepsOnlyAWalkThatEnded) {
  // 400 links and more: a walk that met no node near a link is kept, one that met many
  // crossings is not, nor one that stopped at a node near a link.
  const std::vector<Outline> crossing = {Box(640000, 0, 680000, 40000), Box(660000, 20000, 700000, 60000)};
  std::vector<Outline> crossings = Lattice(0, 10);
  for (B_INT k = 0; k < 60; ++k) crossings.push_back(Box(700000 + 30000 * k, 100000, 712000 + 30000 * k, 300000));
  crossings.push_back(Box(680000, 150000, 2500000, 250000));
  struct Case {
    const char* name;
    std::vector<Outline> outlines;
    Meeting first;
    bool kept;
  };
  auto with = [](std::vector<Outline> outlines, const std::vector<Outline>& more) {
    outlines.insert(outlines.end(), more.begin(), more.end());
    return outlines;
  };
  const std::vector<Case> cases = {
      {"two squares crossing", with(Lattice(0, 10), crossing), Meeting::kCrossings, true},
      {"a comb crossing a bar", crossings, Meeting::kCrossings, false},
      {"a corner near a link", with(Lattice(0, 10), {crossing[0], crossing[1], Box(-2000, 30002, 22000, 45000)}),
       Meeting::kNear, false},
  };
  for (const Case& c : cases) {
    StepEngine engine;
    Graph* graph = MakeGraph(engine, c.outlines);
    kbool::ClearanceRecord record;
    EXPECT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge, nullptr, &record), c.first) << c.name;
    EXPECT_EQ(record.Holds(), c.kept) << c.name;
    bool unused = false;
    graph->ScanGraph2(kbool::LINKLINK, unused);
    const Meeting whole = HowLinksMeet(graph->GetLinkList(), kMarge);
    EXPECT_EQ(HowLinksMeet(graph->GetLinkList(), kMarge, nullptr, &record), whole) << c.name;
    delete graph;
    engine.DeleteLooseNodes();
  }
}

TEST(Clearance, AnswersPassAfterPassAsTheWholeCheckDoes) {
  // A lattice of outlines at random places on a grid of about a tenth of the marge, a few
  // of them grown to cross or come near their neighbours: passes of all three sweeps run
  // until the check finds the links apart, each check asked with the record of the one
  // before and without.
  int firstNear = 0, laterApart = 0;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> corners(3, 5), cell(0, 23), grow(-4, 8);
    std::uniform_real_distribution<double> turn(0, 2 * M_PI);
    std::vector<std::pair<int, int>> probes;
    for (int k = 0; k < 6; ++k) probes.push_back({cell(random), cell(random)});
    std::vector<Outline> outlines;
    for (int i = 0; i < 24; ++i)
      for (int j = 0; j < 24; ++j) {
        bool probe = false;
        for (const auto& p : probes) probe = probe || ((i == p.first || i == p.first + 1) && j == p.second);
        const double radius = probe ? 30000.0 - grow(random) * 1000.0 : 20000.0;
        const int k = corners(random);
        outlines.push_back(Regular(i * 60000, j * 60000, radius, k, turn(random)));
      }
    StepEngine engine;
    Graph* graph = MakeGraph(engine, outlines);
    graph->Merge_NodeToNode(kMarge);
    kbool::ClearanceRecord record;
    for (int pass = 0; pass < 4; ++pass) {
      const Meeting whole = HowLinksMeet(graph->GetLinkList(), kMarge);
      kbool::NodeNearLink near;
      const Meeting kept = HowLinksMeet(graph->GetLinkList(), kMarge, &near, &record);
      EXPECT_EQ(kept, whole) << "seed " << seed << ", pass " << pass;
      ExpectANodeNearALink(graph, kept, near, seed);
      firstNear += pass == 0 && kept == Meeting::kNear;
      laterApart += pass > 0 && kept == Meeting::kApart;
      if (kept == Meeting::kApart) break;
      SweepAll(graph);
    }
    delete graph;
    engine.DeleteLooseNodes();
  }
  // First checks that keep a record, and later ones that prove the passes done, must be
  // common, else the property says little.
  EXPECT_GT(firstNear, 5);
  EXPECT_GT(laterApart, 10);
}
