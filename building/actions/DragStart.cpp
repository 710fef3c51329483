/*
 * Saves, restores and swaps the selection's positions together with the carried room objects; Save
 * must come first, since the other steps use what it stored.
 */
#include "building/actions/DragStart.h"

#include "building/primitive/PBuildingPrim.h"

void DragStart::Save(BuildingPrim* building) {
  fPositions.SavePosition(building);
  fCarried.SaveUnselectedRoomObjects(building);
}

void DragStart::BackToStart(BuildingPrim* building) {
  building->SetSelectionPos(fPositions.GetPositions(), kAllLevels);
  if (!fCarried.IsEmpty()) fCarried.ResetPosition(building);
  building->SetSelectionObjPos(fPositions.GetCentres(), kAllLevels);
}

void DragStart::Swap(BuildingPrim* building) {
  fPositions.SwapPosition(building);
  if (!fCarried.IsEmpty()) fCarried.SwapPosition(building);
}
