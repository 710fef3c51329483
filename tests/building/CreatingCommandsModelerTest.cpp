// The wall tool and the creating commands in a modeling room opened in the test process:
// presses and moves in the top pane, the menu entries, and the host's undo.

#include "building/ModelerPaneFixture.h"
#include "building/actions/MCreateMenuActions.h"
#include "building/actions/MCreateRoomAction.h"
#include "host/interfaces/IShAction.h"

namespace {

class CreatingCommandsModelerTest : public ModelerPaneFixture {
 protected:
  // Sends a mouse press straight to the top pane, with the plan position turned into that pane's
  // pixels, so the pane's own handler does the work.
  void Press(const TVector2& at) {
    TMCPlatformEvent event;
    event.fKind = kEventMouseDown;
    event.fWhere = TopPixel(at);
    fPanes[kTop]->SelfMouseDown(event.fWhere, event);
  }
  void Move(const TVector2& at) { fPanes[kTop]->SelfMouseMoved(TopPixel(at), TMCModifiers()); }
  // Null when no chain is being drawn, which is how the tests see that one has ended.
  VPoint* ChainEnd() const { return fModeler->GetPointHelper(); }
  uint32 Points() { return fBuilding->GetLevel(0)->GetPlan().GetPoints().GetElemCount(); }
  uint32 Walls() { return fBuilding->GetLevel(0)->GetPlan().GetWalls().GetElemCount(); }
  // The ids in the order of the undo list, so the latest command is at the back.
  std::vector<int32> KeptCommands() const {
    std::vector<int32> ids;
    for (const ActionService::Kept& kept : fEnvironment->Actions().GetUndoList()) ids.push_back(kept.fCommandId);
    return ids;
  }
};

TEST_F(CreatingCommandsModelerTest, WallToolPressesDrawAChainWhoseEndFollowsTheMouseOntoTheGrid) {
  OpenModeler();
  ChooseTool(3001);
  Press({-4, -4});
  ASSERT_NE(ChainEnd(), nullptr);
  // The first press sets a point; the second, at the same place, starts a wall with a loose end
  // that follows the mouse.
  Press({-4, -4});
  ASSERT_NE(fModeler->GetDrawnWall(), nullptr);
  // Slightly off the grid on both axes: -1.1 goes to -1 and -3.95 to -4.
  Move({-1.1f, -3.95f});
  EXPECT_TRUE(Near(ChainEnd()->GetPosition(), TVector2(-1, -4))) << ChainEnd()->GetPosition().x;
  // Two presses give two steps. The move drags the end along but adds none of its own.
  EXPECT_EQ(KeptCommands(), (std::vector<int32>{1007, 1007}));

  // Another tool lets the mouse go by without moving the end.
  fEnvironment->Menus().ChooseTool(nullptr, 18003);
  Move({-3, -2});
  ASSERT_NE(ChainEnd(), nullptr);
  EXPECT_TRUE(Near(ChainEnd()->GetPosition(), TVector2(-1, -4)));
}

TEST_F(CreatingCommandsModelerTest, UndoingAWallClickEndsTheChainAndTakesBackItsLastWall) {
  OpenModeler();
  ChooseTool(3001);
  Press({-4, -4});
  Press({-4, -4});
  Move({-1, -4});
  Press({-1, -4});
  Move({-1, -1});
  // The third press fixed the first wall and began a second with a loose end, which makes two.
  ASSERT_EQ(Walls(), 2u);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(ChainEnd(), nullptr);
  EXPECT_EQ(fModeler->GetDrawnWall(), nullptr);
  // Undoing the third press also drops the loose wall, so just the first point is left. Redo
  // brings back the finished wall with its two points, but not the loose one.
  EXPECT_EQ(Walls(), 0u);
  EXPECT_EQ(Points(), 1u);
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(Walls(), 1u);
  EXPECT_EQ(Points(), 2u);
}

TEST_F(CreatingCommandsModelerTest, ARoomCommandWithoutASelectedWallIsRefusedWithItsMessage) {
  SquareRoom();
  OpenModeler();
  fBuilding->SetSelection(0);
  EXPECT_FALSE(MenuAction::CreateRoom(fModeler.get()));
  const std::vector<std::string>& shown = fEnvironment->Parts().GetMessagesShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Select a wall first.");
  // The refusal comes before a command is posted, so the host has nothing to undo.
  EXPECT_TRUE(KeptCommands().empty());
}

TEST_F(CreatingCommandsModelerTest, ARoomCommandThatMakesNoRoomCannotBeUndone) {
  // A single wall encloses nothing, so the command runs without an error yet makes no room. Do
  // succeeding and CanUndo answering 0 are therefore both right here.
  Wall* lone = fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({4, 0}), kPlainWall, 0);
  OpenModeler();
  fBuilding->SetSelection(0);
  lone->SetSelection(1);
  TMCCountedPtr<IShAction> command;
  ASSERT_EQ(CreateRoomAction::Create(&command, fModeler.get()), MC_S_OK);
  EXPECT_EQ(command->Do(), MC_S_OK);
  EXPECT_EQ(command->CanUndo(), 0);
  EXPECT_EQ(command->Undo(), MC_E_NOTIMPL);
  EXPECT_EQ(command->Redo(), MC_E_NOTIMPL);
  // Posted, the host does not keep it.
  EXPECT_TRUE(MenuAction::CreateRoom(fModeler.get()));
  EXPECT_TRUE(KeptCommands().empty());
}

TEST_F(CreatingCommandsModelerTest, RoofCommandsArePostedUnderTheirIdsAndUndone) {
  SquareRoom();
  OpenModeler();
  for (const int32 command : {2038, 2039, 2046, 2077, 2100}) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(MenuAction::CreateRoof(fModeler.get(), command));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was kept.
    ASSERT_FALSE(KeptCommands().empty());
    EXPECT_EQ(KeptCommands().back(), command);
    EXPECT_EQ(fBuilding->GetLevel(0)->GetPlan().GetRoofs().GetElemCount(), 1u);
    // Undone within the pass, so the next command again starts without a roof and the count of 1
    // holds for each.
    ASSERT_TRUE(fEnvironment->Actions().Undo());
    EXPECT_EQ(fBuilding->GetLevel(0)->GetPlan().GetRoofs().GetElemCount(), 0u);
  }
}

}  // namespace
