#include "building/kernels/KBoolCornerIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPredicates.h"

namespace kbool {

namespace {

// A few nodes are walked in their order by the node checks (the grid would cost more to
// set up).
constexpr uint32 kGridNodes = 128;

// lower_bound of a sorted range without branches on the comparisons (the probes of a
// binary search go either way unpredictably).
template <class T, class Before>
const T* LowerBound(const T* first, const T* last, const T& key, Before before) {
  std::size_t n = static_cast<std::size_t>(last - first);
  if (n == 0) return first;
  const T* base = first;
  while (n > 1) {
    const std::size_t half = n / 2;
    base = before(base[half], key) ? base + half : base;
    n -= half;
  }
  return base + (before(*base, key) ? 1 : 0);
}

// For each element of a range sorted by `same`-groups, the index past the last element of
// its group.
template <class T, class Same>
void GroupEnds(const T* first, uint32 count, Same same, TMCArray<uint32>& groupEnd) {
  groupEnd.SetElemCount(count);
  for (uint32 i = count; i-- > 0;)
    groupEnd[i] = i + 1 < count && same(first[i + 1], first[i]) ? groupEnd[i + 1] : i + 1;
}

// The axes of the checks' frames: "along" is the axis of the sweep (x, or y in the frame
// turned a quarter) and "across" the other one. In the turned frame along runs downwards:
// the nodes are then wanted in the order (x, -y), which is the order of their links after
// the merge before the checks (Merge_NodeToNode sorts by begin x, then y downwards), so
// that sort finds them nearly in order. Mirroring along changes no distance the checks
// measure.
B_INT AlongOf(const Node* node, bool turned) { return turned ? -node->GetY() : node->GetX(); }
B_INT AcrossOf(const Node* node, bool turned) { return turned ? node->GetX() : node->GetY(); }

// What the node checks test a link against: its ends, its extent along and across, the
// tolerance across it and the box that tolerance widens. 2^-44 of three coordinates times
// the steepness bounds the floating-point error of ysp with a wide margin; for a link
// along the sweep axis with coordinates below 2^42 that bound is below one step and left
// out.
struct LinkReach {
  const Node* a;
  const Node* b;
  B_INT dAlong, dAcross;
  B_INT tolerance;
  B_INT acrossLow, acrossHigh, alongLow, alongHigh;
};

// Adds the drift bound of a link with extents dAlong (not 0) and dAcross to `tolerance`,
// `spread` being three times the largest coordinate; false when the bound is out of reach
// of the steps (the checks then answer that the sweep may find something).
bool AddDrift(B_INT dAlong, B_INT dAcross, double spread, B_INT& tolerance) {
  const double steep = 1.0 + static_cast<double>(babs(dAcross)) / static_cast<double>(babs(dAlong));
  const double drift = 0x1p-44 * (spread * steep);
  if (!(drift < 1e15)) return false;
  tolerance += static_cast<B_INT>(drift);
  return true;
}

// Whether the drift bound is left out for a link along the sweep axis.
bool ExactAlongAxes(B_INT largest) { return largest < (static_cast<B_INT>(1) << 42); }

// False when the drift bound is out of reach of the steps.
bool ReachOf(const Node* a, const Node* b, bool turned, B_INT slack, B_INT largest, LinkReach& r) {
  r.a = a;
  r.b = b;
  const B_INT alongA = AlongOf(r.a, turned), alongB = AlongOf(r.b, turned);
  const B_INT acrossA = AcrossOf(r.a, turned), acrossB = AcrossOf(r.b, turned);
  r.dAlong = alongB - alongA;
  r.dAcross = acrossB - acrossA;
  r.tolerance = slack;
  if (r.dAlong != 0 && (r.dAcross != 0 || !ExactAlongAxes(largest)) &&
      !AddDrift(r.dAlong, r.dAcross, 3.0 * static_cast<double>(largest), r.tolerance))
    return false;
  r.acrossLow = bmin(acrossA, acrossB) - r.tolerance;
  r.acrossHigh = bmax(acrossA, acrossB) + r.tolerance;
  r.alongLow = bmin(alongA, alongB);
  r.alongHigh = bmax(alongA, alongB);
  return true;
}

bool ReachOf(const KBoolLink* link, bool turned, B_INT slack, B_INT largest, LinkReach& r) {
  return ReachOf(link->GetBeginNode(), link->GetEndNode(), turned, slack, largest, r);
}

// The node checks' test: the node, not an end of the link, lies within the tolerance of
// the link across, at an along value within the link's.
bool Accepts(const LinkReach& r, const Node* at, bool turned) {
  if (at == r.a || at == r.b) return false;
  const B_INT along = AlongOf(at, turned), across = AcrossOf(at, turned);
  if (along < r.alongLow || along > r.alongHigh || across < r.acrossLow || across > r.acrossHigh) return false;
  const int128 cross = CrossSteps(across - AcrossOf(r.a, turned), along - AlongOf(r.a, turned), r.dAcross, r.dAlong);
  const int128 limit = static_cast<int128>(r.tolerance) * babs(r.dAlong);
  return cross <= limit && cross >= -limit;
}

}  // namespace

CornerIndex::CornerIndex(Bool_Engine* engine, const DL_List<KBoolLink*>* links) noexcept
    : fEngine(engine), fLinks(links) {}

void CornerIndex::LinksSplit() {
  fTurnedKnown = false;
  if (!fCollected) return;
  // A link split at a node off its line leaves pieces that are neither level nor upright.
  fAxisAligned = true;
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root() && fAxisAligned; e = e->next) {
    const Node* begin = e->item->GetBeginNode();
    const Node* end = e->item->GetEndNode();
    fAxisAligned = begin->GetX() == end->GetX() || begin->GetY() == end->GetY();
  }
}

void CornerIndex::Collect() {
  fNodes.SetElemCount(0);
  fNodes.Reserve(static_cast<std::size_t>(fLinks->count()) + 1);
  fAxisAligned = true;
  const uint32 stamp = fEngine->NextStamp();
  // (The box in locals: the nodes' array could reach the members, which would keep them in
  // memory.)
  constexpr B_INT kHighest = std::numeric_limits<B_INT>::max(), kLowest = std::numeric_limits<B_INT>::min();
  B_INT xMin = kHighest, yMin = kHighest, xMax = kLowest, yMax = kLowest;
  auto add = [&](Node* node) {
    if (node->GetStamp() == stamp) return;
    node->SetStamp(stamp);
    fNodes.AddElem(node);
    const B_INT x = node->GetX(), y = node->GetY();
    xMin = bmin(xMin, x), xMax = bmax(xMax, x), yMin = bmin(yMin, y), yMax = bmax(yMax, y);
  };
  // Begin nodes first, in the order of the link list (in a graph of closed contours that
  // is every node), then any end node not met yet.
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) {
    const Node* begin = e->item->GetBeginNode();
    const Node* end = e->item->GetEndNode();
    if (fAxisAligned && begin->GetX() != end->GetX() && begin->GetY() != end->GetY()) fAxisAligned = false;
    add(e->item->GetBeginNode());
  }
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) add(e->item->GetEndNode());
  if (fNodes.IsEmpty()) xMin = yMin = xMax = yMax = 0;
  fXMin = xMin, fYMin = yMin, fXMax = xMax, fYMax = yMax;
  fLargest = bmax(bmax(babs(fXMin), babs(fXMax)), bmax(babs(fYMin), babs(fYMax)));
  fCollected = true;
}

const CornerIndex::Order& CornerIndex::SortedOrder(bool turned) {
  if (!fCollected) Collect();
  Order& order = fOrders[turned ? 1 : 0];
  if (order.sorted) return order;
  const uint32 count = fNodes.GetElemCount();
  order.corners.SetElemCount(count);
  fScratch.SetElemCount(count);
  for (uint32 i = 0; i < count; ++i) {
    const Node* node = fNodes[i];
    order.corners[i] = Corner{FlattenKey(AcrossOf(node, turned), AlongOf(node, turned)), node};
  }
  if (StableSortByKey(order.corners.begin(), fScratch.begin(), count) != order.corners.begin())
    order.corners.SwapWith(fScratch);
  GroupEnds(
      order.corners.begin(), count, [](const Corner& a, const Corner& b) { return a.key.high == b.key.high; },
      order.groupEnd);
  order.sorted = true;
  return order;
}

void CornerIndex::BuildGrid() {
  if (!fCollected) Collect();
  const uint32 count = fNodes.GetElemCount();
  // About one node a cell: finer cells cost a link more rows than they spare it nodes.
  fGrid = CellGrid(fXMin, fYMin, fXMax, fYMax, count * 5 / 4 + 16);
  const uint32 cellCount = static_cast<uint32>(fGrid.Cells());
  TMCArray<uint32> cellOf;
  cellOf.SetElemCount(count);
  fGridStart.SetElemCount(0);
  fGridStart.SetElemCount(cellCount + 1);
  for (uint32 i = 0; i < count; ++i) {
    cellOf[i] = static_cast<uint32>(fGrid.CellOf(fNodes[i]->GetX(), fNodes[i]->GetY()));
    ++fGridStart[cellOf[i] + 1];
  }
  for (uint32 c = 0; c < cellCount; ++c) fGridStart[c + 1] += fGridStart[c];
  fGridNodes.SetElemCount(count);
  TMCArray<uint32> next(fGridStart);
  for (uint32 i = 0; i < count; ++i) {
    Node* node = fNodes[i];
    fGridNodes[next[cellOf[i]]++] = GridCorner{node->GetX(), node->GetY(), node};
  }
  fGridBuilt = true;
}

CornerIndex::WalkReach CornerIndex::ReachOfWalks(B_INT marge) {
  if (!fGridBuilt) BuildGrid();
  return WalkReach{marge + 2, 2 + std::ldexp(static_cast<double>(fLargest), -40), 3.0 * static_cast<double>(fLargest),
                   ExactAlongAxes(fLargest)};
}

template <class Found>
bool CornerIndex::WalkNearLink(const KBoolLink* link, const WalkReach& reach, bool (&asked)[2], std::size_t& budget,
                               Found found) {
  // A node the test accepts lies within the tolerance, along the across axis, of the point
  // of the link at its along value, and the grid's cover of the link holds every cell such
  // a node may lie in (the cover's reach adds the rounding of the cell bounds). The nodes
  // near a link are near it in both frames, so one walk serves both.
  const Node* const a = link->GetBeginNode();
  const Node* const b = link->GetEndNode();
  const B_INT ax = a->GetX(), ay = a->GetY(), bx = b->GetX(), by = b->GetY();
  const B_INT dx = bx - ax, dy = by - ay;
  // ReachOf's tolerance in both frames at once: along x, dAlong is dx and dAcross dy;
  // turned, dAlong is -dy and dAcross dx. A link parallel to a frame's across axis is
  // left out of that frame.
  bool checkX = asked[0] && dx != 0;
  bool checkY = asked[1] && dy != 0;
  if (!checkX && !checkY) return true;
  B_INT toleranceX = reach.slack, toleranceY = reach.slack;
  if (checkX && (dy != 0 || !reach.exactAlongAxes) && !AddDrift(dx, dy, reach.spread, toleranceX)) return false;
  if (checkY && (dx != 0 || !reach.exactAlongAxes) && !AddDrift(dy, dx, reach.spread, toleranceY)) return false;
  const B_INT tolerance = bmax(checkX ? toleranceX : 0, checkY ? toleranceY : 0);
  const GridSegment segment{a, b, bmin(ax, bx), bmax(ax, bx), bmin(ay, by), bmax(ay, by)};
  // A node the test accepts lies along x within the link's x range (widened by the
  // turned frame's tolerance when that is checked), and likewise along y.
  const B_INT xPad = checkY ? toleranceY : 0, yPad = checkX ? toleranceX : 0;
  const B_INT xLow = segment.xLow - xPad, xHigh = segment.xHigh + xPad;
  const B_INT yLow = segment.yLow - yPad, yHigh = segment.yHigh + yPad;
  const int128 limitX = static_cast<int128>(toleranceX) * babs(dx);
  const int128 limitY = static_cast<int128>(toleranceY) * babs(dy);
  const uint32 columns = fGrid.Columns();
  bool stopped = false;
  fGrid.CoverRows(segment, static_cast<double>(tolerance) + reach.rounding, [&](uint32 row, uint32 first, uint32 last) {
    const uint64 rowStart = static_cast<uint64>(row) * columns;
    const uint32 begin = fGridStart[rowStart + first], end = fGridStart[rowStart + last + 1];
    // A visit to each cell and to each node counts against the budget.
    const std::size_t cost = static_cast<std::size_t>(last - first + 1) + (end - begin);
    if (cost >= budget) {
      stopped = true;
      return false;
    }
    budget -= cost;
    for (uint32 i = begin; i < end; ++i) {
      const GridCorner& at = fGridNodes[i];
      if (at.x < xLow || at.x > xHigh || at.y < yLow || at.y > yHigh) continue;
      if (at.node == a || at.node == b) continue;
      // |distance across| * |dAlong|, the same in both frames.
      const int128 cross = CrossSteps(at.y - ay, at.x - ax, dy, dx);
      if (checkX && at.x >= segment.xLow && at.x <= segment.xHigh && cross <= limitX && cross >= -limitX) {
        if (!found(at.node, 0)) {
          stopped = true;
          return false;
        }
        checkX = asked[0];
      }
      if (checkY && at.y >= segment.yLow && at.y <= segment.yHigh && cross <= limitY && cross >= -limitY) {
        if (!found(at.node, 1)) {
          stopped = true;
          return false;
        }
        checkY = asked[1];
      }
    }
    return true;
  });
  return !stopped;
}

bool CornerIndex::GridSweepMayFind(B_INT marge, bool turned) {
  // The test of NodeSweepMayFind below, with the nodes near a link found in the grid.
  // The frame as it is is checked first in a pass, and turned next unless its sweep ran:
  // asked for the frame as it is, the walk answers for both frames and keeps the turned
  // frame's answer for the next call.
  if (turned && fTurnedKnown && fTurnedMarge == marge) return fTurnedMayFind;
  const WalkReach reach = ReachOfWalks(marge);
  const int frames = turned ? 1 : 2;
  std::size_t budget = 64 * static_cast<std::size_t>(frames * fNodes.GetElemCount()) + 4096;
  // The frames still asked about: along x (the frame as it is) and along y (turned).
  bool asked[2] = {!turned, true};
  bool turnedFound = false;
  auto found = [&](const Node*, int frame) {
    // The frame asked for is decided; the other one only then when its walk is done.
    if (frame == 0 || turned) return false;
    turnedFound = true;
    asked[1] = false;
    return true;
  };
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next)
    if (!WalkNearLink(e->item, reach, asked, budget, found)) return true;
  if (!turned) {
    fTurnedKnown = true;
    fTurnedMarge = marge;
    fTurnedMayFind = turnedFound;
  }
  return false;
}

uint32 CornerIndex::ListCap() const { return static_cast<uint32>(fLinks->count()) / 32 + 64; }

bool CornerIndex::ListNearCorners(B_INT marge, NearCorners (&found)[2]) {
  if (!fCollected) Collect();
  if (fAxisAligned || fNodes.GetElemCount() < kGridNodes) return false;
  const WalkReach reach = ReachOfWalks(marge);
  std::size_t budget = 128 * static_cast<std::size_t>(fNodes.GetElemCount()) + 4096;
  const uint32 cap = ListCap();
  bool asked[2] = {true, true};
  for (NearCorners& list : found) list.SetElemCount(0);
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) {
    KBoolLink* link = e->item;
    const Node* a = link->GetBeginNode();
    const Node* b = link->GetEndNode();
    if (a->GetX() == b->GetX() && a->GetY() == b->GetY()) return false;
    const bool walked = WalkNearLink(link, reach, asked, budget, [&](Node* node, int frame) {
      NearCorners& list = found[frame];
      if (list.GetElemCount() >= cap) return false;
      list.AddElem(NearCorner{node, link});
      return true;
    });
    if (!walked) return false;
  }
  return true;
}

bool CornerIndex::RelistNearCorners(B_INT marge, bool turned, const TMCArray<KBoolLink*>& changed,
                                    NearCorners& found) {
  // What the changed links decide is found again; the nodes, and so the grid, are the same.
  TMCArray<KBoolLink*> gone(changed);
  std::sort(gone.begin(), gone.end());
  uint32 kept = 0;
  for (const NearCorner& corner : found)
    if (!std::binary_search(gone.begin(), gone.end(), corner.link)) found[kept++] = corner;
  found.SetElemCount(kept);
  const WalkReach reach = ReachOfWalks(marge);
  std::size_t budget = 64 * static_cast<std::size_t>(fNodes.GetElemCount()) + 4096;
  const uint32 cap = ListCap();
  bool asked[2] = {!turned, turned};
  for (KBoolLink* link : changed) {
    const bool walked = WalkNearLink(link, reach, asked, budget, [&](Node* node, int) {
      if (found.GetElemCount() >= cap) return false;
      found.AddElem(NearCorner{node, link});
      return true;
    });
    if (!walked) return false;
  }
  return true;
}

bool CornerIndex::NodeNearLinkFound(B_INT marge, bool turned, const Node* node, const Node* a, const Node* b) {
  if (!fCollected) Collect();
  LinkReach reach;
  // Either check answers true when a link's drift is out of reach, and skips a link
  // parallel to the across axis.
  if (!ReachOf(a, b, turned, marge + 2, fLargest, reach)) return true;
  return reach.dAlong != 0 && Accepts(reach, node, turned);
}

bool CornerIndex::NodeSweepMayFind(B_INT marge, bool turned) {
  if (!fCollected) Collect();
  if (!fAxisAligned && fNodes.GetElemCount() >= kGridNodes) return GridSweepMayFind(marge, turned);
  // The node sweep gives a node N a crossing on a link L that the vertical line at N
  // crosses when L's ysp, its y at N's x, lies within the marge of N's y; a vertical link
  // is never a record there. In the frame turned a quarter the same holds with x and y
  // exchanged: a link L is in the beam while N's y lies in L's y range, and N becomes a
  // crossing of L when L's x at N's y lies within the marge of N's x; a level link turns
  // vertical and never takes crossings there.
  // Every node is tested against every link that is not parallel to the across axis,
  // with slack for the rounding of ysp (whole steps, and the floating-point line
  // equation, whose error grows with the coordinates and the steepness).
  const Order& order = SortedOrder(turned);
  auto alongOf = [turned](const Node* n) { return AlongOf(n, turned); };
  auto acrossOf = [turned](const Node* n) { return AcrossOf(n, turned); };
  const Corner* first = order.corners.begin();
  const Corner* last = order.corners.end();
  auto before = [](const Corner& a, const Corner& b) { return a.key < b.key; };
  auto endOfGroup = [&](const Corner* at) { return first + order.groupEnd[static_cast<uint32>(at - first)]; };
  const B_INT slack = marge + 2;
  std::size_t budget = 16 * static_cast<std::size_t>(order.corners.GetElemCount()) + 1024;
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) {
    LinkReach reach;
    if (!ReachOf(e->item, turned, slack, fLargest, reach)) return true;
    if (reach.dAlong == 0) continue;
    const Node* const a = reach.a;
    const Node* const b = reach.b;
    const B_INT dAlong = reach.dAlong, dAcross = reach.dAcross, tolerance = reach.tolerance;
    const B_INT acrossLow = reach.acrossLow, acrossHigh = reach.acrossHigh;
    const B_INT alongLow = reach.alongLow, alongHigh = reach.alongHigh;
    // Within the across range only the runs of each across value that lie in the along
    // range are visited, a binary search within the run and a jump to the next run
    // skipping the rest (a level or upright link meets a handful of nodes, not every node
    // on its line).
    const Corner* p = LowerBound(first, last, Corner{FlattenKey(acrossLow, alongLow), nullptr}, before);
    while (p != last && FirstKey(p->key) <= acrossHigh) {
      if (budget-- == 0) return true;
      const B_INT across = FirstKey(p->key);
      const B_INT along = SecondKey(p->key);
      if (along < alongLow) {
        p = LowerBound(p, endOfGroup(p), Corner{FlattenKey(across, alongLow), nullptr}, before);
        continue;
      }
      if (along > alongHigh) {
        p = endOfGroup(p);
        continue;
      }
      const Node* at = (p++)->node;
      if (at == a || at == b) continue;
      // |distance across| * |dAlong| = |(p_across - a_across) dAlong - (p_along - a_along) dAcross|
      const int128 cross = CrossSteps(across - acrossOf(a), along - alongOf(a), dAcross, dAlong);
      const int128 limit = static_cast<int128>(tolerance) * babs(dAlong);
      if (cross <= limit && cross >= -limit) return true;
    }
  }
  return false;
}

bool CornerIndex::LinkSweepMayFind(B_INT marge) {
  // Only for links that are all level or upright (else it answers true). The crossing
  // sweep then finds only an upright link V meeting a level record H in the beam at V's
  // x, H's y strictly within the marge of V's y range and H sharing no node with V: the
  // beam holds level records only, in the order of their constant ysp, so its
  // re-sorting at a new x exchanges none. H is in the beam at V's x only when that x
  // lies in H's x range. Every such pair is looked for (inclusive bounds, one step of
  // slack).
  if (!fCollected) Collect();
  if (!fAxisAligned) return true;
  struct Level {
    B_INT y;
    B_INT xLow;
    B_INT xHigh;
    B_INT reach;  // the largest xHigh of the level links before it at its y, itself included
    const KBoolLink* link;
  };
  // The level links sorted by (y, left x), taken from the nodes in (y, x) order: each
  // level link at its left end (at its begin node when both ends have one x).
  const Order& order = SortedOrder(false);
  TMCArray<Level> levels;
  levels.Reserve(static_cast<std::size_t>(fLinks->count()) + 1);
  for (const Corner& corner : order.corners) {
    const Node* node = corner.node;
    for (int32 i = 0; i < node->GetNumberOfLinks(); ++i) {
      const KBoolLink* link = node->GetLink(i);
      const Node* other = link->GetOther(node);
      if (other->GetY() != node->GetY()) continue;
      if (other->GetX() < node->GetX() || (other->GetX() == node->GetX() && link->GetBeginNode() != node)) continue;
      levels.AddElem(Level{node->GetY(), node->GetX(), other->GetX(), other->GetX(), link});
    }
  }
  if (levels.IsEmpty()) return false;
  Level* first = levels.begin();
  Level* last = levels.end();
  for (Level* h = first + 1; h != last; ++h)
    if (h->y == (h - 1)->y) h->reach = bmax(h->reach, (h - 1)->reach);
  TMCArray<uint32> groupEnd;
  GroupEnds(first, levels.GetElemCount(), [](const Level& l, const Level& r) { return l.y == r.y; }, groupEnd);
  auto before = [](const Level& l, const Level& r) { return (l.y < r.y) | ((l.y == r.y) & (l.xLow < r.xLow)); };
  const B_INT slack = marge + 1;
  constexpr B_INT kLowest = std::numeric_limits<B_INT>::min();
  std::size_t budget = 16 * static_cast<std::size_t>(fLinks->count()) + 1024;
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) {
    const KBoolLink* link = e->item;
    const Node* a = link->GetBeginNode();
    const Node* b = link->GetEndNode();
    if (a->GetX() != b->GetX()) continue;
    const B_INT x = a->GetX();
    const B_INT yLow = bmin(a->GetY(), b->GetY()) - slack;
    const B_INT yHigh = bmax(a->GetY(), b->GetY()) + slack;
    // The level links of one y are sorted by their left x; those whose x range holds x
    // lie at or before the last one starting at or left of x, and the scan back stops
    // where no earlier one reaches x.
    const Level* p = LowerBound(static_cast<const Level*>(first), static_cast<const Level*>(last),
                                Level{yLow, kLowest, 0, 0, nullptr}, before);
    while (p != last && p->y <= yHigh) {
      const B_INT y = p->y;
      // The first level link of this y starting right of x (x < kMaxCoordinate, so x + 1
      // does not overflow).
      const Level* groupLast = first + groupEnd[static_cast<uint32>(p - first)];
      const Level* past = LowerBound(p, groupLast, Level{y, x + 1, 0, 0, nullptr}, before);
      for (const Level* h = past; h != p && (h - 1)->reach >= x;) {
        --h;
        if (budget-- == 0) return true;
        if (h->xHigh < x) continue;
        const Node* c = h->link->GetBeginNode();
        const Node* d = h->link->GetEndNode();
        if (c == a || c == b || d == a || d == b) continue;
        return true;
      }
      if (budget-- == 0) return true;
      p = groupLast;
    }
  }
  return false;
}

}  // namespace kbool
