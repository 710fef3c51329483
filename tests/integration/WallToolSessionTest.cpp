// The wall tool played through plughost session.

#include <gtest/gtest.h>

#include "SessionPlayFixture.h"

namespace {

class WallToolSessionTest : public SessionPlayFixture {};

// A square below the house, drawn counter-clockwise and closed on its first corner.
const char* const kSquare =
    "open examples/house.scene\n"
    "pane top\n"
    "tool 3001\n"
    "click 1,-5\n"
    "click 1,-5\n"
    "click 4,-5\n"
    "click 4,-2\n"
    "click 1,-2\n"
    "click 1,-5\n";

TEST_F(WallToolSessionTest, TheWallEndSessionLeavesTheChainsEndOnTheGridCrossing) {
  ASSERT_EQ(PlayFile("examples/sessions/wall-end.session"), 0) << fLog;
  EXPECT_TRUE(Logged("chain end 6,-3")) << fLog;
  EXPECT_FALSE(Logged("exception from a bundle"));
  // The document keeps the chain's fixed first point, not its floating end.
  EXPECT_NE(Saved("final.scene").find("Posi 1 -3\n"), std::string::npos);
  EXPECT_EQ(Saved("final.scene").find("Posi 6 -3\n"), std::string::npos);
}

TEST_F(WallToolSessionTest, ClosingTheChainMakesARoomAndUndoTakesBackTheLastWall) {
  ASSERT_EQ(Play(std::string(kSquare) + "save closed\nundo\n"), 0) << fLog;
  const std::string closed = Contents(fDataFolder / "out" / "closed.scene");
  size_t rooms = 0;
  for (size_t at = closed.find("Room {"); at != std::string::npos; at = closed.find("Room {", at + 1)) ++rooms;
  size_t houseRooms = 0;
  const std::string house = Contents(std::filesystem::path(PLUGHOST_SOURCE_DIR) / "examples" / "house.scene");
  for (size_t at = house.find("Room {"); at != std::string::npos; at = house.find("Room {", at + 1)) ++houseRooms;
  EXPECT_EQ(rooms, houseRooms + 1);
  // The undone closing click leaves the three fixed walls and their four corners.
  EXPECT_NE(Saved("final.scene").find("Posi 1 -2"), std::string::npos);
  EXPECT_EQ(Saved("final.scene").find("Posi 1 -5\n"), Saved("final.scene").rfind("Posi 1 -5\n"));
}

// The house session draws, roofs, selects, drags and turns a second house; undoing the
// turn and the drag gives back the very files saved before them, redoing the ones after.
TEST_F(WallToolSessionTest, TheHouseSessionUndoesAndRedoesToTheFilesSavedBefore) {
  ASSERT_EQ(PlayFile("examples/sessions/house.session"), 0) << fLog;
  EXPECT_FALSE(Logged("exception from a bundle"));
  const std::string house = Contents(std::filesystem::path(PLUGHOST_SOURCE_DIR) / "examples" / "house.scene");
  EXPECT_EQ(Count(Saved("walls.scene"), "Room {"), Count(house, "Room {") + 1);
  EXPECT_EQ(Count(Saved("roof.scene"), "Roof {"), Count(house, "Roof {") + 1);
  EXPECT_NE(Saved("moved.scene"), Saved("selected.scene"));
  EXPECT_NE(Saved("rotated.scene"), Saved("moved.scene"));
  for (const char* suffix : {".scene", "-top.png", "-front.png", "-right.png", "-persp.png"}) {
    EXPECT_EQ(Saved(std::string("undone") + suffix), Saved(std::string("selected") + suffix)) << suffix;
    EXPECT_EQ(Saved(std::string("redone") + suffix), Saved(std::string("rotated") + suffix)) << suffix;
  }
}

}  // namespace
