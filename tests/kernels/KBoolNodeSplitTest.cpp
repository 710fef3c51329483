// The node sweeps' work done from the corner index's list of nodes near links: the graph
// it leaves is the one the sweeps leave, link for link and in every node's order of its
// links (checked against the sweeps themselves on many seeded inputs), and it leaves the
// graph to the sweep where the order of their findings is not the geometry's.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "building/kernels/KBoolCornerIndex.h"
#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolNodeSplit.h"
#include "tests/kernels/KBoolOutlineGraph.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::B_INT;
using kbool::CornerIndex;
using kbool::Graph;
using kbool::KBoolLink;
using kbool::NearCorners;
using kbool::NodeSplit;
using kbool_test::Box;
using kbool_test::kMarge;
using kbool_test::MakeGraph;
using kbool_test::Outline;
using kbool_test::Scatter;
using kbool_test::StepEngine;

namespace {

using Ends = std::array<B_INT, 4>;
Ends EndsOf(const KBoolLink* link) {
  return {link->GetBeginNode()->GetX(), link->GetBeginNode()->GetY(), link->GetEndNode()->GetX(),
          link->GetEndNode()->GetY()};
}

// The graph as the next reader sees it: the links in the order of the stable sort by begin
// point every later pass starts with, and then each begin node's links in its own order.
std::vector<Ends> Describe(Graph* graph) {
  kbool::TDLI<KBoolLink> iter(graph->GetLinkList());
  iter.mergesort_by_key(kbool::linkXYkey);
  iter.Detach();
  std::vector<Ends> seen;
  const kbool::DL_List<KBoolLink*>* links = graph->GetLinkList();
  for (const kbool::DL_Node<KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next)
    seen.push_back(EndsOf(e->item));
  seen.push_back({0, 0, 0, 0});
  for (const kbool::DL_Node<KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next) {
    const kbool::Node* node = e->item->GetBeginNode();
    for (int i = 0; i < node->GetNumberOfLinks(); ++i) seen.push_back(EndsOf(node->GetLink(i)));
  }
  return seen;
}

int SweepTheFrame(Graph* graph, bool turned) {
  bool unused = false;
  if (turned) graph->Rotate(false);
  const int found = graph->ScanGraph2(kbool::NODELINK, unused);
  if (turned) graph->Rotate(true);
  return found;
}

struct Tally {
  int listed = 0;
  int split[2] = {0, 0};
  int multiplePieces[2] = {0, 0};  // splits giving a link more than one crossing
};

// Runs the two node sweeps on one graph of `outlines` and the work from the list on a copy,
// comparing the graphs after each frame.
void CompareWithTheSweeps(const std::vector<Outline>& outlines, uint32_t seed, Tally& tally) {
  StepEngine sweptEngine, splitEngine;
  Graph* swept = MakeGraph(sweptEngine, outlines);
  Graph* split = MakeGraph(splitEngine, outlines);
  swept->Merge_NodeToNode(kMarge);
  split->Merge_NodeToNode(kMarge);
  CornerIndex index(&splitEngine, split->GetLinkList());
  NearCorners listed[2];
  bool known = index.ListNearCorners(kMarge, listed);
  tally.listed += known;
  TMCArray<KBoolLink*> changed;
  for (const bool turned : {false, true}) {
    const int linksBefore = split->GetNumberOfLinks();
    const int found = SweepTheFrame(swept, turned);
    const NodeSplit done =
        known ? SplitAtNearNodes(&splitEngine, split->GetLinkList(), listed[turned], turned, kMarge, changed)
              : NodeSplit::kSweep;
    if (done == NodeSplit::kSweep) {
      SweepTheFrame(split, turned);
      known = false;
    } else {
      EXPECT_EQ(done == NodeSplit::kSplit, found > 0) << "seed " << seed << ", turned " << turned;
    }
    if (done == NodeSplit::kSplit) {
      ++tally.split[turned];
      // `changed` holds the links split and one new piece per crossing.
      const int pieces = split->GetNumberOfLinks() - linksBefore;
      tally.multiplePieces[turned] += pieces > static_cast<int>(changed.GetElemCount()) - pieces;
    }
    index.LinksSplit();
    if (done == NodeSplit::kSplit && !turned) known = index.RelistNearCorners(kMarge, true, changed, listed[1]);
    ASSERT_EQ(Describe(split), Describe(swept)) << "seed " << seed << ", turned " << turned;
  }
  delete swept;
  delete split;
  sweptEngine.DeleteLooseNodes();
  splitEngine.DeleteLooseNodes();
}


// Enough boxes far to the right, and one triangle, for the index to list from its grid.
std::vector<Outline> WithFiller(std::vector<Outline> outlines) {
  const B_INT m = 1000000;
  for (int i = 0; i < 40; ++i) outlines.push_back(Box(50 * m + 2 * i * m, 0, 50 * m + (2 * i + 1) * m, m));
  outlines.push_back({{50 * m, 10 * m}, {51 * m, 12 * m}, {52 * m, 10 * m}});
  return outlines;
}

}  // namespace

TEST(NodeSplit, LeavesTheGraphTheNodeSweepsLeaveInPlainCases) {
  const B_INT m = 1000000, s = m / 10;
  struct Case {
    const char* name;
    std::vector<Outline> outlines;
    int splits[2];          // whether each frame splits a link
    int severalCrossings;   // whether the frame as it is gives a link two crossings
  };
  const std::vector<Case> cases = {
      // The steep side is split at the first box's corner, which lies within the marge of
      // it both ways; the second box's corner lies within the marge of the upper piece
      // across only, where the turned sweep splits it.
      {"a piece split in the turned frame",
       {{{0, 0}, {m, 10 * m}, {20 * m, 0}}, Box(m / 2 - 100 - s, 5 * m, m / 2 - 100, 5 * m + s),
        Box(3 * m / 4 - 5000 - s, 15 * m / 2, 3 * m / 4 - 5000, 15 * m / 2 + s)},
       {1, 1},
       0},
      // Two corners at one x within the marge of a shallow side, above and below it: the
      // sweep meets the upper one first, and their order along the side is a tie.
      {"two crossings at one x of a shallow link",
       {{{0, 0}, {10 * m, m}, {10 * m, -5 * m}}, Box(5 * m - s, m / 2 + 6000, 5 * m, m / 2 + 6000 + s),
        Box(5 * m, m / 2 - 6000 - s, 5 * m + s, m / 2 - 6000)},
       {1, 0},
       1},
      // An upright link is never a record of the sweep as it is: the corner on it is found
      // turned only.
      {"a corner on an upright side", {Box(0, 0, m, m), Box(m, m / 2, 2 * m, 3 * m / 4)}, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    Tally tally;
    CompareWithTheSweeps(WithFiller(c.outlines), 0, tally);
    EXPECT_EQ(tally.listed, 1) << c.name;
    EXPECT_EQ(tally.split[0], c.splits[0]) << c.name;
    EXPECT_EQ(tally.split[1], c.splits[1]) << c.name;
    EXPECT_EQ(tally.multiplePieces[0], c.severalCrossings) << c.name;
  }
}

TEST(NodeSplit, LeavesTheGraphTheNodeSweepsLeave) {
  Tally tally;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    std::mt19937 random(seed);
    CompareWithTheSweeps(Scatter(random, 40, 30 + static_cast<int>(seed % 5) * 10), seed, tally);
  }
  // The inputs are meant to split links in both frames, some at several nodes, else the
  // comparison is empty.
  EXPECT_GT(tally.listed, 50);
  EXPECT_GT(tally.split[0], 20);
  EXPECT_GT(tally.split[1], 20);
  EXPECT_GT(tally.multiplePieces[0], 5);
  EXPECT_GT(tally.multiplePieces[1], 5);
}


TEST(NodeSplit, LeavesToTheSweepWhatTheGeometryDoesNotOrder) {
  const B_INT m = 1000000;
  struct Case {
    const char* name;
    std::vector<Outline> outlines;
    std::vector<Outline> separate;  // outlines with nodes of their own, even at shared points
  };
  const std::vector<Case> cases = {
      // The sloped side and the base of the thin triangle end at its right corner, and a
      // corner of the box lies within the marge of both: the beam's history orders their
      // splits.
      {"two links split that end at one node",
       {{{0, 0}, {0, 2 * kMarge}, {m, 0}}, Box(m / 4, kMarge, m / 2, kMarge + m / 4)},
       {}},
      // The box's corner is a node of its own at the triangle's corner: the link list's
      // order decides which of the two the sweep meets first.
      {"a node of its own at a link's end", {{{0, 0}, {m / 2, m}, {m, 0}}}, {Box(-m, -m, 0, 0)}},
  };
  for (const Case& c : cases) {
    StepEngine engine;
    Graph* graph = MakeGraph(engine, WithFiller(c.outlines));
    if (!c.separate.empty()) {
      Graph* separate = MakeGraph(engine, c.separate);
      graph->TakeOver(separate);
      delete separate;
    }
    const std::vector<Ends> before = Describe(graph);
    CornerIndex index(&engine, graph->GetLinkList());
    NearCorners listed[2];
    ASSERT_TRUE(index.ListNearCorners(kMarge, listed)) << c.name;
    TMCArray<KBoolLink*> changed;
    EXPECT_EQ(SplitAtNearNodes(&engine, graph->GetLinkList(), listed[0], false, kMarge, changed), NodeSplit::kSweep)
        << c.name;
    EXPECT_EQ(Describe(graph), before) << c.name;
    delete graph;
    engine.DeleteLooseNodes();
  }
}
