// The clipboard's edits played through plughost session on the town house: every stage
// changes the building, and undoing them all gives back the first images and document.

#include <gtest/gtest.h>

#include <cstdlib>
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

class EditSessionTest : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    const std::string command = std::string("cd ") + PLUGHOST_SOURCE_DIR + " && " + PLUGHOST_BUNDLE_DIR +
                                "/plughost --data-folder " + (fDataFolder / "host").string() +
                                " session examples/sessions/edit.session -o " + Out().string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    fExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fLog = Contents(Out() / "session.log");
  }
  std::filesystem::path Out() const { return fDataFolder / "out"; }
  std::string Saved(const std::string& name) const { return Contents(Out() / name); }

  int fExit = -1;
  std::string fLog;
};

TEST_F(EditSessionTest, UndoingEveryEditGivesBackTheFirstImagesAndDocument) {
  ASSERT_EQ(fExit, 0) << fLog;
  EXPECT_EQ(fLog.find("exception from a bundle"), std::string::npos);
  for (const char* pane : {"top", "front", "right", "persp"}) {
    SCOPED_TRACE(pane);
    const std::string first = Saved(std::string("start-") + pane + ".png");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(Saved(std::string("undone-") + pane + ".png") == first) << "the undone image differs";
  }
  EXPECT_EQ(Saved("undone.scene"), Saved("start.scene"));
}

TEST_F(EditSessionTest, EachStageShowsItsEdit) {
  ASSERT_EQ(fExit, 0) << fLog;
  const size_t walls = Count(Saved("start.scene"), "Wall {");
  // Duplicated onto the level above, then duplicated mirrored: two more copies of the
  // ground floor's walls.
  const size_t duplicated = Count(Saved("duplicated.scene"), "Wall {");
  EXPECT_GT(duplicated, walls);
  EXPECT_EQ(Count(Saved("mirrored.scene"), "Wall {") - duplicated, duplicated - walls);
  EXPECT_EQ(Count(Saved("thickened.scene"), "Thic 0.6\n"), 1u);
  EXPECT_EQ(Count(Saved("raised.scene"), "Heig 4\n"), 1u);
  EXPECT_EQ(Count(Saved("domain-panel.txt"), "Shad nod1 pop1=\"Render\"\n"), 1u);
  EXPECT_EQ(Count(Saved("defaults-panel.txt"), "DDim DDim DLeH=3.5\n"), 1u);
  // Images are compared whole; a failure names the stages, not the bytes.
  EXPECT_TRUE(Saved("raised-persp.png") != Saved("thickened-persp.png")) << "raising showed nothing";
  EXPECT_TRUE(Saved("hidden-persp.png") != Saved("defaults-persp.png")) << "hiding showed nothing";
  EXPECT_TRUE(Saved("shown-persp.png") != Saved("hidden-persp.png")) << "showing all showed nothing";
  EXPECT_TRUE(Saved("moved-persp.png") != Saved("shown-persp.png")) << "the cut and paste showed nothing";
  EXPECT_TRUE(Saved("moved.scene") != Saved("shown.scene"));
}

}  // namespace
