#include "building/primitive/PLevelBoxUnion.h"

#include "building/elements/PLevel.h"

namespace {

bool HasExtent(const TBBox3D& box) {
  return box.fMax.x >= box.fMin.x && box.fMax.y >= box.fMin.y && box.fMax.z >= box.fMin.z;
}

}  // namespace

void LevelBoxUnion::Add(Level& level, uint8 tessellated, uint8 selectionOnly) {
  TBBox3D levelBox;
  level.GetBoundingBox(levelBox, tessellated, selectionOnly);
  if (!HasExtent(levelBox)) return;
  if (fTaken) {
    fBox.AddBox(levelBox);
  } else {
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
