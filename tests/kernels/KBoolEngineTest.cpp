// The engine's data model, preparation and sweep, tested on the
// engine's own objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolGraphList.h"
#include "building/kernels/KBoolLine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPoint.h"

using namespace kbool;

namespace {

// An engine whose steps are the coordinates themselves (grid 1, decimal grid 1) with the
// wrapper's internal marge of 10000 steps.
struct StepEngine : Bool_Engine {
  StepEngine() {
    SetMarge(10000);
    SetGrid(1);
    SetDGrid(1);
  }
};

Node* MakeNode(Bool_Engine& engine, B_INT x, B_INT y) { return new (engine.GetPool()) Node(x, y, 0, &engine); }

KBoolLink* MakeLink(Bool_Engine& engine, Node* a, Node* b) {
  return new (engine.GetPool()) KBoolLink(0, a, b, &engine);
}

void AddContour(Bool_Engine& engine, const std::vector<std::pair<double, double>>& points, GroupType group) {
  ASSERT_TRUE(engine.StartPolygonAdd(group));
  for (const auto& p : points) engine.AddPoint(p.first, p.second);
  ASSERT_TRUE(engine.EndPolygonAdd());
}

std::vector<std::vector<std::pair<double, double>>> Result(Bool_Engine& engine) {
  std::vector<std::vector<std::pair<double, double>>> contours;
  while (engine.StartPolygonGet()) {
    contours.emplace_back();
    while (engine.PolygonHasMorePoints()) contours.back().emplace_back(engine.GetPolygonXPoint(), engine.GetPolygonYPoint());
    engine.EndPolygonGet();
  }
  return contours;
}

int Count(const std::vector<std::vector<std::pair<double, double>>>& contours, double x, double y) {
  int n = 0;
  for (const auto& c : contours)
    for (const auto& p : c)
      if (p.first == x && p.second == y) ++n;
  return n;
}

}  // namespace

TEST(LPoint, EqualIsAnInclusiveSquare) {
  const LPoint origin(0, 0, 0);
  EXPECT_TRUE(origin.Equal(LPoint(10000, 10000, 0), 10000));
  EXPECT_TRUE(origin.Equal(LPoint(-10000, 10000, 0), 10000));
  EXPECT_FALSE(origin.Equal(LPoint(10001, 0, 0), 10000));
  EXPECT_FALSE(origin.Equal(LPoint(0, -10001, 0), 10000));
}

TEST(LPoint, CopyOfNullRaises) {
  try {
    LPoint copy(static_cast<const LPoint*>(nullptr));
    FAIL();
  } catch (const Bool_Engine_Error& e) {
    EXPECT_STREQ(e.GetErrorMessage(), "Cannot copy a NULL Point Object.\n\nCould not create a LPoint Object.");
    EXPECT_STREQ(e.GetHeaderMessage(), "Fatal Creation Error");
    EXPECT_EQ(e.GetErrorDegree(), 0);
    EXPECT_EQ(e.GetFatal(), 1);
  }
}

TEST(KBoolLine, CalculateYFromXAddsAHalfAndCutsTowardsZero) {
  StepEngine engine;
  KBoolLink* up = MakeLink(engine, MakeNode(engine, 0, 0), MakeNode(engine, 10, 17));
  KBoolLink* down = MakeLink(engine, MakeNode(engine, 0, 0), MakeNode(engine, 10, -17));
  KBoolLine lineUp(up, &engine);
  KBoolLine lineDown(down, &engine);
  lineUp.CalculateLineParameters();
  lineDown.CalculateLineParameters();
  EXPECT_EQ(lineUp.Calculate_Y_from_X(1), 2);     // 1.7 + 0.5, cut
  EXPECT_EQ(lineDown.Calculate_Y_from_X(1), -1);  // -1.7 + 0.5, cut
  EXPECT_EQ(lineUp.Calculate_Y(1), 1);            // 1.7, cut
  delete up;
  delete down;
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}

TEST(KBoolLine, ZeroLengthRaisesAndParallelLinesDoNotCross) {
  StepEngine engine;
  Node* a = MakeNode(engine, 5, 5);
  Node* b = MakeNode(engine, 5, 5);
  KBoolLink* zero = MakeLink(engine, a, b);
  KBoolLine line(zero, &engine);
  EXPECT_THROW(line.CalculateLineParameters(), Bool_Engine_Error);
  delete zero;
  KBoolLink* first = MakeLink(engine, MakeNode(engine, 0, 0), MakeNode(engine, 10, 0));
  KBoolLink* second = MakeLink(engine, MakeNode(engine, 0, 5), MakeNode(engine, 10, 5));
  KBoolLine l1(first, &engine), l2(second, &engine);
  EXPECT_THROW(l1.Intersect_simple(&l2), Bool_Engine_Error);  // "colliniar lines"
  delete first;
  delete second;
}

TEST(KBoolLine, ProcessCrossingsSplitsFromTheBeginTowardsTheEnd) {
  StepEngine engine;
  Graph* graph = new (engine.GetPool()) Graph(&engine);
  Node* begin = MakeNode(engine, 0, 0);
  Node* end = MakeNode(engine, 40, 0);
  KBoolLink* link = graph->AddLink(begin, end);
  KBoolLine line(link, &engine);
  line.AddCrossing(30, 0, 0);
  line.AddCrossing(10, 0, 0);
  line.AddCrossing(begin);  // ignored: the link's own node
  EXPECT_EQ(line.CrossingCount(), 2);
  {
    TDLI<KBoolLink> iter(graph->GetLinkList());
    EXPECT_TRUE(line.ProcessCrossings(&iter));
  }
  EXPECT_EQ(link->GetBeginNode(), begin);
  EXPECT_EQ(link->GetEndNode()->GetX(), 10);
  ASSERT_EQ(graph->GetNumberOfLinks(), 3);
  std::vector<std::pair<B_INT, B_INT>> pieces;
  for (const auto* e = graph->GetLinkList()->Head(); e != graph->GetLinkList()->Root(); e = e->next)
    pieces.emplace_back(e->item->GetBeginNode()->GetX(), e->item->GetEndNode()->GetX());
  EXPECT_EQ(pieces, (std::vector<std::pair<B_INT, B_INT>>{{10, 30}, {30, 40}, {0, 10}}));
  EXPECT_FALSE(line.ProcessCrossings(nullptr));  // none left
  delete graph;
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}

TEST(KBoolLink, RedirectSwapsSidesAndResultBits) {
  StepEngine engine;
  KBoolLink* link = MakeLink(engine, MakeNode(engine, 0, 0), MakeNode(engine, 10, 0));
  link->SetLeftA(true);
  link->SetRightB(true);
  link->SetBeenHere();
  // Only the left result bit of operation 4 (bit 11).
  const uint32 left4 = KBoolLink::LeftResultBit(BOOL_A_SUB_B);
  const uint32 right4 = KBoolLink::RightResultBit(BOOL_A_SUB_B);
  EXPECT_EQ(left4, 1u << 11);
  EXPECT_EQ(right4, 1u << 16);
  link->TakeOverOperationFlags(link);  // no change
  KBoolLink* marked = MakeLink(engine, MakeNode(engine, 0, 5), MakeNode(engine, 10, 5));
  marked->SetLeftA(true);  // inside A on the left, nothing on the right: a border of A minus B
  marked->SetLineTypes();
  EXPECT_TRUE(marked->IsMarkedLeft(BOOL_A_SUB_B));
  EXPECT_FALSE(marked->IsMarkedRight(BOOL_A_SUB_B));
  Node* end = marked->GetEndNode();
  marked->Redirect(end);
  EXPECT_EQ(marked->GetBeginNode(), end);
  EXPECT_FALSE(marked->IsMarkedLeft(BOOL_A_SUB_B));
  EXPECT_TRUE(marked->IsMarkedRight(BOOL_A_SUB_B));
  EXPECT_FALSE(marked->GetLeftA());
  EXPECT_TRUE(marked->GetRightA());
  link->Redirect(link->GetEndNode());
  EXPECT_TRUE(link->GetRightA());
  EXPECT_TRUE(link->GetLeftB());
  EXPECT_FALSE(link->GetLeftA());
  EXPECT_TRUE(link->BeenHere());  // the other bits stay
  EXPECT_FALSE(marked->IsMarked(static_cast<BOOL_OP>(0)));
  EXPECT_FALSE(marked->IsMarked(static_cast<BOOL_OP>(6)));
  delete link;
  delete marked;
}

TEST(Node, GetNotFlatPrefersTheLevelLinkAndNeverAVerticalOne) {
  StepEngine engine;
  Node* center = MakeNode(engine, 0, 0);
  KBoolLink* vertical = MakeLink(engine, center, MakeNode(engine, 0, 10));
  KBoolLink* steep = MakeLink(engine, center, MakeNode(engine, 1, 10));
  KBoolLink* level = MakeLink(engine, MakeNode(engine, -10, 1), center);
  EXPECT_EQ(center->GetNotFlat(), level);
  level->SetBeenHere();
  EXPECT_EQ(center->GetNotFlat(), steep);
  steep->SetBeenHere();
  EXPECT_EQ(center->GetNotFlat(), vertical);
  vertical->SetBeenHere();
  EXPECT_EQ(center->GetNotFlat(), nullptr);
  // Highest signed slope first; a vertical link going up is the largest.
  EXPECT_EQ(center->GetBinHighest(true), vertical);
  delete vertical;
  delete steep;
  delete level;
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}

TEST(Node, SimplifyTestsCoincidenceOnly) {
  StepEngine engine;
  Node* origin = MakeNode(engine, 0, 0);
  Node* a = MakeNode(engine, 5, 5);
  Node* b = MakeNode(engine, 10, 10);
  EXPECT_FALSE(origin->Simplify(a, b, 1));
  EXPECT_TRUE(origin->Simplify(a, a, 1));
  EXPECT_TRUE(a->Simplify(origin, MakeNode(engine, 1, 1), 1));
  engine.DeleteLooseNodes();
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}

TEST(Node, MergeMovesTheLinksAndDestroysTheOther) {
  StepEngine engine;
  Node* keep = MakeNode(engine, 0, 0);
  Node* gone = MakeNode(engine, 1, 1);
  KBoolLink* a = MakeLink(engine, keep, MakeNode(engine, 10, 0));
  KBoolLink* b = MakeLink(engine, gone, MakeNode(engine, 0, 10));
  KBoolLink* c = MakeLink(engine, MakeNode(engine, -10, 0), gone);
  EXPECT_EQ(keep->Merge(keep), 0);
  EXPECT_EQ(keep->Merge(gone), 2);
  EXPECT_EQ(keep->GetNumberOfLinks(), 3);
  EXPECT_EQ(b->GetBeginNode(), keep);
  EXPECT_EQ(c->GetEndNode(), keep);
  delete a;
  delete b;
  delete c;
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}

TEST(Bool_Engine, GetPolygonPointsHandsOutWhatThePointByPointReadingDoes) {
  // A square minus a hole: one contour with a bridge. Read whole, and after the first
  // point was read one by one.
  for (bool firstByHand : {false, true}) {
    std::vector<std::vector<std::pair<double, double>>> expected, read;
    for (int way = 0; way < 2; ++way) {
      Bool_Engine engine;
      engine.SetMarge(0.001);
      engine.SetGrid(10000);
      engine.SetDGrid(1000);
      AddContour(engine, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, GROUP_A);
      AddContour(engine, {{2.5, 2.5}, {2.5, 7.25}, {7.125, 7.25}, {7.125, 2.5}}, GROUP_B);
      engine.Do_Operation(BOOL_A_SUB_B);
      if (way == 0) {
        expected = Result(engine);
        continue;
      }
      while (engine.StartPolygonGet()) {
        read.emplace_back();
        if (firstByHand && engine.PolygonHasMorePoints())
          read.back().emplace_back(engine.GetPolygonXPoint(), engine.GetPolygonYPoint());
        engine.GetPolygonPoints([&read](double x, double y) { read.back().emplace_back(x, y); });
        EXPECT_FALSE(engine.PolygonHasMorePoints());
        engine.EndPolygonGet();
      }
    }
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_GT(expected[0].size(), 8u);
    EXPECT_EQ(read, expected) << firstByHand;
  }
}

TEST(Graph, ExtractionOrdersContoursTopFirstAndStartsEachAtItsTopCorner) {
  // The contours come out topmost first (of equal tops, the one reaching further right
  // first), each read from its top corner: for contours whose corners all have two links
  // (found without sorting the links), a contour with bridged holes (one contour, any
  // corners), and contours meeting at a corner of four links (found by sorting).
  using Contour = std::vector<std::pair<double, double>>;
  struct Case {
    const char* name;
    std::vector<Contour> kept, subtracted;
    BOOL_OP operation;
    std::vector<Contour> expected;
  };
  const Case cases[] = {
      {"three apart, two of one height",
       {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{2, 0}, {2, 1}, {3, 1}, {3, 0}}, {{0.5, 2}, {0.5, 3}, {1.5, 3}, {1.5, 2}}},
       {},
       BOOL_OR,
       {{{1.5, 3}, {1.5, 2}, {0.5, 2}, {0.5, 3}}, {{3, 1}, {3, 0}, {2, 0}, {2, 1}}, {{1, 1}, {1, 0}, {0, 0}, {0, 1}}}},
      {"two holes bridged",
       {{{0, 0}, {0, 3}, {10, 3}, {10, 0}}},
       {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}, {{6, 0.5}, {6, 2.5}, {7, 2.5}, {7, 0.5}}},
       BOOL_A_SUB_B,
       {{{10, 3}, {10, 0}, {0, 0}, {0, 3}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {6, 3}, {6, 2.5},
         {6, 0.5}, {7, 0.5}, {7, 2.5}, {6, 2.5}, {6, 3}}}},
      {"notches cut from the top",
       {{{0, 0}, {0, 3}, {10, 3}, {10, 0}}},
       {{{1, 2.5}, {1, 3.5}, {2, 3.5}, {2, 2.5}}, {{4, 2.5}, {4, 3.5}, {5, 3.5}, {5, 2.5}}},
       BOOL_A_SUB_B,
       {{{10, 3}, {10, 0}, {0, 0}, {0, 3}, {1, 3}, {1, 2.5}, {2, 2.5}, {2, 3}, {4, 3}, {4, 2.5}, {5, 2.5}, {5, 3}}}},
      {"meeting at a corner",
       {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
       {},
       BOOL_OR,
       {{{2, 2}, {2, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 2}}}},
  };
  for (const Case& c : cases) {
    Bool_Engine engine;
    engine.SetMarge(0.001);
    engine.SetGrid(10000);
    engine.SetDGrid(1000);
    for (const Contour& points : c.kept) AddContour(engine, points, GROUP_A);
    for (const Contour& points : c.subtracted) AddContour(engine, points, GROUP_B);
    engine.Do_Operation(c.operation);
    EXPECT_EQ(Result(engine), c.expected) << c.name;
    EXPECT_EQ(engine.CountLooseNodes(), 0) << c.name;
  }
}

TEST(Graph, MakeClockWiseSortsALargeContourOnlyWhenItPassesAPointTwice) {
  // Links that begin at one point keep the order of a sort by top and left into the first
  // sort by begin point, so such a contour is sorted; one whose begin points all differ is
  // left in its order, the sort's first link found all the same. Both ways round, more
  // corners than the small contours.
  using Contour = std::vector<std::pair<double, double>>;
  struct Case {
    const char* name;
    Contour points;
    bool sorted;
  };
  const Contour pinched = {{0, 0}, {40, 0}, {40, 40}, {80, 40}, {80, 80}, {60, 80},
                           {40, 80}, {40, 40}, {20, 40}, {0, 40}, {0, 20}};
  const Contour comb = {{0, 0}, {80, 0}, {80, 80}, {70, 80}, {60, 20}, {50, 80},
                        {40, 20}, {30, 80}, {20, 20}, {10, 80}, {0, 80}};
  const Case cases[] = {{"pinched", pinched, true},
                        {"pinched, clockwise", Contour(pinched.rbegin(), pinched.rend()), true},
                        {"comb", comb, false},
                        {"comb, clockwise", Contour(comb.rbegin(), comb.rend()), false}};
  for (const Case& c : cases) {
    StepEngine engine;
    AddContour(engine, c.points, GROUP_A);
    Graph* graph = engine.GetGraphList()->GetList()->headitem();
    std::vector<KBoolLink*> before;
    for (const auto* e = graph->GetLinkList()->Head(); e != graph->GetLinkList()->Root(); e = e->next)
      before.push_back(e->item);
    std::vector<KBoolLink*> expected = before;
    if (c.sorted)
      std::stable_sort(expected.begin(), expected.end(),
                       [](const KBoolLink* a, const KBoolLink* b) { return linkYXtopkey(a) < linkYXtopkey(b); });
    graph->MakeClockWise();
    std::vector<KBoolLink*> after;
    for (const auto* e = graph->GetLinkList()->Head(); e != graph->GetLinkList()->Root(); e = e->next)
      after.push_back(e->item);
    EXPECT_EQ(after, expected) << c.name;
    EXPECT_FALSE(graph->MakeClockWise()) << c.name;  // clockwise now, whichever way it came
    engine.Reset();
  }
}

TEST(Graph, MakeClockWiseTurnsACounterClockwiseContour) {
  // Small contours (their top corner found without sorting), one that passes a point
  // twice (sorted), and one of more corners than a small one has (found by a walk).
  const std::vector<std::vector<std::pair<double, double>>> counterClockwise = {
      {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
      {{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 50}, {0, 50}},
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}, {80, 80}, {0, 80}}};
  for (const auto& points : counterClockwise) {
    StepEngine engine;
    AddContour(engine, points, GROUP_A);
    Graph* graph = engine.GetGraphList()->GetList()->headitem();
    EXPECT_TRUE(graph->MakeClockWise()) << points.size();
    EXPECT_FALSE(graph->MakeClockWise()) << points.size();  // now clockwise: untouched
    const std::vector<std::pair<double, double>> clockwise(points.rbegin(), points.rend());
    AddContour(engine, clockwise, GROUP_A);
    EXPECT_FALSE(engine.GetGraphList()->GetList()->headitem()->MakeClockWise()) << points.size();
    engine.Reset();
  }
}

TEST(GraphList, ShortContoursVanishAndCollinearOnesSurviveSimplification) {
  StepEngine engine;
  AddContour(engine, {{0, 0}, {100000, 100000}, {200000, 200000}}, GROUP_A);  // collinear, three links
  AddContour(engine, {{0, 0}, {100000, 0}}, GROUP_A);          // two points
  AddContour(engine, {{5, 5}}, GROUP_A);                       // one point
  ASSERT_EQ(engine.GetGraphList()->count(), 3);
  engine.GetGraphList()->Simplify(10000);
  ASSERT_EQ(engine.GetGraphList()->count(), 1);
  EXPECT_EQ(engine.GetGraphList()->GetList()->headitem()->GetNumberOfLinks(), 3);
  engine.Reset();
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}

TEST(Graph, SimplifyChangesOnlyZeroLengthLinksAndSpikes) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;
    bool changed;
  };
  const Case cases[] = {
      {"clean square", {{0, 0}, {0, 1e6}, {1e6, 1e6}, {1e6, 0}}, false},
      {"corners a marge and a step apart", {{0, 0}, {0, 1e6}, {10001, 1e6}, {10001, 0}}, false},
      {"repeated corner", {{0, 0}, {0, 1e6}, {0, 1e6}, {1e6, 1e6}, {1e6, 0}}, true},
      {"corner within the marge", {{0, 0}, {0, 1e6}, {10000, 1e6 + 10000}, {1e6, 1e6}, {1e6, 0}}, true},
      {"spike out and back", {{0, 0}, {0, 1e6}, {5e5, 1e6}, {5e5, 2e6}, {5e5, 1e6}, {1e6, 1e6}, {1e6, 0}}, true},
  };
  for (const Case& c : cases) {
    StepEngine engine;
    AddContour(engine, c.points, GROUP_A);
    Graph* graph = engine.GetGraphList()->GetList()->headitem();
    const int32 before = graph->GetNumberOfLinks();
    EXPECT_EQ(graph->Simplify(10000), c.changed) << c.name;
    if (!c.changed) {
      EXPECT_EQ(graph->GetNumberOfLinks(), before) << c.name;
    }
    engine.Reset();
  }
}

TEST(ScanBeam, NodeWithinTheMargeAboveALevelLinkBecomesOneOfItsNodes) {
  for (B_INT above : {10000, 10001}) {
    StepEngine engine;
    AddContour(engine, {{0, 0}, {0, 1000000}, {1000000, 1000000}, {1000000, 0}}, GROUP_A);
    AddContour(engine, {{500000, static_cast<double>(above)}, {250000, 500000}, {750000, 500000}}, GROUP_B);
    ASSERT_TRUE(engine.Do_Operation(BOOL_A_SUB_B));
    const auto contours = Result(engine);
    ASSERT_EQ(contours.size(), 1u);
    if (above == 10000) {
      // The bottom edge runs through the corner: the hole touches the outline there.
      EXPECT_EQ(Count(contours, 500000, 10000), 2) << above;
    } else {
      // One step further up it stays a hole of its own, bridged to the top edge.
      EXPECT_EQ(Count(contours, 500000, 10001), 1) << above;
      EXPECT_EQ(Count(contours, 250000, 1000000), 2) << above;
    }
  }
}

TEST(ScanBeam, CrossingRectanglesGetFourNewNodes) {
  StepEngine engine;
  AddContour(engine, {{0, 1e6}, {0, 2e6}, {3e6, 2e6}, {3e6, 1e6}}, GROUP_A);
  AddContour(engine, {{1e6, 0}, {1e6, 3e6}, {2e6, 3e6}, {2e6, 0}}, GROUP_A);
  ASSERT_TRUE(engine.Do_Operation(BOOL_A_SUB_B));
  const auto contours = Result(engine);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(contours[0].size(), 12u);
  for (auto corner : {std::make_pair(1e6, 1e6), {1e6, 2e6}, {2e6, 1e6}, {2e6, 2e6}})
    EXPECT_EQ(Count(contours, corner.first, corner.second), 1);
}

TEST(ScanBeam, KeptContourInsideAnotherCountsTwice) {
  StepEngine engine;
  AddContour(engine, {{0, 0}, {0, 3e6}, {3e6, 3e6}, {3e6, 0}}, GROUP_A);
  AddContour(engine, {{1e6, 1e6}, {1e6, 2e6}, {2e6, 2e6}, {2e6, 1e6}}, GROUP_A);
  AddContour(engine, {{1.2e6, 1.2e6}, {1.2e6, 1.8e6}, {1.8e6, 1.8e6}, {1.8e6, 1.2e6}}, GROUP_B);
  ASSERT_TRUE(engine.Do_Operation(BOOL_A_SUB_B));
  const auto contours = Result(engine);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(contours[0].size(), 11u);  // the outer square with the hole bridged
}

TEST(ScanBeam, RecordsEndingAtANodeThatNoSortBringsTogetherRaiseAfterBoundedResorts) {
  // Two links end at n from the left; a level link passes through n (a graph the node
  // sweeps would have split) and sorts between them at n's x on every re-sort. The side
  // sweep re-sorts a bounded number of times, then raises, instead of sorting forever.
  StepEngine engine;
  Graph* graph = new (engine.GetPool()) Graph(&engine);
  Node* n = MakeNode(engine, 10, 5);
  graph->AddLink(MakeNode(engine, 0, 0), n);
  graph->AddLink(MakeNode(engine, 0, 10), n);
  graph->AddLink(MakeNode(engine, 0, 5), MakeNode(engine, 20, 5));
  graph->AddLink(n, MakeNode(engine, 30, 0));
  graph->AddLink(MakeNode(engine, 40, 0), MakeNode(engine, 50, 1));
  bool holes = false;
  try {
    graph->ScanGraph2(GENLR, holes);
    ADD_FAILURE() << "the sweep went on";
  } catch (const Bool_Engine_Error& e) {
    EXPECT_EQ(e.GetFatal(), 1);  // the engine's one fatal error
  }
  delete graph;
}
