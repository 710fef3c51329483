// The scale and rotate drags of the selection in a modeling room opened in the test
// process: the reference clamps, the axis choice of the scale, the rotation step, the
// free modifier, the centre as press or drag point, and undo.

#include <cmath>
#include <limits>

#include "building/ToolDragFixture.h"
#include "building/actions/RotateMouseAction.h"
#include "building/actions/ScaleMouseAction.h"

namespace {

class ScaleRotateToolModelerTest : public ToolDragFixture {
 protected:
  // A selected wall from (-5, 0) to (5, 0): its box is centred on the origin.
  Wall* OpenOnAWall() {
    Wall* wall = fLevel->MakeWall(fLevel->MakePoint(TVector2(-5, 0)), fLevel->MakePoint(TVector2(5, 0)), kPlainWall, 0);
    OpenModeler();
    Data().fSnapping = 0;
    fBuilding->SetSelection(1);
    return wall;
  }
  // A selected 6 by 6 room whose box is centred on (3, 3).
  Room* OpenOnASquare() {
    Room* room = SquareRoom();
    OpenModeler();
    Data().fSnapping = 0;
    fBuilding->SetSelection(1);
    return room;
  }
  std::vector<TVector2> Positions() {
    std::vector<TVector2> result;
    for (VPoint* p : fLevel->GetPlan().GetPoints()) result.push_back(p->GetPosition());
    return result;
  }
  // The angle in degrees at which the wall's end point now stands, seen from the origin.
  static double EndAngle(Wall* wall) {
    const TVector2 p = wall->GetEndPoint()->GetPosition();
    return std::atan2(p.y, p.x) * 180 / 3.14159265358979323846;
  }
  static MakeTool Rotate() { return RotateMouseAction::Create; }
  static MakeTool Scale() { return ScaleMouseAction::Create; }
};

struct RotateCase {
  const char* name;
  TVector2 to;  // the drag point, the press being the wall's end (5, 0)
  bool free;
  double expected;  // degrees
};

class RotateSnapping : public ScaleRotateToolModelerTest, public testing::WithParamInterface<RotateCase> {};

// At 20 pixels a unit, (5, 0.65) lies 7.41 degrees from the press and (5, 0.7) 7.97.
TEST_P(RotateSnapping, TurnsByTheNearestMultipleOfTheStepUnlessFree) {
  const RotateCase& c = GetParam();
  Wall* wall = OpenOnAWall();
  Data().fAngleStep = 15;
  Drag(Rotate(), kTop, TVector2(5, 0), {c.to}, c.free ? Free() : TMCModifiers());
  EXPECT_NEAR(EndAngle(wall), c.expected, 1e-3);
  EXPECT_NEAR(wall->GetEndPoint()->GetPosition().GetLength(), 5, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RotateSnapping,
    testing::Values(RotateCase{"below_half_a_step_stays", {5, 0.65f}, false, 0},
                    RotateCase{"above_half_a_step_turns_a_step", {5, 0.7f}, false, 15},
                    RotateCase{"the_other_way_turns_back_a_step", {5, -0.7f}, false, -15},
                    RotateCase{"free_follows_the_mouse", {5, 0.7f}, true, std::atan2(0.7, 5) * 180 / M_PI}),
    [](const testing::TestParamInfo<RotateCase>& info) { return std::string(info.param.name); });

class RotateWithoutAStep : public ScaleRotateToolModelerTest, public testing::WithParamInterface<float> {};

TEST_P(RotateWithoutAStep, TurnsWithoutSnapping) {
  Wall* wall = OpenOnAWall();
  Data().fAngleStep = GetParam();
  Drag(Rotate(), kTop, TVector2(5, 0), {TVector2(5, 0.7f)});
  EXPECT_NEAR(EndAngle(wall), std::atan2(0.7, 5) * 180 / M_PI, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(StepsThatAreNoPositiveNumber, RotateWithoutAStep,
                         testing::Values(0.0f, -15.0f, std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity()));

TEST_F(ScaleRotateToolModelerTest, AFreeRotationFromTheCentreLeavesTheSelectionWhereItWas) {
  OpenOnASquare();
  const std::vector<TVector2> before = Positions();
  Drag(Rotate(), kTop, TVector2(3, 3), {TVector2(5, 4), TVector2(4, 5)}, Free());
  EXPECT_EQ(Positions(), before);
}

TEST_F(ScaleRotateToolModelerTest, ARotationUndoesAndRedoesExactly) {
  Wall* wall = OpenOnAWall();
  Drag(Rotate(), kTop, TVector2(5, 0), {TVector2(4, 2), TVector2(4, 3)});
  ASSERT_EQ(Kept(), 1u);
  const TVector2 turned = wall->GetEndPoint()->GetPosition();
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(wall->GetEndPoint()->GetPosition(), TVector2(5, 0));
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(wall->GetEndPoint()->GetPosition(), turned);
}

TEST_F(ScaleRotateToolModelerTest, APressOnTheCentreScalesByTheClampedReference) {
  OpenOnASquare();
  // The reference from the centre to the press is (0, 0), clamped to (0.5, 0.5): a drag
  // to one unit right of the centre scales x by 2 and, being horizontal, y by 1.
  Drag(Scale(), kTop, TVector2(3, 3), {TVector2(4, 3)});
  for (const TVector2& p : Positions()) {
    EXPECT_TRUE(p.x == -3 || p.x == 9) << p.x;
    EXPECT_TRUE(p.y == 0 || p.y == 6) << p.y;
  }
}

TEST_F(ScaleRotateToolModelerTest, AFreeScaleScalesEachAxisByItsOwnRatio) {
  OpenOnASquare();
  // From (6, 6) to (4.5, 7.5): the vector to the centre goes from (-3, -3) to (-1.5, -4.5).
  Drag(Scale(), kTop, TVector2(6, 6), {TVector2(4.5f, 7.5f)}, Free());
  for (const TVector2& p : Positions()) {
    EXPECT_NEAR(std::fabs(p.x - 3), 1.5f, 1e-5);
    EXPECT_NEAR(std::fabs(p.y - 3), 4.5f, 1e-5);
  }
}

TEST_F(ScaleRotateToolModelerTest, AScaleThroughTheCentreNeverMirrorsNorCollapses) {
  OpenOnASquare();
  Drag(Scale(), kTop, TVector2(6, 6), {TVector2(3, 3)}, Free());
  for (const TVector2& p : Positions()) {
    EXPECT_NEAR(std::fabs(p.x - 3), 0.3f, 1e-5);
    EXPECT_NEAR(std::fabs(p.y - 3), 0.3f, 1e-5);
  }
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(Positions()[0], TVector2(0, 0));
}

TEST_F(ScaleRotateToolModelerTest, APressAndReleaseWithoutAMoveKeepsNothing) {
  OpenOnASquare();
  Drag(Scale(), kTop, TVector2(6, 6), {});
  Drag(Rotate(), kTop, TVector2(6, 6), {});
  EXPECT_EQ(Kept(), 0u);
}

TEST_F(ScaleRotateToolModelerTest, TheSelectToolsMakeTheScaleAndRotateDrags) {
  OpenOnASquare();
  for (const int32 tool : {18004, 18005}) {
    ChooseTool(tool);
    TMCPlatformEvent event;
    event.fKind = kEventMouseDown;
    event.fWhere = TopPixel(TVector2(6, 6));
    event.fExtendSelection = 1;
    fPanes[kTop]->SelfMouseDown(event.fWhere, event);
    ASSERT_TRUE(fEnvironment->Actions().IsTracking()) << tool;
    fEnvironment->Actions().MoveTo(TopPixel(TVector2(6, 9)));
    fEnvironment->Actions().ReleaseAt(TopPixel(TVector2(6, 9)));
    TMCString255 name;
    ASSERT_FALSE(fEnvironment->Actions().GetUndoList().empty());
    EXPECT_NE(dynamic_cast<ModelerMouseAction*>(fEnvironment->Actions().GetUndoList().back().fAction.get()), nullptr);
  }
  EXPECT_NE(Positions()[0], TVector2(0, 0));
}

}  // namespace
