/*
 * Chains each visited wall and room to the one before it and hands out running texture offsets. A
 * level visit restarts both chains, so a level has to come before its own walls and rooms; the
 * roof offset runs on across levels.
 */
#include "building/primitive/PPrepareUnfoldUV.h"

#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"

PrepareUnfoldUV::PrepareUnfoldUV() {
  fBox.fMin = TVector3(0, 0, 0);
  fBox.fMax = TVector3(0, 0, 0);
}

void PrepareUnfoldUV::Traverse(Level* level) {
  fLastWall = nullptr;
  fLastRoom = nullptr;
  // Uses the box still held from the previous level, so it must precede the refresh below. With y
  // extents 3 and 2.5, the first three levels get 0, 3 and 5.5.
  fRoomOffset += fBox.fMax.y - fBox.fMin.y;
  level->GetBoundingBox(fBox, 0, 0);
}

void PrepareUnfoldUV::Traverse(Wall* wall) {
  // A wall at 0 with straight length 4 puts the next one at 8.
  const float offset = fLastWall ? fLastWall->GetUnfoldU() + 2 * fLastWall->GetStraightLength() : 0;
  wall->SetUnfold(fLastWall, offset);
  fLastWall = wall;
}

void PrepareUnfoldUV::Traverse(Room* room) {
  room->SetUnfold(fLastRoom, fRoomOffset);
  fLastRoom = room;
}

void PrepareUnfoldUV::Traverse(Roof* roof) {
  roof->SetUVOffsetV(fRoofOffset);
  fRoofOffset += roof->GetEffectiveMax() - roof->GetEffectiveMin();
}

void PrepareUnfoldedTextures(BuildingPrim* building) {
  PrepareUnfoldUV visitor;
  visitor.TraverseVisible(building, kAllLevels);
  building->InvalidateAll(kAllLevels);
}
