/*
 * Forwards seeding and draws to the host generator, checking for it first.
 */
#include "shaders/engines/MCRandom.h"

#include "host/sdk/HostServices.h"

int32 MCRandom() { return gShellUtilities ? gShellUtilities->GetRandom() : 0; }

void MCSetRandomSeed(int32 seed) {
  if (gShellUtilities) gShellUtilities->SetRandomSeed(seed);
}
