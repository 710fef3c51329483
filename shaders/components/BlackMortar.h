#pragma once
// The mortar a multi-channel companion is born with: black, of value 1, made by the host.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShParameterComponent.h"

// Asks the host for a black colour shader, a value shader of 1 and the multi-channel
// shader made of them, and puts that in `mortar`; without the host's shader service
// `mortar` stays as it is.
void MakeBlackMortar(TMCCountedPtr<IShParameterComponent>& mortar);
