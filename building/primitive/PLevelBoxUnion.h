#pragma once
// The building's box gathered from its levels' boxes in level order: a level whose box
// has no extent adds nothing, and a building none of whose levels has one gets the unit
// box.

#include "building/primitive/PPoint.h"
#include "host/TBBox.h"

class Level;

class LevelBoxUnion {
 public:
  // Adds `level`'s box (see Level::GetBoundingBox).
  void Add(Level& level, uint8 tessellated, uint8 selectionOnly);
  // Adds one level's box gathered otherwise.
  void AddLevelBox(const TBBox3D& levelBox);
  // The box of the levels added so far, with the unit box when none had extent.
  TBBox3D Result() const;
  // The box gathered so far without the unit box: what a gathering cut short leaves.
  const TBBox3D& Partial() const { return fBox; }

 private:
  TBBox3D fBox{TVector3(1, 1, 1), TVector3(0, 0, 0)};
  bool fTaken = false;
};

// One level's selection box, Level::GetBoundingBox(box, 0, 1), gathered while a walk
// over the plan points reads them for something else: on a plan larger than the caches
// every point read again is a memory read.
class LevelSelectionBox {
 public:
  explicit LevelSelectionBox(Level& level);
  // Every plan point, in plan order.
  void AddPlanPoint(VPoint* point) {
    if (point->HasFlag(kSelectedFlag)) AddSelectedPoint(point);
    if (point->GetWallCount() == 0) ++fFreePoints;
  }
  // The level's box from the points added, its roofs and the selected objects of its
  // unselected elements (none looked for in the walls with `wallObjects` false, in the
  // rooms with `roomObjects` false).
  TBBox3D Finish(bool wallObjects, bool roomObjects);

 private:
  void AddSelectedPoint(VPoint* point);

  Level& fLevel;
  float fBottom;
  float fTop;
  TBBox3D fPoints;
  bool fAnyPoint = false;
  // The points without walls, which the box takes after the selected ones.
  uint32 fFreePoints = 0;
};
