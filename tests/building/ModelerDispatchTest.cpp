// Tool, menu and key dispatch of the modeler.

#include <functional>

#include "ModelerFixture.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/ModelerIds.h"
#include "runtime/MenuService.h"
#include "runtime/ShellService.h"

namespace {

// Works on a modeler opened over a square room. Tests set the current tool or build an open chain,
// send an event or a command, and read the answer: for presses and keys, 1 means the modeler took
// it and 0 leaves it to the host.
class ModelerDispatchTest : public ModelerFixture {
 protected:
  void SetUp() override {
    ModelerFixture::SetUp();
    AddSquare();
    Open();
  }
  // An open wall chain: a floating end at (2, 1.5) and the rubber wall to it.
  VPoint* OpenChain() {
    Plan& plan = fBuilding->GetLevel(0)->GetPlan();
    VPoint* start = plan.GetPoints()[0];
    VPoint* helper = fBuilding->MakePoint(TVector2(2, 1.5f), 0);
    Wall* wall = fBuilding->MakeWall(start, helper, kPlainWall, 0);
    // Added to the flags already set, so the others survive. The flags alone do not make a chain:
    // the modeler also has to be told of the point and the wall, as below.
    helper->SetFlags(helper->GetFlags() | kDrawHelperFlag);
    wall->SetFlags(wall->GetFlags() | kWallBeingDrawnFlag);
    fModeler->SetPointHelper(helper);
    fModeler->SetDrawnWall(wall);
    return helper;
  }
  uint32 PointCount() { return fBuilding->GetLevel(0)->GetPlan().GetPoints().GetElemCount(); }
  TMCPlatformEvent Press() {
    TMCPlatformEvent event;
    event.fKind = kEventMouseDown;
    return event;
  }
  MenuService& Menus() { return fEnvironment->Menus(); }
};

TEST_F(ModelerDispatchTest, APressGoesByTheCurrentToolAndTheCameraToolsAreTheHosts) {
  // 12345 belongs to no tool, and its press is left to the host just like those of the camera
  // tools.
  for (const int32 tool : {int32(kCameraTool1), int32(kCameraTool2), 12345}) {
    Menus().SetCurrentTool(tool, 0);
    EXPECT_EQ(fModeler->MouseDownFromPane(fModeler->GetPane(0), {200, 200}, Press()), 0) << tool;
  }
  // With the host's own move, rotate and scale tools the modeler does take the press, and it
  // prepares the action manager exactly once for it.
  for (const int32 tool : {int32(kHostMoveTool), int32(kHostRotateTool), int32(kHostScaleTool)}) {
    Menus().SetCurrentTool(tool, 0);
    const std::size_t from = LogSize();
    EXPECT_EQ(fModeler->MouseDownFromPane(fModeler->GetPane(0), {200, 200}, Press()), 1) << tool;
    EXPECT_EQ(Count(LogFrom(from), "gActionManager.PrepareForMouseAction"), 1u) << tool;
  }
  // A level tool over nothing posts nothing and leaves the press to the host.
  Menus().SetCurrentTool(kInsertWalledLevelTool, 0);
  EXPECT_EQ(fModeler->MouseDownFromPane(fModeler->GetPane(0), {5, 5}, Press()), 0);
}

TEST_F(ModelerDispatchTest, AWallToolGivesItsWallType) {
  EXPECT_EQ(MouseDown::WallTypeOfTool(kPlainWallTool), kPlainWall);
  EXPECT_EQ(MouseDown::WallTypeOfTool(3053), kCrenelWallOpt2);
  EXPECT_EQ(static_cast<int32>(MouseDown::WallTypeOfTool(3055)), 5);
}

TEST_F(ModelerDispatchTest, TheDropKeysDropAnOpenChainAndOtherwiseGoToTheHost) {
  // Each key is sent with no chain (0), then another key is sent with a chain open (0), and last
  // the key itself with the chain open (1). Dropping restores the square, so the next key starts
  // from the same plan.
  for (const uint32 key : {8u, 27u, 127u}) {
    SCOPED_TRACE(key);
    TMCPlatformEvent event;
    event.fKind = kEventKeyDown;
    event.fKeyCode = key;
    EXPECT_EQ(fModeler->KeyDownFromPane(fModeler->GetPane(0), event), 0);
    const uint32 points = PointCount();
    VPoint* helper = OpenChain();
    EXPECT_EQ(PointCount(), points + 1);
    TMCPlatformEvent other = event;
    other.fKeyCode = 'a';
    EXPECT_EQ(fModeler->KeyDownFromPane(fModeler->GetPane(0), other), 0);
    const std::size_t from = LogSize();
    EXPECT_EQ(fModeler->KeyDownFromPane(fModeler->GetPane(0), event), 1);
    EXPECT_EQ(PointCount(), points);
    EXPECT_EQ(fModeler->GetPointHelper(), nullptr);
    EXPECT_EQ(fModeler->GetDrawnWall(), nullptr);
    // The square's four walls; the rubber wall had made it five.
    EXPECT_EQ(fBuilding->GetLevel(0)->GetPlan().GetWalls().GetElemCount(), 4u);
    EXPECT_EQ(Count(LogFrom(from), "PostMessage 0x42676e55"), 1u);
    (void)helper;
  }
}

TEST_F(ModelerDispatchTest, ChangingTheToolDropsTheChainAndTellsThePanel) {
  OpenChain();
  std::size_t from = LogSize();
  // Going from a tool to the same tool is no change: the chain stays and nothing is logged.
  EXPECT_EQ(fModeler->SelfToolAction(3001, 3001), MC_S_OK);
  EXPECT_NE(fModeler->GetPointHelper(), nullptr);
  EXPECT_EQ(LogSize(), from);
  EXPECT_EQ(fModeler->SelfToolAction(3001, kHostMoveTool), MC_S_OK);
  EXPECT_EQ(fModeler->GetPointHelper(), nullptr);
  EXPECT_EQ(Count(LogFrom(from), "PostMessage 0x00000000"), 1u);
  EXPECT_EQ(Count(LogFrom(from), "PostMessage 0x42676e55"), 1u);
  from = LogSize();
  // With no chain left to drop, the change still sends 0x00000000 but not 0x42676e55, which went
  // out above along with the dropped chain.
  fModeler->SelfToolAction(kHostMoveTool, 3001);
  EXPECT_EQ(Count(LogFrom(from), "PostMessage 0x00000000"), 1u);
  EXPECT_EQ(Count(LogFrom(from), "PostMessage 0x42676e55"), 0u);
}

TEST_F(ModelerDispatchTest, PreparingTheMenusEnablesByTheSelection) {
  fBuilding->SetSelection(0);
  fBuilding->GetLevel(0)->GetPlan().GetWalls()[0]->SetSelection(1);
  // Marks the kept status as out of date, so the menus are prepared from the selection just made.
  fBuilding->GetData().fStatusValid = 0;
  Menus().PrepareMenus(fModeler);
  for (const int32 tool : {8041, 18003, 3001, 3051, 3055, 3030, 3047}) EXPECT_TRUE(Menus().IsToolEnabled(tool)) << tool;
  for (const int32 group : {2, 3, 8}) EXPECT_TRUE(Menus().IsToolGroupEnabled(group)) << group;
  // One selected wall is enough for these. Tools and commands are enabled separately: 3051 is
  // enabled above as a tool but must be disabled below as a command.
  for (const int32 command : {1103, 1110, 2037, 2077, 2117, 2118, 2119, 2142, 2143, 2124, 2127, 2133, 2136, 2145, 3001, 3047})
    EXPECT_TRUE(Menus().IsCommandEnabled(command)) << command;
  for (const int32 command : {2120, 2121, 2122, 2123, 2125, 2141, 2144, 3051})
    EXPECT_FALSE(Menus().IsCommandEnabled(command)) << command;
  EXPECT_FALSE(Menus().IsCommandChecked(2067));
  EXPECT_FALSE(Menus().IsCommandChecked(2139));
  // Hiding and the hole mode between them account for the two check marks expected below, and the
  // empty selection for the disabled commands.
  fBuilding->ShowAll(0);
  fBuilding->GetData().fHoleEditionMode = 1;
  fBuilding->SetSelection(0);
  fBuilding->GetData().fStatusValid = 0;
  Menus().PrepareMenus(fModeler);
  EXPECT_TRUE(Menus().IsCommandChecked(2067));
  EXPECT_TRUE(Menus().IsCommandChecked(2139));
  for (const int32 command : {2117, 2118, 2124, 2133}) EXPECT_FALSE(Menus().IsCommandEnabled(command)) << command;
}

TEST_F(ModelerDispatchTest, TheMenuBarGainsTheTwoDuplicateItemsBeforeTheMirroredOne) {
  EXPECT_EQ(fModeler->BuildMenuBar(), MC_S_OK);
  int32 menu = 0, at2134 = 0, at2135 = 0, at8011 = 0;
  ASSERT_EQ(Menus().FindMenuItem(2134, menu, at2134), MC_S_OK);
  ASSERT_EQ(Menus().FindMenuItem(2135, menu, at2135), MC_S_OK);
  ASSERT_EQ(Menus().FindMenuItem(8011, menu, at8011), MC_S_OK);
  // The three items must be direct neighbours: if 2134 sits at position n, 2135 is at n + 1 and
  // 8011 at n + 2.
  EXPECT_EQ(at2134 + 1, at2135);
  EXPECT_EQ(at2135 + 1, at8011);
}

TEST_F(ModelerDispatchTest, TextureUnfoldingRunsOnlyOnYesAndOtherCommandsAreNotTheModelers) {
  // The answer is queued before the command asks. The command answers 0 for no and yes alike, so
  // the test tells them apart by fUVMode and the change count.
  fEnvironment->Shell().AddAnswer(false);
  EXPECT_EQ(fModeler->SelfMenuAction(kUnfoldTexturesCommand), 0);
  EXPECT_EQ(fBuilding->GetData().fUVMode, 0);
  const int changes = fObject->GetChangeCount();
  fEnvironment->Shell().AddAnswer(true);
  EXPECT_EQ(fModeler->SelfMenuAction(kUnfoldTexturesCommand), 0);
  EXPECT_EQ(fBuilding->GetData().fUVMode, 1);
  EXPECT_EQ(fObject->GetChangeCount(), changes + 1);
  // The unfolding changes the building but leaves no step to undo.
  EXPECT_FALSE(fEnvironment->Actions().Undo());
  for (const int32 command : {1, 1007, 19000, 99999}) EXPECT_EQ(fModeler->SelfMenuAction(command), 0) << command;
}

}  // namespace

namespace {

// Reuses the set-up and helpers of the dispatch fixture for presses with the move tool. Tests of
// the base fixture are not run again for it.
class SelectToolPressTest : public ModelerDispatchTest {
 protected:
  // The pixel of the top pane over a plan point.
  TMCPoint TopPixel(const TVector2& at) {
    // Projects the point at height 0 through the host pane; the depth is needed by the call but
    // not used.
    TMCPoint pixel;
    float depth = 0;
    HostPaneOf(0)->Project(TVector3(at.x, at.y, 0), pixel, depth);
    return pixel;
  }
  // Presses with the move tool and answers what reached the action manager: P for a
  // posted command, T for a tracked drag tool.
  std::string PressAt(const TVector2& at, bool extend) {
    // Every press made here must be taken by the modeler, including one over empty space and one
    // that hands nothing over.
    Menus().SetCurrentTool(kHostMoveTool, 0);
    TMCPlatformEvent event = Press();
    event.fExtendSelection = extend ? 1 : 0;
    const std::size_t from = LogSize();
    EXPECT_EQ(fModeler->MouseDownFromPane(fModeler->GetPane(0), TopPixel(at), event), 1);
    // Released on the pixel that was pressed, so the drag covers no distance and no tool is still
    // tracking when the next press comes.
    if (fEnvironment->Actions().IsTracking()) fEnvironment->Actions().ReleaseAt(TopPixel(at));
    std::string handed;
    // Letters follow the log's order, so "PT" means that the command was posted before the drag
    // began.
    for (const std::string& line : LogFrom(from)) {
      if (line.find("gActionManager.PostAction 1007") != std::string::npos) handed += "P";
      if (line.find("gActionManager.TrackMouseAction 1007") != std::string::npos) handed += "T";
    }
    return handed;
  }
};

TEST_F(SelectToolPressTest, ThePressSelectsWhatItHitsAndDragsOrDrawsAMarqueeOverNothing) {
  // The press hits something that is not selected yet: a selecting command first, then the drag.
  EXPECT_EQ(PressAt({4, 1.0f}, false), "PT");
  EXPECT_NE(fBuilding->GetStatus()->fAnySelected, 0);
  // Empty space: deselect what is selected, then the marquee; with extend only the marquee.
  EXPECT_EQ(PressAt({9, 9}, true), "T");
  EXPECT_NE(fBuilding->GetStatus()->fAnySelected, 0);
  // The same press twice. The first has a selection to clear and posts a command for it; the
  // second finds nothing selected, so only the marquee is left.
  EXPECT_EQ(PressAt({9, 9}, false), "PT");
  EXPECT_EQ(fBuilding->GetStatus()->fAnySelected, 0);
  EXPECT_EQ(PressAt({9, 9}, false), "T");
  // With dragging switched off, only the selecting command remains of a hit, and an extending
  // press over nothing hands over nothing at all.
  fEnvironment->Actions().SetNoDragState(true);
  EXPECT_EQ(PressAt({4, 1.0f}, false), "P");
  EXPECT_EQ(PressAt({9, 9}, true), "");
}

}  // namespace

namespace {

TEST_F(SelectToolPressTest, AFailureInAPressAMenuCommandOrTheMenuPreparationNeverReachesTheHost) {
  fBuilding->SetSelection(1);
  struct Case {
    const char* fName;
    std::function<void()> fCall;
  };
  const Case cases[] = {
      {"press", [this] { PressAt({4, 1.0f}, false); }},
      {"menu 2037", [this] { fModeler->SelfMenuAction(kCreateRoomCommand); }},
      {"menu 8010", [this] { fModeler->SelfMenuAction(kFlipCommand); }},
      {"prepare menus", [this] {
         fBuilding->GetData().fStatusValid = 0;
         fModeler->SelfPrepareMenus();
       }},
  };
  for (const Case& c : cases) {
    // Moves the failure one allocation further each time, so a call is broken at up to twelve
    // different points. The building is not reset between runs, so later calls also work on what
    // earlier ones left behind.
    for (uint64_t n = 1; n <= 12; ++n) {
      SCOPED_TRACE(std::string(c.fName) + " failing allocation " + std::to_string(n));
      fEnvironment->Memory().FailAllocation(n);
      EXPECT_NO_THROW(c.fCall());
      // Zero disarms the failure, so that it cannot strike the clean-up or the next round.
      fEnvironment->Memory().FailAllocation(0);
      // A failure can leave PressAt before its own release, with a drag still tracking; the next
      // press needs it ended.
      if (fEnvironment->Actions().IsTracking()) fEnvironment->Actions().ReleaseAt(TopPixel({4, 1.0f}));
    }
  }
}

}  // namespace
