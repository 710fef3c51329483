/*
 * Checks how the menu service prepares menus through a module and then sends it commands and tool
 * changes. Preparing clears the earlier state and calls the module's SelfPrepareMenus, which
 * enables commands back on the service. SendCommand prepares first and calls SelfMenuAction just
 * for a command that this enabled. The test module records what reaches it.
 */
#include "runtime/MenuService.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/TMCString.h"
#include "host/sdk/TBasicModule.h"

namespace {

// A module that enables what it was told to and notes the commands it gets.
class NotedModule final : public TBasicModule {
 public:
  explicit NotedModule(MenuService& menus) : fMenus(menus) {}
  MCResult SelfPrepareMenus() override {
    for (const int32 command : fEnable) fMenus.EnableCommand(command, 1);
    return MC_S_OK;
  }
  // The 1 returned here is what SendCommand passes back as its answer.
  int32 SelfMenuAction(int32 command) override {
    fSent.push_back(command);
    return 1;
  }
  MCResult SelfToolAction(int32 oldTool, int32 newTool) override {
    fToolChanges.push_back({oldTool, newTool});
    return MC_S_OK;
  }
  // Set by a test before it sends a command, as it is read anew at each preparation.
  std::vector<int32> fEnable;
  std::vector<int32> fSent;
  std::vector<std::pair<int32, int32>> fToolChanges;

 private:
  MenuService& fMenus;
};

class MenuServiceTest : public ::testing::Test {
 protected:
  HostCallLog fLog;
  // Members are initialised in the order declared: the service needs the log, and the module below
  // needs the service, so the three can't be reordered.
  TMCCountedPtr<MenuService> fMenus = [this] {
    TMCCountedPtr<MenuService> made;
    made.Adopt(new MenuService(fLog));
    return made;
  }();
  TMCCountedPtr<NotedModule> fModule = [this] {
    TMCCountedPtr<NotedModule> made;
    made.Adopt(new NotedModule(*fMenus));
    return made;
  }();
};

TEST_F(MenuServiceTest, OnlyCommandsTheLastPreparationEnabledAreSent) {
  fModule->fEnable = {1110};
  int32 answer = 0;
  EXPECT_TRUE(fMenus->SendCommand(fModule, 1110, answer));
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(fMenus->SendCommand(fModule, 1103, answer));
  // A refused command sets the answer back to 0 instead of leaving the 1 from before.
  EXPECT_EQ(answer, 0);
  // The sets are cleared before each preparation: what was enabled once is not kept.
  fModule->fEnable = {1103};
  EXPECT_FALSE(fMenus->SendCommand(fModule, 1110, answer));
  EXPECT_TRUE(fMenus->SendCommand(fModule, 1103, answer));
  // The two refused commands never reached the module.
  EXPECT_EQ(fModule->fSent, (std::vector<int32>{1110, 1103}));
}

TEST_F(MenuServiceTest, ToolsCommandsChecksAndGroupsAreSetAndClearedTogether) {
  fMenus->EnableTool(3001, 1, 0);
  fMenus->SetCommandChecked(2067, 1);
  fMenus->EnableToolGroup(8, 1);
  EXPECT_TRUE(fMenus->IsToolEnabled(3001));
  EXPECT_TRUE(fMenus->IsCommandChecked(2067));
  // Nothing enabled 2067 directly; checking a command enables it as well.
  EXPECT_TRUE(fMenus->IsCommandEnabled(2067));
  EXPECT_TRUE(fMenus->IsToolGroupEnabled(8));
  // The module's list is empty here, so the preparation clears the sets and puts nothing back.
  fMenus->PrepareMenus(fModule);
  EXPECT_FALSE(fMenus->IsToolEnabled(3001));
  EXPECT_FALSE(fMenus->IsCommandChecked(2067));
  EXPECT_FALSE(fMenus->IsToolGroupEnabled(8));
}

TEST_F(MenuServiceTest, ItemsGoInAtThePositionOfAFoundItem) {
  int32 menu = -1, position = -1;
  ASSERT_EQ(fMenus->FindMenuItem(8011, menu, position), MC_S_OK);
  TMCString31 text;
  text = "Duplicate Above";
  EXPECT_EQ(fMenus->InsertMenuItem(menu, position, 2134, text), MC_S_OK);
  int32 again = -1;
  ASSERT_EQ(fMenus->FindMenuItem(8011, menu, again), MC_S_OK);
  // The new item took the position of 8011 and pushed it down by one.
  EXPECT_EQ(again, position + 1);
  // An unknown command is reported with the success code MC_S_FALSE, so callers must compare with
  // MC_S_OK.
  EXPECT_EQ(fMenus->FindMenuItem(424242, menu, position), MC_S_FALSE);
  EXPECT_EQ(fMenus->InsertMenuItem(99, 0, 1, text), MC_E_INVALIDARG);
}

TEST_F(MenuServiceTest, InvalidationsAreCounted) {
  fMenus->InvalidateMenus();
  fMenus->InvalidateMenus();
  EXPECT_EQ(fMenus->GetInvalidations(), 2);
}

TEST_F(MenuServiceTest, ThePersonChoosingAToolTellsTheModuleTheOldAndNewTool) {
  EXPECT_EQ(fMenus->GetCurrentTool(), MenuService::kHostMoveTool);
  fMenus->ChooseTool(fModule, 3001);
  EXPECT_EQ(fMenus->GetCurrentTool(), 3001);
  // 18003 is the move tool that was current at the start; the old tool comes first in the pair.
  EXPECT_EQ(fModule->fToolChanges, (std::vector<std::pair<int32, int32>>{{18003, 3001}}));
}

}  // namespace
