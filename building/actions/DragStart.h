#pragma once
// What a scale, rotate or profile drag starts every step from and swaps for its undo: the
// selection's positions, and the unselected room objects the step can carry into another
// room (the extended selection re-homes them; two rooms over one another share the ground).

#include "building/actions/ObjectPosRecorder.h"
#include "building/actions/PositionRecorder.h"

class BuildingPrim;

class DragStart {
 public:
  void Save(BuildingPrim* building);
  // The selection and the carried objects back where the drag found them.
  void BackToStart(BuildingPrim* building);
  // Called at release, once the drag's change is complete.
  void NotePlaces(BuildingPrim* building) { fCarried.NotePlaces(building); }
  void Swap(BuildingPrim* building);

  const PositionRecorder& GetPositions() const { return fPositions; }

 private:
  PositionRecorder fPositions;
  ObjectPosRecorder fCarried{1};
};
