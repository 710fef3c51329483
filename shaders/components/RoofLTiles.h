#pragma once
// The L-shaped tiles of the interlocking roof layout on a 45-degree lattice: tile
// (p, q) holds a leg of length A and thickness C along x, joined at its origin to a leg
// of length B along y.

#include "host/MCTypes.h"

// The local coordinates of tile (p, q) at the rotated point (x, y); true, with i = q and
// j = p, when the tile holds the point, else false with the indices untouched.
bool OneTest(float& uL, float& vL, int32& i, int32& j, float x, float y, int32 p, int32 q, float A, float B, float C);
// The search from the two lattice guesses (p0, q0) and (p1, q1), ring by ring out to
// kLTileRings; true on the first hit, false when no ring holds the point.
bool GetUVValues(float& uL, float& vL, int32& i, int32& j, float x, float y, int32 p0, int32 q0, int32 p1, int32 q1,
                 float A, float B, float C);

constexpr int32 kLTileRings = 50;
