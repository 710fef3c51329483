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
// Conservative: false only when the sweeps would find nothing; true as soon as something
// is near, or when the bucketing or the comparisons would grow too long.

#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class KBoolLink;

bool LinksMayMeet(const DL_List<KBoolLink*>* links, B_INT marge);

}  // namespace kbool
