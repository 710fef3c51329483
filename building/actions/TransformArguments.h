#pragma once
// The checks of the typed transforms: arguments that would collapse, mirror or corrupt
// the selection are refused before anything moves.

#include "host/MCTypes.h"
#include "host/TVector.h"

// A move by `delta` keeps every position finite.
bool IsUsableOffset(const TVector2& delta);
// Both factors finite and above zero: a zero factor would collapse the selection onto a
// line and a negative one mirror it, which no undo of positions alone could repair.
bool IsUsableScale(const TVector2& factors);
// The unit (cos, sin) pair of the turn that `rotation` points along, in `unit`; false
// for a zero or non-finite pair, which names no turn.
bool NormaliseRotation(const TVector2& rotation, TVector2& unit);
// The flip axis code for the working box's current grid plane: plane 1 ("XAXI") mirrors
// x, plane 2 ("YAXI") y, plane 0 and any other ("ZAXI") both.
int32 FlipAxisForGridPlane(int32 plane);
