// The open wall chain: its floating end point and the rubber wall to it.

#include "building/elements/PWall.h"
#include "building/modeler/BuildingModeler.h"
#include "building/primitive/PPoint.h"

uint8 BuildingModeler::ResetPointHelper() {
  if (!fPointHelper) return 0;
  const int32 level = GetActiveLevel();
  // Deleting the point deletes the rubber wall with it.
  fPointHelper->DeletePoint();
  if (fBuilding) fBuilding->ClearPointFlag(kDrawHelperFlag, level);
  fPointHelper->SetFlags(fPointHelper->GetFlags() & ~kDrawHelperFlag);
  fPointHelper = nullptr;
  fSnappingLines.SetElemCount(0);
  if (fBuilding) fBuilding->ClearWallFlag(kWallBeingDrawnFlag, level);
  if (fDrawnWall) fDrawnWall->SetFlags(fDrawnWall->GetFlags() & ~kWallBeingDrawnFlag);
  fDrawnWall = nullptr;
  return 1;
}
