// The corner index of the crossing passes: its three checks answer false only when the
// sweep they stand for would find nothing (checked against the sweeps themselves on many
// seeded inputs), and they tell the plain cases apart.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "building/kernels/KBoolCornerIndex.h"
#include "building/kernels/KBoolGraph.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::B_INT;
using kbool::CornerIndex;
using kbool::Graph;
using kbool::Node;
using kbool_test::MakeNode;
using kbool_test::StepEngine;

namespace {

constexpr B_INT kMarge = 10000;  // the internal marge of StepEngine

struct Point {
  B_INT x;
  B_INT y;
};
using Outline = std::vector<Point>;

Outline Box(B_INT x0, B_INT y0, B_INT x1, B_INT y1) { return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; }

// A graph of closed outlines; corners at one point share one node (as after the merge
// that precedes the checks).
Graph* MakeGraph(StepEngine& engine, const std::vector<Outline>& outlines) {
  Graph* graph = new (engine.GetPool()) Graph(&engine);
  std::vector<std::pair<Point, Node*>> nodes;
  auto nodeAt = [&](Point p) {
    for (const auto& known : nodes)
      if (known.first.x == p.x && known.first.y == p.y) return known.second;
    nodes.push_back({p, MakeNode(engine, p.x, p.y)});
    return nodes.back().second;
  };
  for (const Outline& outline : outlines)
    for (std::size_t i = 0; i < outline.size(); ++i)
      graph->AddLink(nodeAt(outline[i]), nodeAt(outline[(i + 1) % outline.size()]));
  return graph;
}

struct Answers {
  bool nodes;        // node sweep in the frame as it is
  bool turnedNodes;  // node sweep turned a quarter
  bool links;        // crossing sweep
};

Answers Ask(StepEngine& engine, const std::vector<Outline>& outlines) {
  Graph* graph = MakeGraph(engine, outlines);
  CornerIndex index(&engine, graph->GetLinkList());
  const Answers answers{index.NodeSweepMayFind(kMarge, false), index.NodeSweepMayFind(kMarge, true),
                        index.LinkSweepMayFind(kMarge)};
  delete graph;
  return answers;
}

}  // namespace

TEST(CornerIndex, ChecksTellThePlainCasesApart) {
  const B_INT m = 1000000;
  const Outline square = Box(0, 0, m, m);
  struct Case {
    const char* name;
    std::vector<Outline> outlines;
    Answers expected;
  };
  const std::vector<Case> cases = {
      {"squares apart", {square, Box(3 * m, 0, 4 * m, m)}, {false, false, false}},
      {"corner within the marge above a level link", {square, Box(m / 2, m + kMarge / 2, m, 2 * m)}, {true, false, true}},
      {"corner just beyond the marge above a level link", {square, Box(m / 2, m + 3 * kMarge, m, 2 * m)},
       {false, false, false}},
      {"corner within the marge beside an upright link", {square, Box(m + kMarge / 2, m / 4, 2 * m, m / 2)},
       {false, true, false}},
      {"crossing bars", {Box(0, m, 3 * m, 2 * m), Box(m, 0, 2 * m, 3 * m)}, {false, false, true}},
      {"level links ending on an upright link", {square, Box(-m, m / 4, 0, m / 2)}, {false, true, true}},
      {"squares sharing a corner node", {square, Box(m, m, 2 * m, 2 * m)}, {false, false, false}},
      {"squares sharing an edge", {square, Box(m, 0, 2 * m, m)}, {false, false, false}},
      {"a sloped link apart from the rest", {square, {{3 * m, 0}, {4 * m, m}, {5 * m, 0}}}, {false, false, true}},
      // The box's top left corner lies below and beside the triangle's left side.
      {"corner within the marge of a sloped link",
       {{{3 * m, 0}, {4 * m, m}, {5 * m, 0}}, Box(7 * m / 2, 3 * m / 8 - kMarge / 2, 29 * m / 8, m / 2 - kMarge / 2)},
       {true, true, true}},
      {"corner just beyond the marge of a sloped link",
       {{{3 * m, 0}, {4 * m, m}, {5 * m, 0}}, Box(7 * m / 2, 3 * m / 8 - 3 * kMarge, 29 * m / 8, m / 2 - 3 * kMarge)},
       {false, false, true}},
  };
  for (const Case& c : cases) {
    StepEngine engine;
    const Answers got = Ask(engine, c.outlines);
    EXPECT_EQ(got.nodes, c.expected.nodes) << c.name;
    EXPECT_EQ(got.turnedNodes, c.expected.turnedNodes) << c.name;
    EXPECT_EQ(got.links, c.expected.links) << c.name;
    EXPECT_EQ(engine.CountLooseNodes(), 0) << c.name;
  }
}

namespace {

// Runs the three sweeps in the order of the crossing passes on one graph of `outlines`,
// each check on the graph as the sweeps before it left it (one index, told of the split
// links after a node sweep, as the passes keep it), expecting each check that answers
// false to stand for a sweep that finds nothing.
struct Tally {
  int sweepsThatFound = 0;
  int checksThatAnsweredFalse = 0;
  int nodesNearLinks = 0;
};

// Every node the pair test accepts near a link, in either frame, makes that frame's check
// answer true; answers how many pairs it accepted.
int CheckThePairTest(StepEngine& engine, Graph* graph, uint32_t seed) {
  int accepted = 0;
  for (const bool turned : {false, true}) {
    const bool mayFind = CornerIndex(&engine, graph->GetLinkList()).NodeSweepMayFind(kMarge, turned);
    CornerIndex index(&engine, graph->GetLinkList());
    const kbool::DL_List<kbool::KBoolLink*>* links = graph->GetLinkList();
    for (const kbool::DL_Node<kbool::KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next)
      for (const kbool::DL_Node<kbool::KBoolLink*>* f = links->Head(); f != links->Root(); f = f->next) {
        const Node* node = f->item->GetBeginNode();
        if (!index.NodeNearLinkFound(kMarge, turned, node, e->item->GetBeginNode(), e->item->GetEndNode())) continue;
        ++accepted;
        EXPECT_TRUE(mayFind) << "turned " << turned << ", seed " << seed;
      }
  }
  return accepted;
}
Tally CheckAgainstTheSweeps(const std::vector<Outline>& outlines, uint32_t seed) {
  StepEngine engine;
  Graph* graph = MakeGraph(engine, outlines);
  graph->Merge_NodeToNode(kMarge);
  bool unused = false;
  Tally tally;
  tally.nodesNearLinks = CheckThePairTest(engine, graph, seed);
  CornerIndex index(&engine, graph->GetLinkList());
  bool mayFind = index.NodeSweepMayFind(kMarge, false);
  int found = graph->ScanGraph2(kbool::NODELINK, unused);
  EXPECT_TRUE(mayFind || found == 0) << "node sweep, seed " << seed;
  tally.sweepsThatFound += found > 0;
  tally.checksThatAnsweredFalse += !mayFind;

  // A sweep the check let run is followed by LinksSplit; else the index keeps what it
  // found (the turned frame's answer among it). A fresh index is asked too.
  if (mayFind) index.LinksSplit();
  mayFind = index.NodeSweepMayFind(kMarge, true);
  bool freshMayFind = CornerIndex(&engine, graph->GetLinkList()).NodeSweepMayFind(kMarge, true);
  graph->Rotate(false);
  found = graph->ScanGraph2(kbool::NODELINK, unused);
  graph->Rotate(true);
  EXPECT_TRUE(mayFind || found == 0) << "turned node sweep, seed " << seed;
  EXPECT_TRUE(freshMayFind || found == 0) << "turned node sweep, fresh index, seed " << seed;
  tally.sweepsThatFound += found > 0;
  tally.checksThatAnsweredFalse += !mayFind;

  if (mayFind) index.LinksSplit();
  mayFind = index.LinkSweepMayFind(kMarge);
  freshMayFind = CornerIndex(&engine, graph->GetLinkList()).LinkSweepMayFind(kMarge);
  found = graph->ScanGraph2(kbool::LINKLINK, unused);
  EXPECT_TRUE(mayFind || found == 0) << "crossing sweep, seed " << seed;
  EXPECT_TRUE(freshMayFind || found == 0) << "crossing sweep, fresh index, seed " << seed;
  tally.sweepsThatFound += found > 0;
  delete graph;
  engine.DeleteLooseNodes();
  return tally;
}

// Boxes and triangles on a coarse grid of `spread` cells a side whose corners are moved by
// up to a little more than the marge, so that corners often fall near other outlines'
// links and links often cross.
std::vector<Outline> Scatter(std::mt19937& random, int count, int spread) {
  const B_INT cell = 100000;
  std::uniform_int_distribution<int> at(0, spread), size(1, 3), shift(-4, 4), kind(0, 3);
  std::vector<Outline> outlines;
  for (int i = 0; i < count; ++i) {
    auto jitter = [&] { return static_cast<B_INT>(shift(random)) * 3000; };
    const B_INT x0 = at(random) * cell + jitter(), y0 = at(random) * cell + jitter();
    const B_INT x1 = x0 + size(random) * cell + jitter(), y1 = y0 + size(random) * cell + jitter();
    if (kind(random) == 0)
      outlines.push_back({{x0, y0}, {(x0 + x1) / 2, y1}, {x1, y0}});
    else
      outlines.push_back(Box(x0, y0, x1, y1));
  }
  return outlines;
}

}  // namespace

TEST(CornerIndex, AChecksFalseMeansItsSweepFindsNothing) {
  int sweepsThatFound = 0, nodesNearLinks = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> count(2, 4);
    const Tally tally = CheckAgainstTheSweeps(Scatter(random, count(random), 6), seed);
    sweepsThatFound += tally.sweepsThatFound;
    nodesNearLinks += tally.nodesNearLinks;
  }
  // The inputs are meant to make the sweeps find something, else the property is empty.
  EXPECT_GT(sweepsThatFound, 100);
  EXPECT_GT(nodesNearLinks, 100);
}

TEST(CornerIndex, AChecksFalseMeansItsSweepFindsNothingAmongManyNodes) {
  // Enough outlines for the node checks to look the nodes up in a grid, spread so that the
  // checks often answer false.
  Tally total;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const Tally tally = CheckAgainstTheSweeps(Scatter(random, 40, 60 + static_cast<int>(seed % 4) * 20), seed);
    total.sweepsThatFound += tally.sweepsThatFound;
    total.checksThatAnsweredFalse += tally.checksThatAnsweredFalse;
    total.nodesNearLinks += tally.nodesNearLinks;
  }
  EXPECT_GT(total.sweepsThatFound, 20);
  EXPECT_GT(total.nodesNearLinks, 20);
  EXPECT_GT(total.checksThatAnsweredFalse, 10);
}

TEST(CornerIndex, LinksSplitSeesPiecesOffTheAxes) {
  // A corner within the marge above the top edge of a box: the node sweep splits that
  // edge into two sloped pieces, after which the crossing check may no longer take every
  // link for level or upright.
  const B_INT m = 1000000;
  StepEngine engine;
  Graph* graph = MakeGraph(engine, {Box(0, 0, m, m), Box(m / 2, m + kMarge / 2, 2 * m, 2 * m)});
  graph->Merge_NodeToNode(kMarge);
  CornerIndex index(&engine, graph->GetLinkList());
  EXPECT_TRUE(index.NodeSweepMayFind(kMarge, false));
  bool unused = false;
  EXPECT_GT(graph->ScanGraph2(kbool::NODELINK, unused), 0);
  index.LinksSplit();
  EXPECT_TRUE(index.LinkSweepMayFind(kMarge));
  delete graph;
  engine.DeleteLooseNodes();
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}
