// Menu commands and their dialogs played through plughost session.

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

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class MenuSessionTest : public BundleFixture {
 protected:
  int PlayFile(const std::string& path) {
    const std::filesystem::path out = fDataFolder / "out";
    const std::string command = std::string("cd ") + PLUGHOST_SOURCE_DIR + " && " + PLUGHOST_BUNDLE_DIR +
                                "/plughost --data-folder " + (fDataFolder / "host").string() + " session " + path +
                                " -o " + out.string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    fLog = Contents(out / "session.log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Saved(const std::string& name) const { return Contents(fDataFolder / "out" / name); }

  std::string fLog;
};

// The menus session: a cancelled value dialog changes nothing, an answered one thickens
// the selected wall, a level goes on top; undoing both gives back the files saved before.
TEST_F(MenuSessionTest, DialogsTakeTheQueuedAnswerAndUndoGivesBackTheFilesBefore) {
  ASSERT_EQ(PlayFile("examples/sessions/menus.session"), 0) << fLog;
  EXPECT_EQ(fLog.find("exception from a bundle"), std::string::npos);
  EXPECT_NE(fLog.find("RunModal: no answer queued, cancelled"), std::string::npos);
  EXPECT_NE(fLog.find("gActionManager.PostAction 2120"), std::string::npos);
  EXPECT_NE(fLog.find("gActionManager.PostAction 2027"), std::string::npos);
  const std::string house = Contents(std::filesystem::path(PLUGHOST_SOURCE_DIR) / "examples" / "house.scene");
  EXPECT_EQ(Count(Saved("thick.scene"), "Thic 0.8"), 1u);
  EXPECT_EQ(Count(Saved("above.scene"), "Leve {"), Count(house, "Leve {") + 1);
  for (const char* suffix : {".scene", "-top.png", "-front.png", "-right.png", "-persp.png"})
    EXPECT_EQ(Saved(std::string("undone") + suffix), Saved(std::string("cancelled") + suffix)) << suffix;
}

}  // namespace
