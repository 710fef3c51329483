// Recording and swapping wall arcs by level and wall index.

#include "building/actions/WallCurveRecorder.h"

#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"

// Walls are named by index, not by pointer, so a record fits as long as the order of levels and
// walls stays the same. Earlier records are kept, so a second call adds to them.
void WallCurveRecorder::SaveWallCurve(BuildingPrim* building) {
  for (uint32 l = 0; l < building->GetLevelCount(); ++l) {
    Level* level = building->GetLevel(l);
    if (level->HasFlag(kHiddenFlag)) continue;
    const TMCCountedPtrArray<Wall>& walls = level->GetPlan().GetWalls();
    for (uint32 w = 0; w < walls.GetElemCount(); ++w) {
      Wall* wall = walls[w];
      if (!wall->HasFlag(kSelectedFlag) || wall->HasFlag(kHiddenFlag)) continue;
      fCurves.AddElem(WallCurve{static_cast<int32>(w), static_cast<int32>(l), wall->GetArcOffset(),
                                wall->GetArcPointCount() - 1});
    }
  }
}

void WallCurveRecorder::SwapWallCurve(BuildingPrim* building) {
  for (WallCurve& curve : fCurves) {
    // The lists may have become shorter since the save; indices past their end are skipped.
    if (curve.fLevelIndex < 0 || static_cast<uint32>(curve.fLevelIndex) >= building->GetLevelCount()) continue;
    const TMCCountedPtrArray<Wall>& walls = building->GetLevel(curve.fLevelIndex)->GetPlan().GetWalls();
    if (curve.fWallIndex < 0 || static_cast<uint32>(curve.fWallIndex) >= walls.GetElemCount()) continue;
    Wall* wall = walls[curve.fWallIndex];
    // The live arc is read before it is overwritten, as it becomes the new record. A record of
    // offset 2 and 8 segments, swapped with a wall at 5 and 12, leaves the wall at 2 with 9 points
    // and the record at 5 and 12.
    const float offset = wall->GetArcOffset();
    const int32 segments = wall->GetArcPointCount() - 1;
    wall->SetArcOffset(curve.fArcOffset);
    wall->SetArcPointCount(curve.fSegmentCount + 1);
    // The arc alone going stale would leave the wall's mesh on the old curve.
    wall->InvalidateTessellation(true);
    curve.fArcOffset = offset;
    curve.fSegmentCount = segments;
  }
}
