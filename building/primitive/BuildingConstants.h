#pragma once
// The no-value and mixed-value markers of selection summaries, shared by every module of
// the building plug-in.

#include "host/TMCString.h"
#include "host/TVector.h"

// A vector property for which the selection has no value: 2^31 in each component.
extern const TVector3 kNoVector;
// A vector component whose value differs across the selection: -2^31.
extern const TVector3 kMultiVector;
// No name in the selection.
extern const TMCString15 kNoName;
// The selected elements carry different names; also the text shown for them.
extern const TMCString15 kMultiName;
