#pragma once
// The building side of one mouse move of the scale and rotate drags (of the selection and
// of profile points): the selection and the room objects it carried go back to their
// recorded start, then the selection is scaled or turned, and the extended selection
// follows.

#include "building/elements/PRoof.h"
#include "host/TVector.h"

class BuildingPrim;
class DragStart;

// Scales by `factors` about `centre` (`mode` for the roof zone points).
void ScaleDragStep(BuildingPrim* building, DragStart& start, const TVector2& factors,
                   const TVector2& centre, EOptionMode mode);
// Turns by the unit (cos, sin) pair `rotation` about `centre`; without one (a press or
// drag point on the centre names no turn) the selection stays at its start.
void RotateDragStep(BuildingPrim* building, DragStart& start, const TVector2* rotation,
                    const TVector2& centre);
