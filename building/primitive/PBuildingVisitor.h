#pragma once
// A change applied to many elements of a building: the walks call one operation per
// level, wall, room and roof of the levels a selector names.

#include "building/primitive/PBuildingPrim.h"

class BuildingVisitor {
 public:
  virtual ~BuildingVisitor() = default;

  virtual void Traverse(Level*) {}
  virtual void Traverse(Wall* wall) = 0;
  virtual void Traverse(Room*) {}
  virtual void Traverse(Roof*) {}

  // The selected level (when it is), then its selected walls, rooms and roofs, of each
  // visible level of the selector. A selector naming no level visits nothing.
  void TraverseSelection(BuildingPrim* building, int32 selector);
  // Every visible level of the selector and its visible walls, rooms and roofs.
  void TraverseVisible(BuildingPrim* building, int32 selector);

 private:
  void Walk(BuildingPrim* building, int32 selector, bool selectionOnly);
};
