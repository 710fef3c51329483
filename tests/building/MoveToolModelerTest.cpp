// The move tool's drag in a modeling room opened in the test process: tracked by the
// host's action manager in the top pane, snapped on the building's grid, kept for undo
// only when the mouse moved.

#include "building/ModelerPaneFixture.h"
#include "building/actions/MoveMouseAction.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MPicking.h"
#include "host/interfaces/IShAction.h"

namespace {

class MoveToolModelerTest : public ModelerPaneFixture {
 protected:
  // A selected wall from (1, 1) to (4, 1) in an open room whose grid is 1 and snap 0.5.
  Wall* OpenOnAWall() {
    VPoint* start = fLevel->MakePoint(TVector2(1, 1));
    Wall* wall = fLevel->MakeWall(start, fLevel->MakePoint(TVector2(4, 1)), kPlainWall, 0);
    OpenModeler();
    Data().fGridSpacing = 1;
    Data().fSnapDistance = 0.5f;
    Data().fSnapping = 1;
    fBuilding->SetSelection(1);
    return wall;
  }
  // Presses the move tool at plan point `from` of the top pane and drags through `to`.
  void Drag(const TVector2& from, const std::vector<TVector2>& to) {
    const TMCPoint press = TopPixel(from);
    const Picking picking(fModeler.get(), fPanes[kTop], press, fPanes[kTop]->GetPickingFilter());
    TMCCountedPtr<IShMouseAction> tool;
    MoveMouseAction::Create(&tool, fModeler.get(), fPanes[kTop], picking, press);
    MouseDown::HandOver(fModeler.get(), fPanes[kTop], nullptr, 1007, tool, press);
    for (const TVector2& p : to) fEnvironment->Actions().MoveTo(TopPixel(p));
    fEnvironment->Actions().ReleaseAt(to.empty() ? press : TopPixel(to.back()));
  }
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
};

TEST_F(MoveToolModelerTest, ADragSnapsTheNearerWallEndAndUndoAndRedoSwapIt) {
  Wall* wall = OpenOnAWall();
  Drag({1.2f, 1}, {{1.6f, 1}, {1.8f, 1}});
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(2, 1)));
  EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition(), TVector2(5, 1)));
  ASSERT_EQ(Kept(), 1u);
  EXPECT_EQ(fEnvironment->Actions().GetUndoList()[0].fCommandId, 1007);
  TMCString255 name;
  EXPECT_EQ(fEnvironment->Actions().GetUndoList()[0].fAction->GetName(name), MC_S_OK);

  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(1, 1), 0));
  EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition(), TVector2(4, 1), 0));
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(2, 1)));
}

TEST_F(MoveToolModelerTest, AShortDragStaysOnItsGridLines) {
  Wall* wall = OpenOnAWall();
  Drag({2, 1}, {{2.35f, 1.05f}});
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(1, 1), 0))
      << wall->GetStartPoint()->GetPosition().x << "," << wall->GetStartPoint()->GetPosition().y;
  EXPECT_TRUE(Near(wall->GetEndPoint()->GetPosition(), TVector2(4, 1), 0));
}

TEST_F(MoveToolModelerTest, APressAndReleaseWithoutAMoveLeavesNothingToUndo) {
  Wall* wall = OpenOnAWall();
  Drag({1.2f, 1}, {});
  EXPECT_EQ(Kept(), 0u);
  EXPECT_TRUE(Near(wall->GetStartPoint()->GetPosition(), TVector2(1, 1), 0));
}

TEST_F(MoveToolModelerTest, TheReleaseLeavesNoDragMarks) {
  Wall* wall = OpenOnAWall();
  Drag({1.2f, 1}, {{1.8f, 1}});
  for (VPoint* p : fLevel->GetPlan().GetPoints()) EXPECT_FALSE(p->HasFlag(kDrawHelperFlag | kPointSnappedFlag));
  EXPECT_FALSE(wall->HasFlag(kWallBeingDrawnFlag | kWallSnappedFlag));
}

}  // namespace
