#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "building/RoomFixture.h"
#include "building/primitive/PPrepareUnfoldUV.h"

namespace {

class PlanDeleteSelectionTest : public RoomFixture {};

// The index in `list` of each element of `elements`.
template <typename T>
std::vector<int32> Indices(const TMCCountedPtrArray<T>& list, const std::vector<T*>& elements) {
  std::vector<int32> indices;
  for (T* element : elements) indices.push_back(list.FindElem(element));
  return indices;
}

std::vector<int32> Ascending(int32 count) {
  std::vector<int32> indices;
  for (int32 i = 0; i < count; ++i) indices.push_back(i);
  return indices;
}

TEST_F(PlanDeleteSelectionTest, EachDeletionMovesTheLastElementIntoTheFreedSlotInTurn) {
  std::vector<VPoint*> points;
  std::vector<Wall*> walls;
  const auto separateWall = [&] {
    const float x = static_cast<float>(points.size());
    points.push_back(Point(x, 0));
    points.push_back(Point(x + 1, 0));
    walls.push_back(Join(points[points.size() - 2], points.back()));
  };
  for (int i = 0; i < 7; ++i) separateWall();
  // Wall 6 moves into wall 2's slot, and wall 7 comes to stand where wall 6 was made.
  walls[2]->DeleteWall();
  separateWall();
  walls[1]->SetSelection(1);
  walls[6]->SetSelection(1);
  GetPlan().DeleteSelection();
  // The walks go from the last element down: wall 6 takes wall 7's slot, then wall 1 wall
  // 5's; points 13, 12, 3 and 2 take those of points 15, 14, 15 and 14 in turn.
  EXPECT_EQ(Indices(GetPlan().GetWalls(), {walls[0], walls[5], walls[7], walls[3], walls[4]}), Ascending(5));
  EXPECT_EQ(Indices(GetPlan().GetPoints(), {points[0], points[1], points[14], points[15], points[4], points[5],
                                            points[6], points[7], points[8], points[9], points[10], points[11]}),
            Ascending(12));
}

// Squares of rooms from x0 to x1, 4 high, along a row; squares that touch share their
// wall. The chains are laid out as the continuous texture mode lays them. Selected: the
// second square whole and the wall the last two share.
void MakeChainedSquares(BuildingPrim* building) {
  Level* level = building->GetLevel(0);
  std::vector<VPoint*> corners;
  const auto corner = [&](const TVector2& at) {
    for (VPoint* point : corners)
      if (Near(point->GetPosition(), at)) return point;
    corners.push_back(level->MakePoint(at));
    return corners.back();
  };
  std::vector<Room*> rooms;
  for (const auto& [x0, x1] : std::vector<std::pair<float, float>>{{0, 4}, {10, 14}, {20, 24}, {30, 34}, {40, 44},
                                                                    {44, 48}}) {
    TMCCountedPtrArray<VPoint> path;
    for (const TVector2& at : {TVector2(x0, 0), TVector2(x1, 0), TVector2(x1, 4), TVector2(x0, 4)})
      path.AddElem(corner(at));
    for (uint32 i = 0; i < 4; ++i)
      if (!path[i]->GetWall(path[(i + 1) % 4])) level->MakeWall(path[i], path[(i + 1) % 4], kPlainWall, 0);
    rooms.push_back(level->MakeRoom(path, 1));
  }
  PrepareUnfoldedTextures(building);
  rooms[1]->SetCompleteSelection();
  corner(TVector2(44, 0))->GetWall(corner(TVector2(44, 4)))->SetSelection(1);
}

// Each element's chain as an index into `list`: -1 for none, -2 for one the list no
// longer holds.
template <typename T>
std::vector<int32> ChainIndices(const TMCCountedPtrArray<T>& list) {
  std::vector<int32> indices;
  for (T* element : list) {
    const int32 found = element->GetChain() ? list.FindElem(element->GetChain()) : -1;
    indices.push_back(element->GetChain() && found < 0 ? -2 : found);
  }
  return indices;
}

// The chains of the elements of `list` that are not `doomed`, with their chain element
// and whether that one is.
template <typename T>
struct Chains {
  template <typename Doomed>
  Chains(const TMCCountedPtrArray<T>& list, Doomed doomed) {
    for (T* element : list)
      if (element->GetChain() && !doomed(element))
        links.push_back({element, element->GetChain(), doomed(element->GetChain())});
  }
  struct Link {
    T* element;
    T* chain;
    bool chainDeleted;
  };
  std::vector<Link> links;
};

TEST_F(PlanDeleteSelectionTest, SelectionLeavesThePlanAndTheChainsThatOneByOneDeletionsLeave) {
  MakeChainedSquares(fBuilding);
  Plan& plan = GetPlan();
  const Chains<Wall> walls(plan.GetWalls(), [](const Wall* wall) { return wall->HasFlag(kSelectedFlag); });
  // The rooms beside a selected wall go with it.
  const Chains<Room> rooms(plan.GetRooms(), [](const Room* room) {
    bool doomed = room->HasFlag(kSelectedFlag);
    for (uint32 i = 0; i < room->GetPath().GetElemCount(); ++i)
      doomed = doomed || room->GetPathWall(i)->HasFlag(kSelectedFlag);
    return doomed;
  });

  TMCCountedPtr<BuildingPrim> reference;
  reference.Adopt(new BuildingPrim());
  MakeChainedSquares(reference);
  Plan& one = reference->GetLevel(0)->GetPlan();
  const TMCCountedPtrArray<Room> oneRooms = one.GetRooms();
  for (uint32 i = oneRooms.GetElemCount(); i-- > 0;)
    if (oneRooms[i]->HasFlag(kSelectedFlag)) oneRooms[i]->DeleteRoom();
  const TMCCountedPtrArray<Wall> oneWalls = one.GetWalls();
  for (uint32 i = oneWalls.GetElemCount(); i-- > 0;)
    if (oneWalls[i]->HasFlag(kSelectedFlag)) oneWalls[i]->DeleteWall();
  const TMCCountedPtrArray<VPoint> onePoints = one.GetPoints();
  for (uint32 i = onePoints.GetElemCount(); i-- > 0;)
    if (onePoints[i]->HasFlag(kSelectedFlag) && onePoints[i]->GetWallCount() == 0) onePoints[i]->DeletePoint();

  plan.DeleteSelection();
  EXPECT_EQ(WritePlan(plan), WritePlan(one));
  EXPECT_EQ(ChainIndices(plan.GetWalls()), ChainIndices(one.GetWalls()));
  EXPECT_EQ(ChainIndices(plan.GetRooms()), ChainIndices(one.GetRooms()));
  // A chain to a surviving element stays, one to a deleted element is gone; the layout
  // has both kinds.
  const auto expectChains = [](const auto& chains) {
    bool kept = false;
    bool dropped = false;
    for (const auto& link : chains.links) {
      EXPECT_EQ(link.element->GetChain(), link.chainDeleted ? nullptr : link.chain);
      (link.chainDeleted ? dropped : kept) = true;
    }
    EXPECT_TRUE(kept && dropped);
  };
  expectChains(walls);
  expectChains(rooms);
}

}  // namespace
