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
// and true as soon as a search grows too long.

#include "building/kernels/KBoolCellGrid.h"
#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolSort.h"
#include "building/kernels/KBoolTypes.h"
#include "host/TMCArray.h"

namespace kbool {

class Bool_Engine;
class KBoolLink;
class Node;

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

  Bool_Engine* fEngine;
  const DL_List<KBoolLink*>* fLinks;
  TMCArray<const Node*> fNodes;  // each node once, in the order of the link list
  Order fOrders[2];              // [0]: by (y, x), [1]: by (x, -y)
  TMCArray<Corner> fScratch;     // the sort's second buffer
  // A node in the grid with its coordinates, which the grid's walk tests without reaching
  // into the node.
  struct GridCorner {
    B_INT x, y;
    const Node* node;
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
