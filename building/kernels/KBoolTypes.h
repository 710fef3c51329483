#pragma once
// Basic types, enumerations and constants of the polygon boolean engine. The engine works
// on signed 64-bit integer steps; with the wrapper's settings one unit of the building is
// 10,000,000 steps and input lies on multiples of 10000 steps.

#include "host/MCTypes.h"

namespace kbool {

// Integer coordinate of the engine.
using B_INT = int64;

// The group an input contour belongs to: A is kept, B is subtracted.
enum GroupType : int32 { GROUP_A = 0, GROUP_B = 1 };

// The boolean operations; the building only ever runs BOOL_A_SUB_B.
enum BOOL_OP : int32 {
  BOOL_NON = 0,
  BOOL_OR = 1,
  BOOL_AND = 2,
  BOOL_EXOR = 3,
  BOOL_A_SUB_B = 4,
  BOOL_B_SUB_A = 5,
  BOOL_CORRECTION = 6,
  BOOL_SMOOTHEN = 7,
  BOOL_MAKERING = 8
};

// The five kinds of sweep of the scan beam.
enum SCANTYPE : int32 {
  NODELINK = 0,    // nodes within the marge of a link become crossings of it
  LINKLINK = 1,    // crossing links are split at their crossing
  GENLR = 2,       // side flags of group A and B
  LINKHOLES = 3,   // hole top corners are bridged to the link above
  INOUTLIST = 4    // increment flags for the winding rule
};

// Side of a point relative to a directed link.
enum LinkStatus : int32 { IS_LEFT = 0, IS_ON = 1, IS_RIGHT = 2 };

inline B_INT babs(B_INT a) { return a > 0 ? a : -a; }
inline B_INT bmin(B_INT a, B_INT b) { return a < b ? a : b; }
inline B_INT bmax(B_INT a, B_INT b) { return a > b ? a : b; }

// Range of an accepted input coordinate, in steps. A limit of 2^63 steps would let
// differences of coordinates, the marge added to a coordinate and crossing points
// overflow. With |x|, |y| <= 2^60, every difference of two coordinates
// fits in 2^61, a coordinate plus the marge or a rounding half stays far below 2^63, and
// products of two differences fit in a signed 128-bit integer. With the wrapper's settings
// 2^60 steps are about 1.15e11 units.
constexpr B_INT kMaxCoordinate = static_cast<B_INT>(1) << 60;

// How often the crossing passes of the preparation may run before the graph must be
// stable (one pass can leave new crossings behind; a graph that never settles is an error).
constexpr int32 kMaxCrossingPasses = 16;

// How often a sweep may re-sort its beam at one node before it gives up (so that a beam
// that never settles cannot retry without bound).
constexpr int32 kMaxBeamResorts = 3;

}  // namespace kbool
