#pragma once
// CornerIndex: the distinct nodes of a graph's links, collected once for the three checks
// that tell the crossing passes (Graph::CalculateCrossings) whether a sweep can find
// anything: the node sweep in the frame as it is and turned a quarter, and the crossing
// sweep. A sweep that provably finds nothing is left out.
//
// When every link is level or upright, or the nodes are few, each check walks the nodes in
// one order, (y, x) or (x, -y); an order is sorted when a check first needs it. Otherwise
// the node checks look up the nodes near each link in a grid of cells (a sloped link
// spans many rows of nodes, which a walk of the order would all visit), the walk for the
// frame as it is answering for the turned one too. Orders, grid and answer are kept; after a
// node sweep (which changes the graph when it finds something) the crossing passes call
// LinksSplit.
//
// The checks are conservative: they answer false only when the sweep would find nothing,
// and true as soon as a search grows too long. The grid walk can also list every node
// its test accepts near a link, for both frames at once, when they are few: the node
// sweeps' findings are then worked out from the list (KBoolNodeSplit.h).

#include "building/kernels/KBoolCellGrid.h"
#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolSort.h"
#include "building/kernels/KBoolTypes.h"
#include "host/TMCArray.h"

namespace kbool {

class Bool_Engine;
class KBoolLink;
class Node;

// A node that the node checks' test accepts near a link it does not end.
struct NearCorner {
  Node* node;
  KBoolLink* link;
};
using NearCorners = TMCArray<NearCorner>;

class CornerIndex {
 public:
  // An index over the links of `links` (the graph's link list), collected when first
  // needed.
  CornerIndex(Bool_Engine* engine, const DL_List<KBoolLink*>* links) noexcept;
  CornerIndex(const CornerIndex&) = delete;
  CornerIndex& operator=(const CornerIndex&) = delete;

  // A node sweep has run: it splits links at nodes of the graph and moves no node (the
  // turned one turns them back exactly), so the nodes, their orders and the grid are kept
  // and only what the links decide is found again.
  void LinksSplit();

  // Whether the node sweep in the frame as it is (`turned` false) or turned a quarter
  // (`turned` true) could find a node within `marge` of a link.
  bool NodeSweepMayFind(B_INT marge, bool turned);
  // Whether NodeSweepMayFind's test, for the same frame, accepts `node` near the link from
  // `a` to `b` (nodes of a link of the graph): NodeSweepMayFind then answers true.
  bool NodeNearLinkFound(B_INT marge, bool turned, const Node* node, const Node* a, const Node* b);
  // Whether the crossing sweep could find two links that cross; true unless every link
  // is level or upright.
  bool LinkSweepMayFind(B_INT marge);

  // Every node NodeSweepMayFind's test accepts near a link, in the frame as it is
  // (`found[0]`) and turned a quarter (`found[1]`), found in one walk of the grid. False
  // when they are not listed: a frame has more than a few of them, the search grows too
  // long, a link's drift is out of reach or a link has length 0 (whose record the sweep
  // refuses), or the checks walk the nodes in their orders rather than a grid (few nodes,
  // or every link level or upright).
  bool ListNearCorners(B_INT marge, NearCorners (&found)[2]);
  // After links were split at nodes: `found` (a list of ListNearCorners for the frame
  // `turned`) made a list for the graph as it is now, the links in `changed` (the links
  // split and their new pieces) having changed or come since. False as above.
  bool RelistNearCorners(B_INT marge, bool turned, const TMCArray<KBoolLink*>& changed, NearCorners& found);

 private:
  // A node with its key in one order: (across, along), where "along" is the axis of the
  // sweep and "across" the other one.
  struct Corner {
    FlatKey key;
    const Node* node;
  };
  // The nodes sorted by (across, along) of one frame, and for each the index past the
  // last node with the same across value.
  struct Order {
    TMCArray<Corner> corners;
    TMCArray<uint32> groupEnd;
    bool sorted = false;
  };

  void Collect();
  const Order& SortedOrder(bool turned);
  void BuildGrid();
  bool GridSweepMayFind(B_INT marge, bool turned);
  // What the grid walk of a link needs to know of the nodes and the marge.
  struct WalkReach {
    B_INT slack;
    double rounding;
    double spread;
    bool exactAlongAxes;
  };
  WalkReach ReachOfWalks(B_INT marge);
  // The grid walk over the cells near one link, calling found(node, frame) for each node
  // the test accepts in a frame of `asked` (0 as it is, 1 turned); `found` may take a frame
  // out of `asked`. False when the walk stopped: the link's drift is out of reach, the
  // budget (counting cells and nodes visited) ran out, or `found` answered false.
  template <class Found>
  bool WalkNearLink(const KBoolLink* link, const WalkReach& reach, bool (&asked)[2], std::size_t& budget,
                    Found found);
  // The most nodes ListNearCorners lists in a frame.
  uint32 ListCap() const;

  Bool_Engine* fEngine;
  const DL_List<KBoolLink*>* fLinks;
  TMCArray<Node*> fNodes;        // each node once, in the order of the link list
  Order fOrders[2];              // [0]: by (y, x), [1]: by (x, -y)
  TMCArray<Corner> fScratch;     // the sort's second buffer
  // A node in the grid with its coordinates, which the grid's walk tests without reaching
  // into the node.
  struct GridCorner {
    B_INT x, y;
    Node* node;
  };
  // The nodes bucketed by grid cell: those of cell c are fGridNodes[fGridStart[c]] up to
  // the next cell's start.
  CellGrid fGrid{0, 0, 0, 0, 1};
  TMCArray<uint32> fGridStart;
  TMCArray<GridCorner> fGridNodes;
  bool fGridBuilt = false;
  // The grid's answer for the frame turned a quarter, found with the one as it is.
  bool fTurnedKnown = false;
  bool fTurnedMayFind = false;
  B_INT fTurnedMarge = 0;
  B_INT fLargest = 0;            // the largest |x| or |y| of a node
  B_INT fXMin = 0, fYMin = 0, fXMax = 0, fYMax = 0;  // the nodes' box
  bool fAxisAligned = true;      // every link is level or upright
  bool fCollected = false;
};

}  // namespace kbool
