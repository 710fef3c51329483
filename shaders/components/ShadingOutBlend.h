#pragma once
// The complete-shading blend of the tiling companions: the tile result and the mortar
// result laid side by side by the mortar weight, field by field.

#include "host/ShadingRecords.h"

// `out` holds the tile result T and receives the blend with the mortar result M at
// mortar weight w in [0, 1]: colours and vectors as T + w (M - T) with exact ends
// (w == 1 takes M, w == 0 keeps T), scalars as (1 - w) T + w M, the normal as
// relief + (1 - w) T + w M; every other byte stays T's.
void BlendShadingOut(ShadingOut& out, const ShadingOut& mortar, float w, const TVector3& relief);
