/*
 * Gathers a building's box from its levels' boxes, and one level's selection box from points
 * handed in during a walk. The points must all be added before Finish, which then takes in free
 * points, roofs and selected objects.
 */
#include "building/primitive/PLevelBoxUnion.h"

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"

namespace {

// Equal bounds count as extent, so a flat box passes and an inverted one fails.
bool HasExtent(const TBBox3D& box) {
  return box.fMax.x >= box.fMin.x && box.fMax.y >= box.fMin.y && box.fMax.z >= box.fMin.z;
}

}  // namespace

void LevelBoxUnion::Add(Level& level, uint8 tessellated, uint8 selectionOnly) {
  TBBox3D levelBox;
  level.GetBoundingBox(levelBox, tessellated, selectionOnly);
  AddLevelBox(levelBox);
}

void LevelBoxUnion::AddLevelBox(const TBBox3D& levelBox) {
  if (!HasExtent(levelBox)) return;
  if (fTaken) {
    fBox.AddBox(levelBox);
  } else {
    // Copied, not merged, so the inverted starting box has no influence.
    fBox = levelBox;
    fTaken = true;
  }
}

TBBox3D LevelBoxUnion::Result() const {
  if (fTaken) return fBox;
  TBBox3D unit;
  unit.fMin = TVector3(-1, -1, -1);
  unit.fMax = TVector3(1, 1, 1);
  return unit;
}

// The points' part follows Plan::GetWallBBox(box, 0, 1) and the rest
// Level::GetFrameBoundingBox and Level::GetBoundingBox, step for step: the order in
// which equal coordinates reach a box decides the sign of a zero.
LevelSelectionBox::LevelSelectionBox(Level& level) : fLevel(level) {
  const Level* planLevel = level.GetPlan().GetLevel();
  // Elevation 3 and height 2.5 give 3 and 5.5; without a plan level both are 0.
  fBottom = planLevel ? planLevel->GetElevation() : 0.0f;
  fTop = fBottom + (planLevel ? planLevel->GetEffectiveHeight() : 0.0f);
}

void LevelSelectionBox::AddSelectedPoint(VPoint* point) {
  const TVector2& p = point->GetPosition();
  fPoints.AddPoint(TVector3(p.x, p.y, fBottom));
  fPoints.AddPoint(TVector3(p.x, p.y, fTop));
  fAnyPoint = true;
}

TBBox3D LevelSelectionBox::Finish(bool wallObjects, bool roomObjects) {
  TBBox3D box;
  if (fAnyPoint) box = fPoints;
  // The count spares a second walk when no point is free.
  if (fFreePoints)
    for (VPoint* point : fLevel.GetPlan().GetPoints())
      if (point->GetWallCount() == 0) box.AddPoint(point->Get3DPos());
  for (Roof* roof : fLevel.GetPlan().GetRoofs()) {
    TBBox3D roofBox;
    roof->GetBoundingBox(roofBox, false, true);
    box.AddBox(roofBox);
  }
  fLevel.AddSelectedObjectsBox(box, wallObjects, roomObjects);
  return box;
}
