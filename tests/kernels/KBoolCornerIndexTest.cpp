// The corner index of the crossing passes: its three checks answer false only when the
// sweep they stand for would find nothing (checked against the sweeps themselves on many
// seeded inputs), and they tell the plain cases apart.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "building/kernels/KBoolCornerIndex.h"
#include "building/kernels/KBoolGraph.h"
#include "tests/kernels/KBoolOutlineGraph.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::B_INT;
using kbool::CornerIndex;
using kbool::Graph;
using kbool::Node;
using kbool_test::Box;
using kbool_test::kMarge;
using kbool_test::MakeGraph;
using kbool_test::MakeNode;
using kbool_test::Outline;
using kbool_test::Scatter;
using kbool_test::StepEngine;

namespace {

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

namespace {

// Whether the pair test accepts some corner of the graph near some link of it, in one
// frame: what the check finds when its search is not cut short.
bool SomePairAccepted(StepEngine& engine, Graph* graph, bool turned) {
  CornerIndex index(&engine, graph->GetLinkList());
  const kbool::DL_List<kbool::KBoolLink*>* links = graph->GetLinkList();
  for (const kbool::DL_Node<kbool::KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next)
    for (const kbool::DL_Node<kbool::KBoolLink*>* f = links->Head(); f != links->Root(); f = f->next)
      if (index.NodeNearLinkFound(kMarge, turned, f->item->GetBeginNode(), e->item->GetBeginNode(),
                                  e->item->GetEndNode()))
        return true;
  return false;
}

}  // namespace

TEST(CornerIndex, TheGridFindsACornerNearALongLinkAcrossManyCells) {
  // A long sloped side of a triangle crosses many cells of the grid; beside it lies a
  // row of small boxes, each with one corner next to the side (left of it, above it, or
  // both), all but one beyond the marge. The near corner lies somewhere along the side,
  // often next to the border between two rows of cells that the side crosses there.
  const B_INT m = 1000000;
  constexpr int kBoxes = 40;  // enough corners for the grid
  struct Case {
    const char* name;
    B_INT sideX, sideY;   // the side from (0, 0) to this point
    bool alongX, alongY;  // the axes along which the corners lie off the side
    int nearBox;          // the box whose corner lies within the marge (-1: none)
    bool plain, turned;   // the node checks' answers in the frame as it is and turned
  };
  const std::vector<Case> cases = {
      {"steep side, every corner beyond the marge across x", m, 20 * m, true, false, -1, false, false},
      {"steep side, a corner within the marge across x", m, 20 * m, true, false, 17, false, true},
      {"steep side, the last corner within the marge across x", m, 20 * m, true, false, kBoxes - 1, false, true},
      {"steep side falling, a corner within the marge across x", -m, 20 * m, true, false, 3, false, true},
      {"shallow side, every corner beyond the marge across y", 20 * m, m, false, true, -1, false, false},
      {"shallow side, a corner within the marge across y", 20 * m, m, false, true, 23, true, false},
      {"shallow side, the first corner within the marge across y", 20 * m, m, false, true, 0, true, false},
      {"diagonal side, a corner within the marge across both", 10 * m, 10 * m, true, true, 31, true, true},
      // The near corner lies beyond the side's extent along the other axis.
      {"nearly upright side, a corner within the marge across x", kMarge, 20 * m, true, false, 0, false, true},
      {"nearly level side, the last corner within the marge across y", 20 * m, kMarge, false, true, kBoxes - 1, true,
       false},
  };
  for (const Case& c : cases) {
    // The triangle's third corner lies far to the lower right of the side (a thin triangle
    // would bring a corner of its own near its other sides).
    std::vector<Outline> outlines = {{{0, 0}, {c.sideX, c.sideY}, {c.sideX / 2 + 50 * m, c.sideY / 2 - 50 * m}}};
    const B_INT size = m / 10;
    for (int i = 0; i < kBoxes; ++i) {
      // A point of the side, and the box's lower right corner off it.
      const B_INT px = c.sideX * (2 * i + 1) / (2 * kBoxes), py = c.sideY * (2 * i + 1) / (2 * kBoxes);
      const B_INT offset = i == c.nearBox ? kMarge / 3 : 3 * kMarge;
      const B_INT x = px - (c.alongX ? offset : 0), y = py + (c.alongY ? offset : 0);
      outlines.push_back(Box(x - size, y, x, y + size));
    }
    StepEngine engine;
    Graph* graph = MakeGraph(engine, outlines);
    const bool plain = SomePairAccepted(engine, graph, false), turned = SomePairAccepted(engine, graph, true);
    EXPECT_EQ(plain, c.plain) << c.name;
    EXPECT_EQ(turned, c.turned) << c.name;
    // Asked in the order of the passes (the frame as it is answering for the turned one
    // when it finds nothing), and the turned frame alone.
    CornerIndex index(&engine, graph->GetLinkList());
    EXPECT_EQ(index.NodeSweepMayFind(kMarge, false), plain) << c.name;
    EXPECT_EQ(index.NodeSweepMayFind(kMarge, true), turned) << c.name;
    EXPECT_EQ(CornerIndex(&engine, graph->GetLinkList()).NodeSweepMayFind(kMarge, true), turned) << c.name;
    delete graph;
    EXPECT_EQ(engine.CountLooseNodes(), 0) << c.name;
  }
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
