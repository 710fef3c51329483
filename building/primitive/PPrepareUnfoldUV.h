#pragma once
// Lays out the continuous texture offsets of the visited walls, rooms and roofs: walls
// one after another along each level, rooms level by level, roofs by their heights.

#include "building/primitive/PBuildingVisitor.h"

class PrepareUnfoldUV : public BuildingVisitor {
 public:
  PrepareUnfoldUV();
  void Traverse(Level* level) override;
  void Traverse(Wall* wall) override;
  void Traverse(Room* room) override;
  void Traverse(Roof* roof) override;

 private:
  Wall* fLastWall = nullptr;  // not owned
  Room* fLastRoom = nullptr;  // not owned
  TBBox3D fBox;
  float fRoomOffset = 0;
  float fRoofOffset = 0;
};

// Runs the layout over every visible element, as the continuous texture mode needs.
void PrepareUnfoldedTextures(BuildingPrim* building);
