// The wall tool played through plughost session.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BundleFixture.h"

namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WallToolSessionTest : public BundleFixture {
 protected:
  // Runs the session from the source folder (scripts name examples as the README does)
  // and answers its exit code; the log is kept in fLog.
  int Play(const std::string& script) {
    const std::filesystem::path path = fDataFolder / "script.session";
    std::ofstream(path) << script;
    return PlayFile(path.string());
  }
  int PlayFile(const std::string& path) {
    const std::filesystem::path out = fDataFolder / "out";
    const std::string command = std::string("cd ") + PLUGHOST_SOURCE_DIR + " && " + PLUGHOST_BUNDLE_DIR +
                                "/plughost --data-folder " + (fDataFolder / "host").string() + " session " + path +
                                " -o " + out.string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    fLog = Contents(out / "session.log");
    fFinal = Contents(out / "final.scene");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Logged(const std::string& text) const { return fLog.find(text) != std::string::npos; }

  std::string Saved(const std::string& name) const { return Contents(fDataFolder / "out" / name); }

  std::string fLog;
  std::string fFinal;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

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
  EXPECT_NE(fFinal.find("Posi 1 -3\n"), std::string::npos);
  EXPECT_EQ(fFinal.find("Posi 6 -3\n"), std::string::npos);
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
  EXPECT_NE(fFinal.find("Posi 1 -2"), std::string::npos);
  EXPECT_EQ(fFinal.find("Posi 1 -5\n"), fFinal.rfind("Posi 1 -5\n"));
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
