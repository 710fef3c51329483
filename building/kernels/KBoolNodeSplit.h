#pragma once
// What a node sweep (Graph::ScanGraph2 with NODELINK) does to the graph, done without the
// sweep when the nodes it could find are listed (CornerIndex::ListNearCorners): a sweep
// over every link to split a handful of them costs far more than the handful.
//
// The sweep's findings are a function of the geometry. Its beam holds, at a node N, the
// links whose left end comes before N and whose right end after N in the sweep's order of
// nodes, (x, then y downwards), sorted by ysp (the link's y at N's x, as the record
// computes it) from the top; the walk from N's place in the beam gives N to every
// record whose ysp lies within the marge of N's y, up to the first one past it either
// way, so to exactly those, an upright link never being a record. A link takes its
// crossings in the order the sweep meets the nodes and is split at them where its record
// leaves, at its right end, so the links are split in the order of their right ends, each
// split putting its new pieces at the head of the link list. What else the sweep leaves
// (the list sorted by begin point, visited bits) is undone by every later reader, as for
// a sweep that is left out.
//
// Where that order is not decided by the geometry (two distinct nodes at one point, or two
// links split where their records leave at the same node, in an order the beam's history
// decides), the answer is that the sweep is to run instead, before anything changed.

#include "building/kernels/KBoolCornerIndex.h"
#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolTypes.h"
#include "host/TMCArray.h"

namespace kbool {

class Bool_Engine;
class KBoolLink;

enum class NodeSplit {
  kNone,   // the sweep would find nothing; nothing was done
  kSplit,  // links were split as the sweep would split them
  kSweep,  // not decided from the list: nothing was done, and the sweep is to run
};

// The node sweep of the frame as it is (`turned` false) or turned a quarter, from `near`:
// every node the node checks' test accepts near a link in that frame. The links split and
// their pieces are put in `changed` (emptied first).
NodeSplit SplitAtNearNodes(Bool_Engine* engine, DL_List<KBoolLink*>* links, const NearCorners& near, bool turned,
                           B_INT marge, TMCArray<KBoolLink*>& changed);

}  // namespace kbool
