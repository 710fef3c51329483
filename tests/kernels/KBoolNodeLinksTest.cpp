// The links a node holds in itself: their order (most recently added first) through
// adding, removing, growing past the links held in place and merging, and the order in
// which ties of the node's link choices fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::KBoolLink;
using kbool::Node;
using kbool_test::MakeLink;
using kbool_test::MakeNode;
using kbool_test::StepEngine;

namespace {

std::vector<KBoolLink*> LinksOf(const Node* node) {
  std::vector<KBoolLink*> links;
  for (int i = 0; i < node->GetNumberOfLinks(); ++i) links.push_back(node->GetLink(i));
  return links;
}

// `count` links from `center` to nodes around it, in the order made.
std::vector<KBoolLink*> Spokes(StepEngine& engine, Node* center, int count) {
  std::vector<KBoolLink*> links;
  for (int i = 0; i < count; ++i) links.push_back(MakeLink(engine, center, MakeNode(engine, 100 + i, 7 * i)));
  return links;
}

}  // namespace

TEST(NodeLinks, OrderIsMostRecentFirstThroughAddingRemovingAndGrowing) {
  // Below, at and past the links a node holds in place.
  for (int count : {1, 2, 4, 5, 9, 17}) {
    StepEngine engine;
    Node* center = MakeNode(engine, 0, 0);
    std::vector<KBoolLink*> made = Spokes(engine, center, count);
    const std::vector<KBoolLink*> newestFirst(made.rbegin(), made.rend());
    ASSERT_EQ(LinksOf(center), newestFirst) << count;
    EXPECT_EQ(center->GetOtherLink(made.back()), made.front()) << count;
    EXPECT_EQ(center->GetOtherLink(made.front()), made.back()) << count;
    if (count >= 3) {
      EXPECT_EQ(center->GetOtherLink(made[1]), nullptr) << count;  // neither end of the order
    }

    // Taking out a link from the middle, then the newest, keeps the order of the others.
    std::vector<KBoolLink*> expected = newestFirst;
    auto take = [&](KBoolLink* gone) {
      delete gone;
      expected.erase(std::find(expected.begin(), expected.end(), gone));
      made.erase(std::find(made.begin(), made.end(), gone));
    };
    if (count >= 3) {
      take(made[count / 2]);
      EXPECT_EQ(LinksOf(center), expected) << count;
    }
    if (count >= 2) {
      take(made.back());
      EXPECT_EQ(LinksOf(center), expected) << count;
    }
    // Adding again after removals puts the link at the head.
    KBoolLink* late = MakeLink(engine, MakeNode(engine, -5, -5), center);
    EXPECT_EQ(center->GetLink(0), late) << count;
    made.push_back(late);
    for (KBoolLink* link : made) delete link;  // the last one takes the center with it
    EXPECT_EQ(engine.CountLooseNodes(), 0) << count;
  }
}

TEST(NodeLinks, MergeAppendsTheOtherNodesLinksAtTheTailAndRepointsThem) {
  for (int keptCount : {1, 3, 4}) {
    for (int goneCount : {0, 1, 3, 6}) {
      StepEngine engine;
      Node* keep = MakeNode(engine, 0, 0);
      Node* gone = MakeNode(engine, 3, 3);
      const std::vector<KBoolLink*> kept = Spokes(engine, keep, keptCount);
      std::vector<KBoolLink*> moved;
      for (int i = 0; i < goneCount; ++i) {
        // Alternately beginning and ending at the node that goes.
        Node* far = MakeNode(engine, -100 - i, 5 * i);
        moved.push_back(i % 2 ? MakeLink(engine, far, gone) : MakeLink(engine, gone, far));
      }
      std::vector<KBoolLink*> expected(kept.rbegin(), kept.rend());
      expected.insert(expected.end(), moved.rbegin(), moved.rend());
      if (goneCount == 0) {
        delete gone;  // a node without links is loose and freed by hand here
      } else {
        EXPECT_EQ(keep->Merge(gone), goneCount);
      }
      EXPECT_EQ(LinksOf(keep), expected) << keptCount << " " << goneCount;
      for (KBoolLink* link : moved) EXPECT_TRUE(link->GetBeginNode() == keep || link->GetEndNode() == keep);
      for (KBoolLink* link : expected) delete link;
      EXPECT_EQ(engine.CountLooseNodes(), 0);
    }
  }
}

TEST(NodeLinks, TiesOfSlopeGoToTheMostRecentLink) {
  // Two links of one slope (to (10, 10) and (20, 20)) among others, at a node holding its
  // links in place and at one that has grown.
  for (int others : {0, 4}) {
    StepEngine engine;
    Node* center = MakeNode(engine, 0, 0);
    std::vector<KBoolLink*> links;
    for (int i = 0; i < others; ++i) links.push_back(MakeLink(engine, center, MakeNode(engine, 10, -1 - i)));
    KBoolLink* older = MakeLink(engine, center, MakeNode(engine, 10, 10));
    KBoolLink* newer = MakeLink(engine, center, MakeNode(engine, 20, 20));
    links.push_back(older);
    links.push_back(newer);
    EXPECT_EQ(center->GetBinHighest(false), newer) << others;
    // The flattest link; among the others the first made is the flattest.
    EXPECT_EQ(center->GetNotFlat(), others ? links[0] : newer) << others;
    KBoolLink* ordered[16];
    ASSERT_EQ(center->UnvisitedBySlope(ordered, 16), others + 2);
    EXPECT_EQ(ordered[0], newer) << others;
    EXPECT_EQ(ordered[1], older) << others;
    for (KBoolLink* link : links) delete link;
    EXPECT_EQ(engine.CountLooseNodes(), 0);
  }
}

TEST(NodeLinks, UnvisitedBySlopeAtACornerOfTwoLinks) {
  // The corner (0, 0) with a link to (10, 1) made first and one to (10, 5) made second;
  // the steeper goes first whichever was made first, and visited links are left out.
  struct Case {
    bool steeperFirst, visitFlat, visitSteep;
    int expectedCount;
  };
  const Case cases[] = {{false, false, false, 2}, {true, false, false, 2}, {false, true, false, 1},
                        {false, false, true, 1},  {true, true, false, 1},  {false, true, true, 0}};
  for (const Case& c : cases) {
    StepEngine engine;
    Node* center = MakeNode(engine, 0, 0);
    KBoolLink* flat;
    KBoolLink* steep;
    if (c.steeperFirst) {
      steep = MakeLink(engine, center, MakeNode(engine, 10, 5));
      flat = MakeLink(engine, MakeNode(engine, 10, 1), center);
    } else {
      flat = MakeLink(engine, MakeNode(engine, 10, 1), center);
      steep = MakeLink(engine, center, MakeNode(engine, 10, 5));
    }
    if (c.visitFlat) flat->SetBeenHere();
    if (c.visitSteep) steep->SetBeenHere();
    std::vector<KBoolLink*> expected;
    if (!c.visitSteep) expected.push_back(steep);
    if (!c.visitFlat) expected.push_back(flat);
    KBoolLink* ordered[16];
    const int count = center->UnvisitedBySlope(ordered, 16);
    ASSERT_EQ(count, c.expectedCount);
    EXPECT_EQ(std::vector<KBoolLink*>(ordered, ordered + count), expected)
        << c.steeperFirst << c.visitFlat << c.visitSteep;
    delete flat;
    delete steep;
    EXPECT_EQ(engine.CountLooseNodes(), 0);
  }
}

TEST(NodeLinks, MoveTwoLinksDoesWhatTwoReplacesDo) {
  // A node of four or five links hands two of them, beginning or ending there, to a new
  // node at its point: the orders of both nodes and the links' ends are as after
  // a->Replace(node, copy) and b->Replace(node, copy).
  for (int count : {4, 5}) {
    for (int a = 0; a < count; ++a) {
      for (int b = 0; b < count; ++b) {
        if (a == b) continue;
        std::vector<std::vector<int>> orders[2];
        std::vector<bool> begins[2];
        for (int way = 0; way < 2; ++way) {
          StepEngine engine;
          Node* node = MakeNode(engine, 0, 0);
          std::vector<KBoolLink*> links;
          for (int i = 0; i < count; ++i) {
            Node* far = MakeNode(engine, 100 + i, 7 * i);
            links.push_back(i % 2 ? MakeLink(engine, far, node) : MakeLink(engine, node, far));
          }
          Node* copy = new (engine.GetPool()) Node(node, &engine);
          if (way == 0) {
            links[a]->Replace(node, copy);
            links[b]->Replace(node, copy);
          } else {
            node->MoveTwoLinks(links[a], links[b], copy);
          }
          for (const Node* n : {node, copy}) {
            std::vector<int> order;
            for (KBoolLink* link : LinksOf(n))
              order.push_back(static_cast<int>(std::find(links.begin(), links.end(), link) - links.begin()));
            orders[way].push_back(order);
          }
          for (KBoolLink* link : links) begins[way].push_back(link->GetBeginNode() == copy || link->GetEndNode() == copy);
          for (KBoolLink* link : links) delete link;
          EXPECT_EQ(engine.CountLooseNodes(), 0);
        }
        EXPECT_EQ(orders[1], orders[0]) << count << " " << a << " " << b;
        EXPECT_EQ(begins[1], begins[0]) << count << " " << a << " " << b;
      }
    }
  }
}
