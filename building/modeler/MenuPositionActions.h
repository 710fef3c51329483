#pragma once
// The menu handlers of the position commands, called by the modeler's menu dispatch and
// by the properties panel's typed moves, scales and rotations. Each checks what it
// refuses, makes its command, posts it to the host's action manager under its command id
// with the modeler's responder and lets go of its own reference; it answers whether a
// command was posted. Exceptions pass to the caller.

#include "host/MCTypes.h"
#include "host/TVector.h"

class BuildingModeler;
class CommonPoint;

// Command ids under which the position commands are kept for undo.
inline constexpr int32 kMovePointCommand = 4310;
inline constexpr int32 kRotateSelectionCommand = 4311;
inline constexpr int32 kScaleSelectionCommand = 4312;
inline constexpr int32 kFlipSelectionCommand = 8010;

namespace MenuAction {

// Moves `point` (a selected point), or the selection when null; refused for an offset of
// exactly (0, 0).
bool MovePoint(BuildingModeler* modeler, const TVector2& offset, CommonPoint* point);
// Refused for factors of exactly (1, 1). A zero factor is posted: the command itself
// refuses it and keeps no undo step.
bool ScaleSelection(BuildingModeler* modeler, const TVector2& factors);
// Refused when either component of the (cos, sin) pair exceeds 1 in magnitude.
bool RotateSelection(BuildingModeler* modeler, const TVector2& rotation);
// Never refused.
bool FlipSelection(BuildingModeler* modeler);

}  // namespace MenuAction
