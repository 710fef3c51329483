#pragma once
// Whether any of the three crossing sweeps of a pass (the node sweep as it is and turned a
// quarter, and the crossing sweep) could find anything, decided for all three at once by
// looking at the links near each other.
//
// Every finding of those sweeps is a node within the marge of a link it does not end, or
// two links that share no node and change places in the beam: they cross, or one comes
// within the rounding of the beam heights of the other. So when no two links that share
// no node cross and every node keeps more than the marge (plus that rounding) from the
// links it does not end, none of the sweeps finds anything. The links are compared in the
// order of their left ends with those within reach to the right; links that would need
// too many comparisons so (many of them side by side along x), or spread too wide for the
// order's keys, are bucketed in a grid of cells over the neighbourhood they could reach,
// and only links that share a cell are compared: holes apart from each other and from the
// outline around them (the common case of a wall face with openings, and also of sloped
// or many-cornered ones) are then proved apart in about linear time.
//
// The answer tells apart links that only cross from nodes near links: a crossing pass
// whose links only cross has nothing for its node sweeps to find (see kCrossings), and
// leaves them out without the corner index's checks. Finding a crossing therefore does
// not end the comparisons; a node near a link does, unless a record is kept (below).
//
// Conservative: kApart only when the sweeps would find nothing, kCrossings only when the
// node sweeps would find nothing; kNear as soon as a node is near a link, or when the
// bucketing or the comparisons would grow too long.

#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class ClearanceRecord;
class KBoolLink;
class Node;

enum class Meeting {
  kApart,      // none of the three sweeps finds anything
  kCrossings,  // some links cross, and neither node sweep finds anything
  kNear,       // a node may come near a link it does not end
};

// Every node is tested against every link whose box comes within a reach of its own, the
// reach being at least the tolerance the corner index gives the node sweeps of either
// frame (the marge, two steps, and the drift of the beam heights of the steepest link in
// either frame, over the largest coordinate of the same nodes): a node that either node
// sweep could make a crossing of a link lies within that tolerance of the link straight
// above or below it, or straight beside it, which is what Near in the comparisons
// accepts, and the node's own link then has a box within reach of that link's. So
// kCrossings, which only a walk over all those pairs that met no such node returns, proves
// that neither node sweep finds anything.
//
// With kNear from a comparison, `near` (when given) holds the node found near a link and
// that link's two nodes; otherwise its node is null.
//
// With a `record` (the crossing passes keep one from pass to pass), a walk that compared
// every pair is kept there unless it answers kApart with no pass following
// (`passFollows`), and the next call compares only the pairs that walk did not prove
// apart: the same answer at the cost of what changed.
struct NodeNearLink {
  const Node* node = nullptr;
  const Node* a = nullptr;
  const Node* b = nullptr;
};
Meeting HowLinksMeet(const DL_List<KBoolLink*>* links, B_INT marge, NodeNearLink* near = nullptr,
                     ClearanceRecord* record = nullptr, bool passFollows = false);

}  // namespace kbool
