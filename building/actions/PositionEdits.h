#pragma once
// The building side of the typed position commands (move, scale, rotate, flip): each
// records the selection's positions, then changes them. The commands call these and add
// the modeler's change notification; undo and redo of the first three are the record's
// swap, the flip's is SelectionFlip's.

#include "building/actions/PositionRecorder.h"
#include "host/TMCArray.h"
#include "host/MCTypes.h"
#include "host/TVector.h"

class BuildingPrim;
class CommonPoint;
class Wall;

// Moves `point` (a selected point) by `delta`, or the whole selection without one.
// False, with nothing recorded or moved, for a delta that is not finite.
bool OffsetSelectionBy(BuildingPrim* building, PositionRecorder& record, const TVector2& delta, CommonPoint* point);
// Scales every selected point about the centre of the selection's box. False, with
// nothing recorded or moved, for factors IsUsableScale refuses.
bool ScaleSelectionBy(BuildingPrim* building, PositionRecorder& record, const TVector2& factors);
// Turns the selection about the centre of its box by the normalised (cos, sin) pair.
// False, with nothing recorded or moved, for a pair that names no turn.
bool RotateSelectionBy(BuildingPrim* building, PositionRecorder& record, const TVector2& rotation);

// A mirror of the selection about the centre of its quick box. A mirror along one axis
// also turns the selected rooms over and swaps the selected walls' sides and face
// domains, which a record of positions cannot give back: undo mirrors again, takes every
// position from the record and gives the walls back whether their domains were their
// own; redo mirrors the recorded positions again.
class SelectionFlip {
 public:
  // Mirrors along the axis of the working box's current grid plane (FlipAxisForGridPlane).
  void Do(BuildingPrim* building, int32 gridPlane);
  void Undo(BuildingPrim* building);
  void Redo(BuildingPrim* building);

  const PositionRecorder& GetRecord() const { return fRecord; }
  int32 GetAxis() const { return fAxis; }

 private:
  PositionRecorder fRecord;
  TVector2 fCentre;
  int32 fAxis = 0;
  // The selected walls of every level, which the mirror visits, with their own
  // explicit-domains mark.
  TMCCountedPtrArray<Wall> fWalls;
  TMCArray<uint8> fExplicitDomains;
};
