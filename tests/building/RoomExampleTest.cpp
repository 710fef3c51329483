/*
 * Reads a two-storey example scene and checks it in three passes: probe points must fall in rooms
 * of the expected names, each level's rooms must mesh and agree with their walls, and the building
 * as a whole must give one mesh. The middle pass points fLevel at the level being checked, because
 * GetPlan and the agreement check work on that level.
 */
#include <gtest/gtest.h>

#include <string>

#include "building/RoomFixture.h"

namespace {

using RoomExampleTest = RoomFixture;

TEST_F(RoomExampleTest, TwoStoreyHouseShowsEveryRoomWhereItStands) {
  ASSERT_EQ(ReadExample("rooms.scene"), MC_S_OK);
  ASSERT_EQ(fBuilding->GetLevelCount(), 2u);
  struct Probe {
    uint32 level;
    TVector2 at;
    const char* room;
  };
  // The kitchen's outer wall bulges out beyond x = 9.
  const Probe probes[] = {{0, {2.5f, 2}, "Hall"},    {0, {7, 2}, "Kitchen"},   {0, {9.7f, 2}, "Kitchen"},
                          {0, {2.5f, 6}, "Study"},   {1, {2.5f, 6}, "Bedroom"}, {1, {2.5f, 2}, "Bedroom"},
                          {1, {7, 2}, "Terrace"}};
  for (const Probe& probe : probes) {
    Room* room = fBuilding->GetLevel(probe.level)->GetPlan().PosInRoom(probe.at);
    ASSERT_NE(room, nullptr) << probe.room;
    EXPECT_EQ(std::string(room->GetName().StrGet()), probe.room);
  }
  // Hall, Kitchen and Study on the lower level, Bedroom and Terrace on the upper, where two probes
  // share the Bedroom.
  const uint32 rooms[] = {3, 2};
  for (uint32 l = 0; l < 2; ++l) {
    fLevel = fBuilding->GetLevel(l);
    ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), rooms[l]) << l;
    for (Room* room : GetPlan().GetRooms()) {
      TMCCountedPtr<FacetMesh> mesh;
      EXPECT_TRUE(room->GetRoomFacetMesh(&mesh, 0, 0)) << room->GetName().StrGet();
      ExpectWindingFollowsNormals(*mesh);
    }
    ExpectRoomsAndWallsAgree();
  }
  TMCCountedPtr<FacetMesh> mesh;
  ASSERT_EQ(fBuilding->GetFacetMesh(0, &mesh, 0), MC_S_OK);
  ExpectWindingFollowsNormals(*mesh);
}

}  // namespace
