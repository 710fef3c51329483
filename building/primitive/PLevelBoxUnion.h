#pragma once
// The building's box gathered from its levels' boxes in level order: a level whose box
// has no extent adds nothing, and a building none of whose levels has one gets the unit
// box.

#include "host/TBBox.h"

class Level;

class LevelBoxUnion {
 public:
  // Adds `level`'s box (see Level::GetBoundingBox).
  void Add(Level& level, uint8 tessellated, uint8 selectionOnly);
  // The box of the levels added so far, with the unit box when none had extent.
  TBBox3D Result() const;
  // The box gathered so far without the unit box: what a gathering cut short leaves.
  const TBBox3D& Partial() const { return fBox; }

 private:
  TBBox3D fBox{TVector3(1, 1, 1), TVector3(0, 0, 0)};
  bool fTaken = false;
};
