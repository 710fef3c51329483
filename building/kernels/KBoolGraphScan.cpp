// The sweep driver and the preparation of the working graph.
#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolScanBeam.h"

#include <algorithm>

#include "building/kernels/KBoolPredicates.h"
#include "host/TMCArray.h"

namespace kbool {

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

bool Graph::RotatedSweepMayFind(B_INT marge) {
  // In the turned frame a link L is in the beam while the turned x, that is the y, of
  // the current node lies in L's y range, and the node becomes a crossing of L when L's
  // turned ysp, that is L's x at the node's y, lies within the marge of the node's x.
  // Every node is tested against every link that is not level (a level link turns
  // vertical and never takes crossings there), with two steps of slack for the rounding of
  // ysp; a search that grows too long answers true, so the sweep runs.
  struct Entry {
    B_INT x;
    B_INT y;
    const Node* node;
  };
  const int32 linkCount = fLinks.count();
  TMCArray<Entry> nodes;
  nodes.Reserve(static_cast<std::size_t>(linkCount) + 1);
  const uint32 stamp = fEngine->NextStamp();
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    Node* ends[2] = {e->item->GetBeginNode(), e->item->GetEndNode()};
    for (Node* node : ends) {
      if (node->GetStamp() == stamp) continue;
      node->SetStamp(stamp);
      nodes.AddElem(Entry{node->GetX(), node->GetY(), node});
    }
  }
  Entry* first = nodes.begin();
  Entry* last = nodes.end();
  std::sort(first, last, [](const Entry& a, const Entry& b) { return a.x < b.x; });
  const B_INT slack = marge + 2;
  std::size_t budget = 16 * nodes.GetElemCount() + 1024;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    const KBoolLink* link = e->item;
    const Node* a = link->GetBeginNode();
    const Node* b = link->GetEndNode();
    const B_INT dx = b->GetX() - a->GetX();
    const B_INT dy = b->GetY() - a->GetY();
    if (dy == 0) continue;
    const B_INT xLow = bmin(a->GetX(), b->GetX()) - slack;
    const B_INT xHigh = bmax(a->GetX(), b->GetX()) + slack;
    const B_INT yLow = bmin(a->GetY(), b->GetY());
    const B_INT yHigh = bmax(a->GetY(), b->GetY());
    const Entry* from = std::lower_bound(first, last, xLow, [](const Entry& entry, B_INT x) { return entry.x < x; });
    for (const Entry* p = from; p != last && p->x <= xHigh; ++p) {
      if (budget-- == 0) return true;
      if (p->node == a || p->node == b || p->y < yLow || p->y > yHigh) continue;
      // |horizontal distance| * |dy| = |(px - ax) dy - (py - ay) dx|
      const int128 cross = CrossSteps(p->x - a->GetX(), p->y - a->GetY(), dx, dy);
      const int128 limit = static_cast<int128>(slack) * babs(dy);
      if (cross <= limit && cross >= -limit) return true;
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
  if (ScanGraph2(NODELINK, unused)) changed = true;
  fEngine->SetState("Rotate -90");
  if (RotatedSweepMayFind(marge)) {
    Rotate(false);
    fEngine->SetState("Node to KBoolLink -90");
    if (ScanGraph2(NODELINK, unused)) changed = true;
    fEngine->SetState("Rotate +90");
    Rotate(true);
  } else {
    // The turned sweep would find nothing; what it would leave is the link list sorted
    // by begin node in the turned frame (y, then x), which is made directly.
    fEngine->SetState("Node to KBoolLink -90");
    fEngine->SetState("Rotate +90");
    TDLI<KBoolLink> iter(&fLinks);
    iter.mergesort_by_key([](KBoolLink* link) {
      const Node* begin = link->GetBeginNode();
      return SortKey{begin->GetY(), begin->GetX()};
    });
  }
  fEngine->SetState("intersect");
  if (ScanGraph2(LINKLINK, unused)) changed = true;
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
