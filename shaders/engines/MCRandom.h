#pragma once
// The shaders' only random source: the host's generator, through gShellUtilities.
// Without the service every draw is 0 and seeding does nothing.

#include "host/MCTypes.h"

int32 MCRandom();
void MCSetRandomSeed(int32 seed);
// A draw as a coordinate in [0, 1), in steps of 1/65536.
inline float MCRandomCoordinate() { return static_cast<float>(MCRandom() & 0xFFFF) * (1.0f / 65536); }
