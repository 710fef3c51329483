#pragma once
// The building side of one mouse move of the scale and rotate drags (of the selection and
// of profile points): the selection goes back to its recorded start, then it is scaled or
// turned, and the extended selection follows.

#include "building/elements/PRoof.h"
#include "host/TVector.h"

class BuildingPrim;
class PositionRecorder;

// Scales by `factors` about `centre` (`mode` for the roof zone points).
void ScaleDragStep(BuildingPrim* building, const PositionRecorder& start, const TVector2& factors,
                   const TVector2& centre, EOptionMode mode);
// Turns by the unit (cos, sin) pair `rotation` about `centre`; without one (a press or
// drag point on the centre names no turn) the selection stays at its start.
void RotateDragStep(BuildingPrim* building, const PositionRecorder& start, const TVector2* rotation,
                    const TVector2& centre);
