// The clipboard's edits played through plughost session on the town house: every stage
// changes the building, and undoing them all gives back the first images and document.

#include <gtest/gtest.h>

#include "SessionPlayFixture.h"

namespace {

class EditSessionTest : public SessionPlayFixture {
 protected:
  void SetUp() override {
    SessionPlayFixture::SetUp();
    fExit = PlayFile("examples/sessions/edit.session");
  }

  int fExit = -1;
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
