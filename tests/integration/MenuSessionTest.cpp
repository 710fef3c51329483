// Menu commands and their dialogs played through plughost session.

#include <gtest/gtest.h>

#include "SessionPlayFixture.h"

namespace {

class MenuSessionTest : public SessionPlayFixture {};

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
