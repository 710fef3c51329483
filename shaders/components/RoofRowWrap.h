#pragma once
// The row correction of the roof layouts: a local point pushed out of its tile by the
// row's wave moves by whole rows and tiles until it lies in the tile again.

#include "host/MCTypes.h"

// Local u and v into [0, 1) by whole rows (j, each shifting u by `shift`) and tiles (i).
// A value whose rows cannot be counted (infinite or NaN) is left as it is.
void WrapRoofRow(float& u, float& v, int32& i, int32& j, float shift);
