// The tools session played through plughost session: a window inserted by its tool and
// dragged onto the next wall, the selection turned, scaled and a wall bent by its
// handle, a split, a deletion by the delete tool, a level inserted by its tool and deleted
// from the panel, then everything undone.

#include <gtest/gtest.h>

#include "SessionPlayFixture.h"

namespace {

class ToolsSessionTest : public SessionPlayFixture {};

constexpr const char* kPanes[] = {"-top.png", "-front.png", "-right.png", "-persp.png"};

TEST_F(ToolsSessionTest, EveryStageShowsItsChangeAndTheUndoneImagesEqualTheFirst) {
  ASSERT_EQ(PlayFile("examples/sessions/tools.session"), 0) << fLog;
  EXPECT_EQ(fLog.find("exception from a bundle"), std::string::npos);
  EXPECT_EQ(fLog.find("is disabled"), std::string::npos) << "a menu command that was not sent";
  const char* const stages[] = {"start", "window", "rotated", "scaled", "bent", "split", "deleted", "level", "unlevelled"};
  for (std::size_t i = 1; i < std::size(stages); ++i) {
    bool changed = false;
    for (const char* pane : kPanes) changed |= Saved(std::string(stages[i]) + pane) != Saved(std::string(stages[i - 1]) + pane);
    EXPECT_TRUE(changed) << stages[i] << " looks like " << stages[i - 1];
  }
  for (const char* pane : kPanes) {
    ASSERT_FALSE(Saved(std::string("start") + pane).empty()) << pane;
    EXPECT_EQ(Saved(std::string("undone") + pane), Saved(std::string("start") + pane)) << pane;
  }
  EXPECT_EQ(Saved("undone.scene"), Saved("start.scene"));
}

}  // namespace
