#pragma once
// The kit's angle helpers: angles in degrees, in double precision.

#include "host/MCTypes.h"

// The angle in degrees, in (-180, 180], whose sine and cosine are proportional to `sine`
// and `cosine` (atan2 in degrees); 0 for (0, 0).
real64 RealArcSinCos(real64 sine, real64 cosine);
// The sine and cosine of `degrees`.
void RealSinCos(real64 degrees, real64& sine, real64& cosine);
