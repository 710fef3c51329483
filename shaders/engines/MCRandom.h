#pragma once
// The shaders' only random source: the host's generator, through gShellUtilities.
// Without the service every draw is 0 and seeding does nothing.

#include "host/MCTypes.h"

int32 MCRandom();
void MCSetRandomSeed(int32 seed);
