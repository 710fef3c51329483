/*
 * Checks that rooms survive being written as plan text and read back, and that a damaged room
 * block costs only that room, not the rest of the plan. The round trip writes the fixture's plan
 * and reads it into a level of a second building; the parameterised cases instead read a fixed
 * square that lacks one wall, with a varying room block inside. Both then compare the links in two
 * directions: a room's path must lead along existing walls, and those walls must name the room.
 * Each test releases the building it made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/RoomFixture.h"
#include "runtime/TokenStream.h"

namespace {

class RoomStorageTest : public RoomFixture {
 protected:
  // The four corners of a square, the walls along three of its sides, and `room`.
  static std::string SquareWith(const std::string& room) {
    // Points are numbered 0 to 3 in the order written. No wall joins 3 to 0, so a path around the
    // whole square needs a fourth wall that the text does not hold.
    return "Plan {\n Poin {\n  Posi 0 0\n }\n Poin {\n  Posi 4 0\n }\n Poin {\n  Posi 4 4\n }\n Poin {\n"
           "  Posi 0 4\n }\n Wall {\n  Inde 2 0 1\n }\n Wall {\n  Inde 2 1 2\n }\n Wall {\n  Inde 2 2 3\n }\n"
           " Room {\n" +
           room + " }\n}\n";
  }
};

TEST_F(RoomStorageTest, RoomsRoundTripWithTheirWalls) {
  Room* left = RoomInside(Square(0, 0, 4));
  Room* right = RoomInside(Square(4, 0, 4));
  left->SetFloorThickness(0.3f);
  left->SetDomains(4, 9);
  // Two of these flags must come back and the third must not, so one comparison below covers both
  // kinds.
  left->SetFlag(kRoomNoCeilingFlag | kSelectedFlag | kExtendedSelectionFlag);
  right->SetCeilingThickness(0.25f);
  right->SetNameObject(Data().GetNames().GetOrAdd(TMCString255("Kitchen")));
  const std::string text = WritePlan();

  BuildingPrim* other = new BuildingPrim();
  Level* level = other->GetLevel(0);
  ASSERT_EQ(ReadPlan(level, text), MC_S_OK);
  const Plan& read = level->GetPlan();
  ASSERT_EQ(read.GetRooms().GetElemCount(), 2u);
  // Two squares of four walls with one in common: 4 + 4 - 1 = 7. Eight would mean the shared wall
  // was duplicated.
  ASSERT_EQ(read.GetWalls().GetElemCount(), 7u);
  Room* first = read.GetRooms()[0];
  Room* second = read.GetRooms()[1];
  EXPECT_EQ(Positions(first->GetPath()), Positions(left->GetPath()));
  EXPECT_FLOAT_EQ(first->GetFloorThickness(), 0.3f);
  // Only the floor's thickness was set on this room; the ceiling keeps -1, the value of a
  // thickness that was never given.
  EXPECT_FLOAT_EQ(first->GetCeilingThickness(), -1);
  EXPECT_EQ(first->GetFloorDomain(), 4);
  EXPECT_EQ(first->GetCeilingDomain(), 9);
  // The extended selection is no stored state.
  EXPECT_EQ(first->GetFlags(), kRoomLeftSideFlag | kRoomNoCeilingFlag | kSelectedFlag);
  EXPECT_FLOAT_EQ(second->GetCeilingThickness(), 0.25f);
  EXPECT_EQ(second->GetName(), TMCString255("Kitchen"));
  // The read plan has its own point objects, so the original pointers are no use here and points
  // are found by position.
  auto at = [&read](const TVector2& position) {
    for (VPoint* point : read.GetPoints())
      if (Near(point->GetPosition(), position)) return point;
    return static_cast<VPoint*>(nullptr);
  };
  Wall* shared = at({4, 0})->GetWall(at({4, 4}));
  ASSERT_NE(shared, nullptr);
  // Going up from (4, 0) to (4, 4), side 0 is the left square and side 1 the right one.
  EXPECT_EQ(shared->GetRoom(0), first);
  EXPECT_EQ(shared->GetRoom(1), second);
  other->Release();
}

// One room block and what reading it must leave behind. The path length and floor thickness are
// compared only when a room is expected, so they are mere fillers where `rooms` is 0.
struct StoredRoomCase {
  const char* name;
  std::string block;
  uint32 rooms;
  uint32 pathLength;
  uint32 walls;
  float floor;
};

class StoredRooms : public RoomStorageTest, public testing::WithParamInterface<StoredRoomCase> {};

TEST_P(StoredRooms, ReadIntoARoomOnTheLevelsPointsOrNone) {
  BuildingPrim* other = new BuildingPrim();
  Level* level = other->GetLevel(0);
  // Reading succeeds even when the room block is unusable; the loss shows only in the room count.
  EXPECT_EQ(ReadPlan(level, SquareWith(GetParam().block)), MC_S_OK);
  const Plan& read = level->GetPlan();
  ASSERT_EQ(read.GetRooms().GetElemCount(), GetParam().rooms);
  EXPECT_EQ(read.GetWalls().GetElemCount(), GetParam().walls);
  if (GetParam().rooms > 0) {
    Room* room = read.GetRooms()[0];
    EXPECT_EQ(room->GetPath().GetElemCount(), GetParam().pathLength);
    EXPECT_FLOAT_EQ(room->GetFloorThickness(), GetParam().floor);
    // A closed path of n points has n walls, so the last index stands for the wall back to the
    // first point.
    for (uint32 i = 0; i < room->GetPath().GetElemCount(); ++i) {
      Wall* wall = room->GetPathWall(i);
      ASSERT_NE(wall, nullptr);
      EXPECT_TRUE(wall->GetRoom(0) == room || wall->GetRoom(1) == room) << i;
    }
  }
  // No wall keeps a dropped room.
  for (Wall* wall : read.GetWalls())
    for (int32 side = 0; side < 2; ++side)
      EXPECT_TRUE(!wall->GetRoom(side) || read.GetRooms().FindElem(wall->GetRoom(side)) >= 0);
  other->Release();
}

// Dropped rooms leave the three given walls. Path 0 1 2 3 adds wall 3-0, and path 0 1 2 adds the
// diagonal 2-0, so both end with four. The path 0 1 1 2 3 shrinks to four points, while 0 1 0 has
// too few distinct ones. A negative or not-a-number thickness does not cost the room; it reads as
// -1.
INSTANTIATE_TEST_SUITE_P(
    Blocks, StoredRooms,
    testing::Values(
        StoredRoomCase{"MissingWallIsMade", "  PatC 4\n  Path 4 0 1 2 3\n", 1, 4, 4, -1},
        StoredRoomCase{"PathBeforeItsCount", "  Path 4 0 1 2 3\n  PatC 4\n", 0, 0, 3, -1},
        StoredRoomCase{"IndexOutOfRange", "  PatC 4\n  Path 4 0 1 2 7\n", 0, 0, 3, -1},
        StoredRoomCase{"NegativeIndex", "  PatC 4\n  Path 4 0 -1 2 3\n", 0, 0, 3, -1},
        StoredRoomCase{"FewerValuesThanCounted", "  PatC 5\n  Path 4 0 1 2 3\n", 0, 0, 3, -1},
        StoredRoomCase{"NegativeCount", "  PatC -3\n  Path 4 0 1 2 3\n", 0, 0, 3, -1},
        StoredRoomCase{"PointRepeatedInARow", "  PatC 5\n  Path 5 0 1 1 2 3\n", 1, 4, 4, -1},
        StoredRoomCase{"TwoDistinctPoints", "  PatC 3\n  Path 3 0 1 0\n", 0, 0, 3, -1},
        StoredRoomCase{"NegativeThickness", "  FloT -0.5\n  PatC 4\n  Path 4 0 1 2 3\n", 1, 4, 4, -1},
        StoredRoomCase{"ThicknessNotANumber", "  FloT #7fc00000\n  PatC 4\n  Path 4 0 1 2 3\n", 1, 4, 4, -1},
        StoredRoomCase{"OwnThickness", "  FloT 0.2\n  PatC 3\n  Path 3 0 1 2\n", 1, 3, 4, 0.2f}),
    [](const testing::TestParamInfo<StoredRoomCase>& info) { return std::string(info.param.name); });

}  // namespace
