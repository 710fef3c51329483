#include "building/kernels/KBoolCornerIndex.h"

#include <cmath>
#include <limits>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPredicates.h"

namespace kbool {

namespace {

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

// False when the drift bound is out of reach of the steps (the checks then answer that
// the sweep may find something).
bool ReachOf(const Node* a, const Node* b, bool turned, B_INT slack, B_INT largest, LinkReach& r) {
  r.a = a;
  r.b = b;
  const B_INT alongA = AlongOf(r.a, turned), alongB = AlongOf(r.b, turned);
  const B_INT acrossA = AcrossOf(r.a, turned), acrossB = AcrossOf(r.b, turned);
  r.dAlong = alongB - alongA;
  r.dAcross = acrossB - acrossA;
  r.tolerance = slack;
  if (r.dAlong != 0 && (r.dAcross != 0 || largest >= (static_cast<B_INT>(1) << 42))) {
    const double steep = 1.0 + static_cast<double>(babs(r.dAcross)) / static_cast<double>(babs(r.dAlong));
    const double drift = 0x1p-44 * (3.0 * static_cast<double>(largest) * steep);
    if (!(drift < 1e15)) return false;
    r.tolerance += static_cast<B_INT>(drift);
  }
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
  fLargest = 0;
  fAxisAligned = true;
  const uint32 stamp = fEngine->NextStamp();
  auto add = [&](Node* node) {
    if (node->GetStamp() == stamp) return;
    node->SetStamp(stamp);
    fNodes.AddElem(node);
    fLargest = bmax(fLargest, bmax(babs(node->GetX()), babs(node->GetY())));
  };
  // Begin nodes first, in the order of the link list (in a graph of closed contours that
  // is every node), then any end node not met yet.
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) {
    const Node* begin = e->item->GetBeginNode();
    const Node* end = e->item->GetEndNode();
    if (begin->GetX() != end->GetX() && begin->GetY() != end->GetY()) fAxisAligned = false;
    add(e->item->GetBeginNode());
  }
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) add(e->item->GetEndNode());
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
  B_INT xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (uint32 i = 0; i < count; ++i) {
    const B_INT x = fNodes[i]->GetX(), y = fNodes[i]->GetY();
    if (i == 0) {
      xMin = xMax = x, yMin = yMax = y;
    } else {
      xMin = bmin(xMin, x), xMax = bmax(xMax, x), yMin = bmin(yMin, y), yMax = bmax(yMax, y);
    }
  }
  fGrid = CellGrid(xMin, yMin, xMax, yMax, 2 * count + 16);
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
  for (uint32 i = 0; i < count; ++i) fGridNodes[next[cellOf[i]]++] = fNodes[i];
  fGridBuilt = true;
}

bool CornerIndex::GridSweepMayFind(B_INT marge, bool turned) {
  // The test of NodeSweepMayFind below, with the nodes near a link found in the grid: a
  // node the test accepts lies within the tolerance, along the across axis, of the point
  // of the link at its along value, and the grid's cover of the link holds every cell
  // such a node may lie in (the cover's reach adds the rounding of the cell bounds).
  // The frame as it is is checked first in a pass, and turned next unless its sweep ran:
  // asked for the frame as it is, the walk answers for both frames, the nodes near a link
  // being near it in both, and keeps the turned frame's answer for the next call.
  if (turned && fTurnedKnown && fTurnedMarge == marge) return fTurnedMayFind;
  if (!fGridBuilt) BuildGrid();
  const B_INT slack = marge + 2;
  const double rounding = 2 + std::ldexp(static_cast<double>(fLargest), -40);
  const int frames = turned ? 1 : 2;
  std::size_t budget = 64 * static_cast<std::size_t>(frames * fNodes.GetElemCount()) + 4096;
  bool found[2] = {false, false};
  for (const DL_Node<KBoolLink*>* e = fLinks->Head(); e != fLinks->Root(); e = e->next) {
    // [0] the frame asked for, [1] the turned one when both are.
    LinkReach reach[2];
    bool checked[2] = {false, false};
    B_INT tolerance = 0;
    for (int f = 0; f < frames; ++f) {
      if (found[f]) continue;
      if (!ReachOf(e->item, turned || f == 1, slack, fLargest, reach[f])) return true;
      checked[f] = reach[f].dAlong != 0;
      if (checked[f]) tolerance = bmax(tolerance, reach[f].tolerance);
    }
    if (!checked[0] && !checked[1]) continue;
    const Node* const a = e->item->GetBeginNode();
    const Node* const b = e->item->GetEndNode();
    const GridSegment segment{a, b, bmin(a->GetX(), b->GetX()), bmax(a->GetX(), b->GetX()),
                              bmin(a->GetY(), b->GetY()), bmax(a->GetY(), b->GetY())};
    // Every node either frame's test accepts lies within the tolerance of the link's box.
    const B_INT xLow = segment.xLow - tolerance, xHigh = segment.xHigh + tolerance;
    const B_INT yLow = segment.yLow - tolerance, yHigh = segment.yHigh + tolerance;
    bool stop = false;
    fGrid.Cover(segment, static_cast<double>(tolerance) + rounding, [&](uint64 cell) {
      if (stop) return;
      if (budget-- == 0) {
        stop = true;
        return;
      }
      for (uint32 i = fGridStart[cell]; i < fGridStart[cell + 1] && !stop; ++i) {
        const Node* at = fGridNodes[i];
        if (at->GetX() < xLow || at->GetX() > xHigh || at->GetY() < yLow || at->GetY() > yHigh) continue;
        if (at == a || at == b) continue;
        for (int f = 0; f < frames; ++f) {
          if (!checked[f] || !Accepts(reach[f], at, turned || f == 1)) continue;
          found[f] = true;
          checked[f] = false;
          // The frame asked for is decided; the other one only then when its walk is done.
          if (f == 0) stop = true;
        }
      }
      const std::size_t visited = fGridStart[cell + 1] - fGridStart[cell];
      budget = visited < budget ? budget - visited : 0;
    });
    if (stop) return true;
  }
  if (!turned) {
    fTurnedKnown = true;
    fTurnedMarge = marge;
    fTurnedMayFind = found[1];
  }
  return false;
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
  // A few nodes are walked in their order (the grid would cost more to set up).
  constexpr uint32 kGridNodes = 128;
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
