/*
 * Records a wall's present value when a list was given, then sets the new one. The order matters,
 * as the setter would overwrite the value to be recorded. The four numeric crenel visitors run
 * through one shared Traverse that calls their Get and Set.
 */
#include "building/primitive/PWallValueVisitors.h"

#include "building/elements/PWallWithCrenel.h"

void SetWallArcSegmentCountVisitor::Traverse(Wall* wall) {
  // The wall counts points, the visitor segments: 9 points are recorded as 8, and a request for 8
  // segments sets 9 points.
  if (fOld) fOld->AddElem(static_cast<float>(wall->GetArcPointCount() - 1));
  wall->SetArcPointCount(fSegments + 1);
}

void SetWallArcOffsetVisitor::Traverse(Wall* wall) {
  if (fOld) fOld->AddElem(wall->GetArcOffset());
  wall->SetArcOffset(fOffset);
}

void SetWallCrenelValueVisitor::Traverse(Wall* wall) {
  WallWithCrenel* crenel = wall->GetWallWithCrenel();
  // A wall without crenels adds no entry, so the list lines up with the crenellated walls visited,
  // not with all walls.
  if (!crenel) return;
  if (fOld) fOld->AddElem(Get(*crenel));
  Set(*crenel, fValue);
}

float SetWallCrenelWidthVisitor::Get(const WallWithCrenel& wall) const { return wall.GetCrenelWidth(); }
void SetWallCrenelWidthVisitor::Set(WallWithCrenel& wall, float value) const { wall.SetCrenelWidth(value); }
float SetWallCrenelHeightVisitor::Get(const WallWithCrenel& wall) const { return wall.GetCrenelHeight(); }
void SetWallCrenelHeightVisitor::Set(WallWithCrenel& wall, float value) const { wall.SetCrenelHeight(value); }
float SetWallCrenelSpacingVisitor::Get(const WallWithCrenel& wall) const { return wall.GetCrenelSpacing(); }
void SetWallCrenelSpacingVisitor::Set(WallWithCrenel& wall, float value) const { wall.SetCrenelSpacing(value); }
float SetWallCrenelOffsetVisitor::Get(const WallWithCrenel& wall) const { return wall.GetCrenelOffset(); }
void SetWallCrenelOffsetVisitor::Set(WallWithCrenel& wall, float value) const { wall.SetCrenelOffset(value); }

void SetWallCrenelShapeVisitor::Traverse(Wall* wall) {
  if (WallWithCrenel* crenel = wall->GetWallWithCrenel()) crenel->SetCrenelShape(fShape);
}
