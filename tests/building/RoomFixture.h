#pragma once
// A level on which tests draw closed outlines of walls and make rooms on them, with the
// check that rooms and walls agree on which room lies beside which wall.

#include <gtest/gtest.h>

#include <vector>

#include "building/PlanFixture.h"

class RoomFixture : public PlanFixture {
 protected:
  VPoint* FindOrMake(const TVector2& at) {
    for (VPoint* p : GetPlan().GetPoints())
      if (Near(p->GetPosition(), at)) return p;
    return Point(at.x, at.y);
  }
  // Walls from each corner to the next, the last back to the first; corners already on
  // the level are reused.
  std::vector<Wall*> Loop(const std::vector<TVector2>& corners) {
    std::vector<VPoint*> points;
    for (const TVector2& c : corners) points.push_back(FindOrMake(c));
    std::vector<Wall*> walls;
    for (std::size_t i = 0; i < points.size(); ++i) walls.push_back(Join(points[i], points[(i + 1) % points.size()]));
    return walls;
  }
  TMCCountedPtrArray<VPoint> PathThrough(const std::vector<TVector2>& corners) {
    TMCCountedPtrArray<VPoint> path;
    for (const TVector2& c : corners) path.AddElem(FindOrMake(c));
    return path;
  }
  // The room on the left of the path through the corners (inside a counter-clockwise
  // outline), with the walls of that outline.
  Room* RoomInside(const std::vector<TVector2>& corners) {
    Loop(corners);
    return fLevel->MakeRoom(PathThrough(corners), 1);
  }
  static std::vector<TVector2> Positions(const TMCCountedPtrArray<VPoint>& path) {
    std::vector<TVector2> result;
    for (VPoint* p : path) result.push_back(p->GetPosition());
    return result;
  }

  // Every room holds each wall of its path in the slot of its side, and every room in a
  // wall's slot has that wall on its path.
  void ExpectRoomsAndWallsAgree() {
    for (Room* room : GetPlan().GetRooms()) {
      const TMCCountedPtrArray<VPoint>& path = room->GetPath();
      for (uint32 i = 0; i < path.GetElemCount(); ++i) {
        Wall* wall = room->GetPathWall(i);
        ASSERT_NE(wall, nullptr) << i;
        const bool along = wall->GetStartPoint() == path[i];
        EXPECT_EQ(wall->GetRoom(room->IsOnLeftSide() == along ? 0 : 1), room) << i;
      }
    }
    for (Wall* wall : GetPlan().GetWalls()) {
      for (int32 side = 0; side < 2; ++side) {
        Room* room = wall->GetRoom(side);
        if (!room) continue;
        EXPECT_NE(GetPlan().GetRooms().FindElem(room), -1);
        bool onPath = false;
        for (uint32 i = 0; i < room->GetPath().GetElemCount(); ++i) onPath = onPath || room->GetPathWall(i) == wall;
        EXPECT_TRUE(onPath);
      }
    }
  }
};

inline std::vector<TVector2> Square(float x0, float y0, float size) {
  return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}
