#pragma once
// The arithmetic the scale and rotate drags share: the factors a drag vector gives, the
// reference a scale drag divides by, the turn between two vectors and its snapping to
// the building's rotation step.

#include "host/MCTypes.h"
#include "host/TVector.h"

// Settles raw scale factors in place: absolute values, at least 0.1 each; unless `free`,
// a mostly vertical drag vector `v` scales y only, a mostly horizontal one x only (the
// other factor 1, with 0.66 as the ratio between the sides) and any other both by their
// mean.
void CheckScaleValue(TVector2& factors, const TVector2& v, uint8 free);

// The reference vector of a scale drag (from the press to the centre it scales about):
// a side shorter than 0.25 becomes 0.25 and a vector shorter than sqrt(0.5) (0.5, 0.5),
// so that a press on or near the centre still gives finite, moderate factors.
TVector2 ClampScaleReference(TVector2 reference);

// The turn (cos, sin) that takes the direction of `from` to that of `to`. False, with
// `rotation` untouched, when either vector has no direction (zero or not finite): no
// turn is named then, and the drag leaves the selection at its start.
bool RotationBetween(const TVector2& from, const TVector2& to, TVector2& rotation);

// `degrees` rounded to the nearest multiple of `step`, halves away from zero. A step
// that is not finite or not above 0 snaps nothing: the angle comes back as it is.
real64 SnapAngle(real64 degrees, real64 step);
// The turn (cos, sin) snapped to a multiple of `step` degrees (SnapAngle).
TVector2 SnapRotation(const TVector2& rotation, real64 step);
