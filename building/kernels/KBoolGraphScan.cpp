// The sweep driver and the preparation of the working graph.
#include "building/kernels/KBoolClearance.h"
#include "building/kernels/KBoolClearanceRecord.h"
#include "building/kernels/KBoolCornerIndex.h"
#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolNodeSplit.h"
#include "building/kernels/KBoolScanBeam.h"

namespace kbool {

int32 Graph::ScanGraph2(SCANTYPE type, bool& holes) {
  if (fLinks.empty()) return 0;
  TDLI<KBoolLink> iter(&fLinks);
  // The visited bits are cleared as the sort reads each link for its key (once a link,
  // twice when the coordinates lie far apart), which spares a second walk over links that
  // lie all over memory; a single link is not read by the sort. The side sweep starts
  // from no marks as well (it marks the doubles it finds).
  auto sortClearing = [&](auto clear) {
    if (fLinks.count() == 1) clear(fLinks.Head()->item);
    iter.mergesort_by_key([clear](KBoolLink* link) {
      clear(link);
      return linkXYkey(link);
    });
  };
  if (type == GENLR)
    sortClearing([](KBoolLink* link) { link->UnMark(); });
  else
    sortClearing([](KBoolLink* link) { link->SetNotBeenHere(); });
  ScanBeam beam(fEngine);
  if (type == LINKHOLES) beam.EndHoleSweepAt(fHoleTopsEnd);
  iter.tohead();
  int32 found = 0;
  while (!iter.hitroot() && !iter.attail()) {
    Node* node = iter.item()->GetBeginNode();
    if (beam.FindNew(type, &iter, holes)) ++found;
    while (!iter.hitroot() && iter.item()->GetBeginNode() == node) iter.next();
    if (iter.hitroot()) break;
    // Past its end the hole sweep would only mark links visited and move records through
    // the beam, and the extraction clears the marks before it reads any. (The other sweeps
    // never end before a node.)
    if (beam.HoleSweepEndsBefore(iter.item()->GetBeginNode())) break;
    beam.SetType(node, iter.item()->GetBeginNode());
    if (beam.RemoveOld(type, &iter, holes)) ++found;
  }
  return found;
}

bool Graph::CalculateCrossings(B_INT marge, bool mergeFirst, bool* finalMergeFound, ClearanceRecord* record) {
  bool changed = false;
  bool unused = false;
  if (finalMergeFound) *finalMergeFound = false;
  fEngine->SetState("Node to Node");
  if (mergeFirst) Merge_NodeToNode(marge);
  // What the first merge changed is seen by the sweeps below; the answer is whether the
  // sweeps changed anything, after which the crossing passes must run again.
  if (fLinks.count() < 3) return false;
  // When no node comes near a link it does not end and no two links cross, none of the
  // three sweeps can find anything: they are all left out (their other effects are
  // irrelevant, as below). The states they announce are announced all the same.
  NodeNearLink near;
  const Meeting meeting = HowLinksMeet(&fLinks, marge, &near, record);
  if (meeting == Meeting::kApart) {
    for (const char* state : {"Node to KBoolLink 0", "Rotate -90", "Node to KBoolLink -90", "Rotate +90", "intersect",
                              "Node to Node"})
      fEngine->SetState(state);
    return false;
  }
  fEngine->SetState("Node to KBoolLink 0");
  CornerIndex corners(fEngine, &fLinks);
  if (meeting == Meeting::kNear) {
    changed = NodeSweeps(marge, corners, near);
  } else {
    // Links that only cross leave both node sweeps nothing to find (HowLinksMeet).
    for (const char* state : {"Rotate -90", "Node to KBoolLink -90", "Rotate +90"}) fEngine->SetState(state);
  }
  fEngine->SetState("intersect");
  // A crossing sweep that provably finds nothing is left out, for the reasons given for
  // the node sweep. Links that cross are not checked again (the node sweeps having left
  // them as they were).
  // In a pass after the first the crossings were split already, and what a node sweep
  // changed is mostly links split at nodes that cross nothing: the record's check of the
  // few links changed tells whether anything is left for the crossing sweep (the pass
  // that follows then starts from the record as well).
  bool mayCross = meeting == Meeting::kCrossings || corners.LinkSweepMayFind(marge);
  if (mayCross && changed && !mergeFirst && record && record->Holds())
    mayCross = HowLinksMeet(&fLinks, marge, nullptr, record, true) != Meeting::kApart;
  if (mayCross && ScanGraph2(LINKLINK, unused)) changed = true;
  // A pass whose sweeps changed nothing leaves the graph as its first merge left it, and a
  // merge finds nothing right after a merge: the final merge is not repeated then.
  fEngine->SetState("Node to Node");
  if (changed && Merge_NodeToNode(marge) > 0) {
    if (finalMergeFound) *finalMergeFound = true;
  }
  return changed;
}

bool Graph::NodeSweeps(B_INT marge, CornerIndex& corners, const NodeNearLink& near) {
  bool changed = false;
  bool unused = false;
  // A node sweep that provably finds nothing changes nothing the later passes see: its
  // only other effects are the link order (every later pass sorts by a key of the begin
  // point first, and a stable sort by one such key after another by another gives the
  // order of the last sort alone) and visited bits (cleared by the next sweep).
  // The checks share one collection of the graph's nodes; a node sweep that ran may have
  // split links at nodes, so what the links decide is found again after it.
  // Where the index lists the few nodes near links in both frames, what each sweep would
  // do is done from the list instead (KBoolNodeSplit.h), the list of the turned frame
  // being brought up to date with the links the first one split.
  NearCorners listed[2];
  TMCArray<KBoolLink*> split;
  bool known = corners.ListNearCorners(marge, listed);
  const NodeSplit asIs =
      known ? SplitAtNearNodes(fEngine, &fLinks, listed[0], false, marge, split) : NodeSplit::kSweep;
  if (asIs == NodeSplit::kSplit) {
    changed = true;
    corners.LinksSplit();
    known = corners.RelistNearCorners(marge, true, split, listed[1]);
  } else if (asIs == NodeSplit::kSweep) {
    known = false;
    // The node found near a link is tried first: the check's walk would find it or stop
    // before (a walk that lets the sweep run), often far down the link list.
    const bool nearFound = near.node && corners.NodeNearLinkFound(marge, false, near.node, near.a, near.b);
    if (nearFound || corners.NodeSweepMayFind(marge, false)) {
      if (ScanGraph2(NODELINK, unused)) changed = true;
      corners.LinksSplit();
    }
  }
  fEngine->SetState("Rotate -90");
  const NodeSplit turned =
      known ? SplitAtNearNodes(fEngine, &fLinks, listed[1], true, marge, split) : NodeSplit::kSweep;
  if (turned == NodeSplit::kSweep && corners.NodeSweepMayFind(marge, true)) {
    Rotate(false);
    fEngine->SetState("Node to KBoolLink -90");
    if (ScanGraph2(NODELINK, unused)) changed = true;
    fEngine->SetState("Rotate +90");
    Rotate(true);
    corners.LinksSplit();
  } else {
    // The turned sweep would find nothing, or its work is done; it would leave the link
    // list sorted by begin point in the turned frame, which the next sort by begin point
    // (the crossing sweep's, or the final merge's) makes irrelevant.
    if (turned == NodeSplit::kSplit) {
      changed = true;
      corners.LinksSplit();
    }
    fEngine->SetState("Node to KBoolLink -90");
    fEngine->SetState("Rotate +90");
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
  // The clearance check of a pass after the first compares only the links the pass before
  // did not prove apart.
  int32 passes = 0;
  bool finalMergeFound = false;
  ClearanceRecord record;
  while (CalculateCrossings(marge, passes == 0, &finalMergeFound, &record)) {
    if (++passes >= kMaxCrossingPasses) fEngine->error("crossings do not settle", "Prepare");
  }
  fEngine->SetState("Set group A/B Flags");
  bool unused = false;
  // The increment sweep (scan type 4) is folded into the side sweep: Generate_INOUT takes
  // the bit of a link from its own direction only, and the side sweep sets it when the
  // link enters the beam, before using it.
  ScanGraph2(GENLR, unused);
  // The result bits are set, and the doubles the side sweep marked and the links in no
  // result removed, in one walk: each step reads its own link alone, and a node keeps the
  // order of the links left to it whatever order the others leave in.
  fEngine->SetState("Set operation Flags");
  fEngine->SetState("Remove doubles");
  fEngine->SetState("Remove inlinks");
  DeleteLinksWhere([](KBoolLink* link) {
    link->SetLineTypes();
    return link->IsMarked() || link->IsUnused();
  });
  fEngine->SetState("Finished prepare graph");
}

}  // namespace kbool
