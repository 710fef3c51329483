#pragma once
// The visitors that replace each visited wall by a wall of the other class, with the old
// wall's values, objects and rooms.

#include "building/primitive/PBuildingVisitor.h"

class ReplaceWallVisitor : public BuildingVisitor {
 public:
  // The new wall, in `level`'s plan between `start` and `end`, into `*out`.
  virtual void CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start, VPoint* end) = 0;
  void Replace(Wall* old);
  using BuildingVisitor::Traverse;
};

// A crenellated wall becomes a plain one.
class ReplaceBySimpleWallVisitor : public ReplaceWallVisitor {
 public:
  void CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start, VPoint* end) override;
  void Traverse(Wall* wall) override;
  using ReplaceWallVisitor::Traverse;
};

// A plain wall becomes a crenellated one.
class ReplaceByWallWithCrenelVisitor : public ReplaceWallVisitor {
 public:
  void CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start, VPoint* end) override;
  void Traverse(Wall* wall) override;
  using ReplaceWallVisitor::Traverse;
};
