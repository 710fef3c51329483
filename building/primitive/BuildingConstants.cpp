/*
 * Defines the markers for missing and mixed selection values; 2^31 and -2^31 are exact in a float.
 */
#include "building/primitive/BuildingConstants.h"

const TVector3 kNoVector{2147483648.0f, 2147483648.0f, 2147483648.0f};
const TVector3 kMultiVector{-2147483648.0f, -2147483648.0f, -2147483648.0f};
const TMCString15 kNoName;
const TMCString15 kMultiName("#Multi Names#");
