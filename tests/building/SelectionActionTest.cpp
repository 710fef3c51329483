// The click selection command and the marquee drag tool in an opened modeler: undo
// steps, names, the frame part and the update bracket.

#include "ModelerFixture.h"
#include "building/actions/MBuildingRecorder.h"
#include "building/actions/MMarqueeMouseAction.h"
#include "building/actions/MSelectionAction.h"
#include "building/modeler/MPicking.h"
#include "host/sdk/HostServices.h"

namespace {

class SelectionActionTest : public ModelerFixture {
 protected:
  void SetUp() override {
    ModelerFixture::SetUp();
    AddSquare();
    Open();
    fPane = fModeler->GetPane(0);
    ASSERT_EQ(fPane->GetCameraType(), 3);
  }
  Plan& GroundPlan() { return fBuilding->GetLevel(0)->GetPlan(); }
  Wall* SquareWall(uint32 index) { return GroundPlan().GetWalls()[index]; }
  // The pixel of plan point (x, y) in the top pane.
  TMCPoint Pixel(float x, float y) {
    TMCPoint point;
    float depth = 0;
    HostPaneOf(0)->Project(TVector3(x, y, 0), point, depth);
    return point;
  }
  // The click command at plan point (x, y) of the top pane, done.
  TMCCountedPtr<IShAction> Click(float x, float y, uint8 extend = 0, uint16 clicks = 1) {
    return ClickIn(0, Pixel(x, y), extend, clicks);
  }
  // The click command at `point` of pane `index`, done.
  TMCCountedPtr<IShAction> ClickIn(uint32 index, const TMCPoint& point, uint8 extend, uint16 clicks) {
    BuildingPanePart* pane = fModeler->GetPane(index);
    Picking picking(fModeler, pane, point, pane->GetPickingFilter());
    TMCPlatformEvent event;
    event.fExtendSelection = extend;
    event.fClickCount = clicks;
    TMCCountedPtr<IShAction> command;
    SelectionAction::Create(&command, fModeler, picking, event, point);
    EXPECT_EQ(command->Do(), MC_S_OK);
    return command;
  }
  std::vector<uint32> Selection() {
    std::vector<uint32> bits;
    for (VPoint* point : GroundPlan().GetPoints()) bits.push_back(point->GetFlags() & kSelectedFlag);
    for (Wall* wall : GroundPlan().GetWalls()) bits.push_back(wall->GetFlags() & kSelectedFlag);
    return bits;
  }
  // A drag of the marquee from `from` to `to` (pixels), with `steps` moves.
  TMCCountedPtr<IShMouseAction> Drag(TMCPoint from, TMCPoint to, int steps = 1) {
    TMCCountedPtr<IShMouseAction> tool;
    MarqueeMouseAction::Create(&tool, fModeler, fPane, from);
    TMCPoint first = from, previous = from, current = from;
    EXPECT_EQ(tool->Track(nullptr, kTrackPress, first, previous, current, 0, nullptr), MC_S_OK);
    for (int i = 1; i <= steps; ++i) {
      current = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
      EXPECT_EQ(tool->Track(nullptr, kTrackMove, first, previous, current, 1, nullptr), MC_S_OK);
      previous = current;
    }
    EXPECT_EQ(tool->Track(nullptr, kTrackRelease, first, previous, current, 0, nullptr), MC_S_OK);
    EXPECT_EQ(tool->Do(), MC_S_OK);
    return tool;
  }
  bool AnySavedSelectionMark() {
    for (VPoint* point : GroundPlan().GetPoints())
      if (point->HasFlag(kSavedSelectionFlag)) return true;
    for (Wall* wall : GroundPlan().GetWalls())
      if (wall->HasFlag(kSavedSelectionFlag)) return true;
    return false;
  }

  BuildingPanePart* fPane = nullptr;
};

TEST_F(SelectionActionTest, AClickOnAnUnselectedWallIsAnUndoStep) {
  const std::vector<uint32> before = Selection();
  TMCCountedPtr<IShAction> command = Click(2, 0);
  EXPECT_TRUE(SquareWall(0)->HasFlag(kSelectedFlag));
  EXPECT_EQ(command->CanUndo(), 1);
  const std::vector<uint32> after = Selection();
  EXPECT_EQ(command->Undo(), MC_S_OK);
  EXPECT_EQ(Selection(), before);
  EXPECT_EQ(command->Redo(), MC_S_OK);
  EXPECT_EQ(Selection(), after);
}

TEST_F(SelectionActionTest, AClickOnASelectedWallIsNoUndoStep) {
  Click(2, 0);
  TMCCountedPtr<IShAction> again = Click(2, 0);
  EXPECT_EQ(again->CanUndo(), 0);
  EXPECT_EQ(again->Undo(), MC_E_NOTIMPL);
  EXPECT_TRUE(SquareWall(0)->HasFlag(kSelectedFlag));
}

TEST_F(SelectionActionTest, TheExtendKeyAddsAndADoubleClickTakesTheWholeNetwork) {
  Click(2, 0);
  Click(4, 1.5f, 1);
  EXPECT_TRUE(SquareWall(0)->HasFlag(kSelectedFlag));
  EXPECT_TRUE(SquareWall(1)->HasFlag(kSelectedFlag));
  // Walls are picked as walls in a 3D view (in a plan view as their handles): the front
  // pane, half way up the front wall's face.
  TMCPoint face;
  float depth = 0;
  HostPaneOf(1)->Project(TVector3(2, -0.2f, 1), face, depth);
  ClickIn(1, face, 0, 1);
  ClickIn(1, face, 0, 2);
  for (Wall* wall : GroundPlan().GetWalls()) EXPECT_TRUE(wall->HasFlag(kSelectedFlag));
}

TEST_F(SelectionActionTest, AClickOnEmptySpaceDeselectsEverything) {
  Click(2, 0);
  TMCCountedPtr<IShAction> command = Click(9, 9);
  EXPECT_EQ(command->CanUndo(), 1);
  for (const uint32 bit : Selection()) EXPECT_EQ(bit, 0u);
  command->Undo();
  EXPECT_TRUE(SquareWall(0)->HasFlag(kSelectedFlag));
}

TEST_F(SelectionActionTest, BothToolsAreNamedByTheSecondEntryOfList157) {
  TMCCountedPtr<IShAction> command = Click(2, 0);
  TMCString255 name;
  EXPECT_EQ(command->GetName(name), MC_S_OK);
  EXPECT_STREQ(name.StrGet(), "Level");
  TMCCountedPtr<IShMouseAction> tool;
  MarqueeMouseAction::Create(&tool, fModeler, fPane, {0, 0});
  TMCString255 toolName;
  EXPECT_EQ(tool->GetName(toolName), MC_S_OK);
  EXPECT_STREQ(toolName.StrGet(), "Level");
}

TEST_F(SelectionActionTest, AMarqueeSelectsThePointsItCoversAndIsUndone) {
  TMCCountedPtr<IShMouseAction> tool = Drag(Pixel(3.5f, -0.5f), Pixel(4.5f, 3.5f), 3);
  EXPECT_EQ(tool->CanUndo(), 1);
  EXPECT_TRUE(GroundPlan().GetPoints()[1]->HasFlag(kSelectedFlag));
  EXPECT_TRUE(GroundPlan().GetPoints()[2]->HasFlag(kSelectedFlag));
  EXPECT_FALSE(GroundPlan().GetPoints()[0]->HasFlag(kSelectedFlag));
  EXPECT_FALSE(AnySavedSelectionMark());
  EXPECT_EQ(fModeler->IsInUpdate(), 0);
  EXPECT_EQ(tool->Undo(), MC_S_OK);
  for (const uint32 bit : Selection()) EXPECT_EQ(bit, 0u);
  EXPECT_EQ(tool->Redo(), MC_S_OK);
  EXPECT_TRUE(GroundPlan().GetPoints()[1]->HasFlag(kSelectedFlag));
}

TEST_F(SelectionActionTest, APressWithoutAMoveChangesNothingAndIsNoUndoStep) {
  Click(2, 0);
  const std::vector<uint32> before = Selection();
  TMCCountedPtr<IShMouseAction> tool = Drag(Pixel(9, 9), Pixel(9, 9), 0);
  EXPECT_EQ(tool->CanUndo(), 0);
  EXPECT_EQ(tool->Undo(), MC_E_NOTIMPL);
  EXPECT_EQ(Selection(), before);
  EXPECT_FALSE(AnySavedSelectionMark());
}

// The frame part is made before the update bracket opens, and is gone after the release.
TEST_F(SelectionActionTest, TheFramePartComesBeforeTheBracketAndGoesAtTheRelease) {
  const std::size_t from = LogSize();
  IMFPart* host = fPane->GetHostPartNoAddRef();
  const uint32 children = host->GetChildCount();
  TMCCountedPtr<IShMouseAction> tool;
  MarqueeMouseAction::Create(&tool, fModeler, fPane, Pixel(0, 0));
  TMCPoint first = Pixel(0, 0), previous = first, current = first;
  ASSERT_EQ(tool->Track(nullptr, kTrackPress, first, previous, current, 0, nullptr), MC_S_OK);
  EXPECT_EQ(host->GetChildCount(), children + 1);
  const std::vector<std::string> lines = LogFrom(from);
  const auto at = [&lines](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
  };
  ASSERT_LT(at("CreatePartByClassName TMFFramePart"), lines.size());
  ASSERT_LT(at("PostMessage 0x42676e55"), lines.size());
  EXPECT_LT(at("CreatePartByClassName TMFFramePart"), at("PostMessage 0x42676e55"));
  ASSERT_EQ(tool->Track(nullptr, kTrackRelease, first, previous, current, 0, nullptr), MC_S_OK);
  EXPECT_EQ(host->GetChildCount(), children);
}

// Without a frame part the press fails before the bracket opens: nothing stays open, no
// mark is left, the failure is logged and answered, never thrown to the host.
TEST_F(SelectionActionTest, APressThatCannotMakeItsFrameLeavesNothingOpen) {
  const auto press = [this] {
    Click(2, 0);
    TMCCountedPtr<IMFPartUtilities> parts = gPartUtilities;
    gPartUtilities = nullptr;
    TMCCountedPtr<IShMouseAction> tool;
    MarqueeMouseAction::Create(&tool, fModeler, fPane, Pixel(9, 9));
    TMCPoint first = Pixel(9, 9), previous = first, current = first;
    EXPECT_EQ(tool->Track(nullptr, kTrackPress, first, previous, current, 0, nullptr), MC_E_FAIL);
    gPartUtilities = parts;
    EXPECT_EQ(fModeler->IsInUpdate(), 0);
    EXPECT_FALSE(AnySavedSelectionMark());
  };
  press();
  ExpectLogged(press, "MarqueeMouseAction::Track");
}

}  // namespace

namespace {

using ModelerSwapTest = SelectionActionTest;

// An undo in the middle of drawing: the snapshot holds neither the chain's floating end
// nor its rubber wall, and after the swap the modeler and the panes point into no
// replaced level.
TEST_F(ModelerSwapTest, ASwapDropsTheOpenChainAndTheHoverFirst) {
  BuildingRecorder recorder;
  ASSERT_EQ(recorder.SaveBuilding(fBuilding), MC_S_OK);
  VPoint* corner = GroundPlan().GetPoints()[0];
  VPoint* floating = fBuilding->MakePoint(TVector2(1, 1), 0);
  floating->SetFlag(kDrawHelperFlag);
  Wall* rubber = fBuilding->MakeWall(corner, floating, kPlainWall, 0);
  ASSERT_NE(rubber, nullptr);
  rubber->SetFlag(kWallBeingDrawnFlag);
  fModeler->SetPointHelper(floating);
  fModeler->SetDrawnWall(rubber);
  fPane->UpdateCursor(Pixel(2, 0));
  ASSERT_NE(fPane->GetHoveredElement(), nullptr);
  ASSERT_EQ(recorder.SwapBuilding(fModeler, fBuilding), MC_S_OK);
  EXPECT_EQ(fModeler->GetPointHelper(), nullptr);
  EXPECT_EQ(fModeler->GetDrawnWall(), nullptr);
  EXPECT_EQ(fPane->GetHoveredElement(), nullptr);
  ASSERT_EQ(recorder.SwapBuilding(fModeler, fBuilding), MC_S_OK);
  // The state the undo replaced had no chain any more: redo brings back four walls.
  EXPECT_EQ(GroundPlan().GetWalls().GetElemCount(), 4u);
  EXPECT_EQ(GroundPlan().GetPoints().GetElemCount(), 4u);
  const int32 active = fBuilding->GetActiveLevel();
  EXPECT_TRUE(active == -1 || (active >= 0 && active < static_cast<int32>(fBuilding->GetLevelCount())));
}

}  // namespace
