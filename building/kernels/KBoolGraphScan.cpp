// The sweep driver and the preparation of the working graph.
#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolScanBeam.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "building/kernels/KBoolPredicates.h"
#include "host/TMCArray.h"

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

}  // namespace

int32 Graph::ScanGraph2(SCANTYPE type, bool& holes) {
  if (fLinks.empty()) return 0;
  TDLI<KBoolLink> iter(&fLinks);
  iter.mergesort_by_key(linkXYkey);
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) e->item->SetNotBeenHere();
  ScanBeam beam(fEngine);
  iter.tohead();
  int32 found = 0;
  while (!iter.hitroot() && !iter.attail()) {
    Node* node = iter.item()->GetBeginNode();
    if (beam.FindNew(type, &iter, holes)) ++found;
    while (!iter.hitroot() && iter.item()->GetBeginNode() == node) iter.next();
    if (iter.hitroot()) break;
    beam.SetType(node, iter.item()->GetBeginNode());
    if (beam.RemoveOld(type, &iter, holes)) ++found;
  }
  return found;
}

bool Graph::RotatedSweepMayFind(B_INT marge) { return NodeSweepMayFind(marge, true); }

bool Graph::NodeSweepMayFind(B_INT marge, bool turned) {
  // The node sweep gives a node N a crossing on a link L that the vertical line at N
  // crosses when L's ysp, its y at N's x, lies within the marge of N's y; a vertical link
  // is never a record there. In the frame turned a quarter the same holds with x and y
  // exchanged: a link L is in the beam while N's y lies in L's y range, and N becomes a
  // crossing of L when L's x at N's y lies within the marge of N's x; a level link turns
  // vertical and never takes crossings there.
  // Below, "along" is the axis of the sweep (x, or y when turned) and "across" the other
  // one. Every node is tested against every link that is not parallel to the across axis,
  // with slack for the rounding of ysp (whole steps, and the floating-point line
  // equation, whose error grows with the coordinates and the steepness); a search that
  // grows too long answers true, so the sweep runs.
  struct Entry {
    B_INT across;
    B_INT along;
    const Node* node;
  };
  auto alongOf = [turned](const Node* n) { return turned ? n->GetY() : n->GetX(); };
  auto acrossOf = [turned](const Node* n) { return turned ? n->GetX() : n->GetY(); };
  const int32 linkCount = fLinks.count();
  TMCArray<Entry> nodes;
  nodes.Reserve(static_cast<std::size_t>(linkCount) + 1);
  const uint32 stamp = fEngine->NextStamp();
  B_INT largest = 0;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    Node* ends[2] = {e->item->GetBeginNode(), e->item->GetEndNode()};
    for (Node* node : ends) {
      if (node->GetStamp() == stamp) continue;
      node->SetStamp(stamp);
      nodes.AddElem(Entry{acrossOf(node), alongOf(node), node});
      largest = bmax(largest, bmax(babs(node->GetX()), babs(node->GetY())));
    }
  }
  const Entry* first = nodes.begin();
  const Entry* last = nodes.end();
  auto before = [](const Entry& a, const Entry& b) {
    return (a.across < b.across) | ((a.across == b.across) & (a.along < b.along));
  };
  std::sort(nodes.begin(), nodes.end(), before);
  // groupEnd[i]: the index past the last node with the across value of node i.
  const uint32 count = nodes.GetElemCount();
  TMCArray<uint32> groupEnd;
  groupEnd.Reserve(count);
  for (uint32 i = 0; i < count; ++i) groupEnd.AddElem(0);
  for (uint32 i = count; i-- > 0;)
    groupEnd[i] = i + 1 < count && first[i + 1].across == first[i].across ? groupEnd[i + 1] : i + 1;
  auto endOfGroup = [&](const Entry* at) { return first + groupEnd[static_cast<uint32>(at - first)]; };
  const B_INT slack = marge + 2;
  std::size_t budget = 16 * nodes.GetElemCount() + 1024;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    const KBoolLink* link = e->item;
    const Node* a = link->GetBeginNode();
    const Node* b = link->GetEndNode();
    const B_INT dAlong = alongOf(b) - alongOf(a);
    const B_INT dAcross = acrossOf(b) - acrossOf(a);
    if (dAlong == 0) continue;
    // 2^-44 of three coordinates times the steepness bounds the floating-point error of
    // ysp with a wide margin; for a link along the sweep axis with coordinates below 2^42
    // that bound is below one step and left out.
    B_INT tolerance = slack;
    if (dAcross != 0 || largest >= (static_cast<B_INT>(1) << 42)) {
      const double steep = 1.0 + static_cast<double>(babs(dAcross)) / static_cast<double>(babs(dAlong));
      const double drift = std::ldexp(3.0 * static_cast<double>(largest) * steep, -44);
      if (!(drift < 1e15)) return true;
      tolerance += static_cast<B_INT>(drift);
    }
    const B_INT acrossLow = bmin(acrossOf(a), acrossOf(b)) - tolerance;
    const B_INT acrossHigh = bmax(acrossOf(a), acrossOf(b)) + tolerance;
    const B_INT alongLow = bmin(alongOf(a), alongOf(b));
    const B_INT alongHigh = bmax(alongOf(a), alongOf(b));
    // The nodes are sorted by across, then along: within the across range only the runs
    // of each across value that lie in the along range are visited, a binary search
    // within the run and a jump to the next run skipping the rest (a level or upright
    // link meets a handful of nodes, not every node on its line).
    const Entry* p = LowerBound(first, last, Entry{acrossLow, alongLow, nullptr}, before);
    while (p != last && p->across <= acrossHigh) {
      if (budget-- == 0) return true;
      if (p->along < alongLow) {
        p = LowerBound(p, endOfGroup(p), Entry{p->across, alongLow, nullptr}, before);
        continue;
      }
      if (p->along > alongHigh) {
        p = endOfGroup(p);
        continue;
      }
      const Entry* at = p++;
      if (at->node == a || at->node == b) continue;
      // |distance across| * |dAlong| = |(p_across - a_across) dAlong - (p_along - a_along) dAcross|
      const int128 cross = CrossSteps(at->across - acrossOf(a), at->along - alongOf(a), dAcross, dAlong);
      const int128 limit = static_cast<int128>(tolerance) * babs(dAlong);
      if (cross <= limit && cross >= -limit) return true;
    }
  }
  return false;
}

bool Graph::LinkSweepMayFind(B_INT marge) {
  // Only for links that are all level or upright (else it answers true). The crossing
  // sweep then finds only an upright link V meeting a level record H in the beam at V's
  // x, H's y strictly within the marge of V's y range and H sharing no node with V: the
  // beam holds level records only, in the order of their constant ysp, so its
  // re-sorting at a new x exchanges none. H is in the beam at V's x only when that x
  // lies in H's x range. Every such pair is looked for (inclusive bounds, one step of
  // slack); a search that grows too long answers true, so the sweep runs.
  struct Level {
    B_INT y;
    B_INT xLow;
    B_INT xHigh;
    B_INT reach;  // the largest xHigh of the level links before it at its y, itself included
    const KBoolLink* link;
  };
  TMCArray<Level> levels;
  levels.Reserve(static_cast<std::size_t>(fLinks.count()) + 1);
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    const KBoolLink* link = e->item;
    const Node* a = link->GetBeginNode();
    const Node* b = link->GetEndNode();
    if (a->GetY() == b->GetY()) {
      const B_INT high = bmax(a->GetX(), b->GetX());
      levels.AddElem(Level{a->GetY(), bmin(a->GetX(), b->GetX()), high, high, link});
    } else if (a->GetX() != b->GetX()) {
      return true;
    }
  }
  if (levels.IsEmpty()) return false;
  auto before = [](const Level& l, const Level& r) { return (l.y < r.y) | ((l.y == r.y) & (l.xLow < r.xLow)); };
  std::sort(levels.begin(), levels.end(), before);
  Level* first = levels.begin();
  Level* last = levels.end();
  for (Level* h = first + 1; h != last; ++h)
    if (h->y == (h - 1)->y) h->reach = bmax(h->reach, (h - 1)->reach);
  // groupEnd[i]: the index past the last level link with the y of link i.
  const uint32 count = levels.GetElemCount();
  TMCArray<uint32> groupEnd;
  groupEnd.Reserve(count);
  for (uint32 i = 0; i < count; ++i) groupEnd.AddElem(0);
  for (uint32 i = count; i-- > 0;) groupEnd[i] = i + 1 < count && first[i + 1].y == first[i].y ? groupEnd[i + 1] : i + 1;
  const B_INT slack = marge + 1;
  constexpr B_INT kLowest = std::numeric_limits<B_INT>::min();
  std::size_t budget = 16 * static_cast<std::size_t>(fLinks.count()) + 1024;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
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

bool Graph::CalculateCrossings(B_INT marge, bool mergeFirst, bool* finalMergeFound) {
  bool changed = false;
  bool unused = false;
  if (finalMergeFound) *finalMergeFound = false;
  fEngine->SetState("Node to Node");
  if (mergeFirst) Merge_NodeToNode(marge);
  // What the first merge changed is seen by the sweeps below; the answer is whether the
  // sweeps changed anything, after which the crossing passes must run again.
  if (fLinks.count() < 3) return false;
  fEngine->SetState("Node to KBoolLink 0");
  // A node sweep that provably finds nothing changes nothing the later passes see: its
  // only other effects are the link order (every later pass sorts by a key of the begin
  // point first, and a stable sort by one such key after another by another gives the
  // order of the last sort alone) and visited bits (cleared by the next sweep).
  if (NodeSweepMayFind(marge, false) && ScanGraph2(NODELINK, unused)) changed = true;
  fEngine->SetState("Rotate -90");
  if (RotatedSweepMayFind(marge)) {
    Rotate(false);
    fEngine->SetState("Node to KBoolLink -90");
    if (ScanGraph2(NODELINK, unused)) changed = true;
    fEngine->SetState("Rotate +90");
    Rotate(true);
  } else {
    // The turned sweep would find nothing; it would leave the link list sorted by begin
    // point in the turned frame, which the crossing sweep's sort by begin point makes
    // irrelevant, so nothing is done.
    fEngine->SetState("Node to KBoolLink -90");
    fEngine->SetState("Rotate +90");
  }
  fEngine->SetState("intersect");
  // A crossing sweep that provably finds nothing is left out, for the reasons given for
  // the node sweep.
  if (LinkSweepMayFind(marge) && ScanGraph2(LINKLINK, unused)) changed = true;
  // A pass whose sweeps changed nothing leaves the graph as its first merge left it, and a
  // merge finds nothing right after a merge: the final merge is not repeated then.
  fEngine->SetState("Node to Node");
  if (changed && Merge_NodeToNode(marge) > 0) {
    if (finalMergeFound) *finalMergeFound = true;
  }
  return changed;
}

void Graph::Prepare(int32 run) {
  (void)run;
  const B_INT marge = fEngine->GetInternalMarge();
  fEngine->SetState("Intersection");
  // The crossing passes run until one changes nothing, at most kMaxCrossingPasses times,
  // whatever `run` asks for: a merge at the end of a pass can move a node onto a link or
  // make two links cross, which a single pass would leave unprocessed and which would
  // then make the extraction fail.
  // The graph is stable once a pass's sweeps find nothing. A pass after the first starts
  // right after the merge that ended the pass before, so its own first merge would find
  // nothing and is left out.
  int32 passes = 0;
  bool finalMergeFound = false;
  while (CalculateCrossings(marge, passes == 0, &finalMergeFound)) {
    if (++passes >= kMaxCrossingPasses) fEngine->error("crossings do not settle", "Prepare");
  }
  Reset_Mark_and_Bin();
  fEngine->SetState("Set group A/B Flags");
  bool unused = false;
  // The increment sweep (scan type 4) is folded into the side sweep: Generate_INOUT takes
  // the bit of a link from its own direction only, and the side sweep sets it when the
  // link enters the beam, before using it.
  ScanGraph2(GENLR, unused);
  fEngine->SetState("Set operation Flags");
  Set_Operation_Flags();
  fEngine->SetState("Remove doubles");
  DeleteMarked();
  fEngine->SetState("Remove inlinks");
  Remove_IN_Links();
  fEngine->SetState("Finished prepare graph");
}

}  // namespace kbool
