// The wall-handle drag and the profile drags in a modeling room opened in the test
// process: the straight rule, the horizontal plane in every view, a wall without length,
// the profile plane of the picked edge, and the centre of a zero turn.

#include <cmath>

#include "building/ToolDragFixture.h"
#include "building/actions/MoveProfileMouseAction.h"
#include "building/actions/MoveWallHandleMouseAction.h"
#include "building/actions/RotateProfileMouseAction.h"
#include "building/actions/ScaleProfileMouseAction.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/elements/PRoomSubObject.h"

namespace {

class HandleProfileToolModelerTest : public ToolDragFixture {
 protected:
  // A selected wall from (-5, 0) to (5, 0), length 10, its handle at the origin.
  Wall* OpenOnAWall() {
    Wall* wall = fLevel->MakeWall(fLevel->MakePoint(TVector2(-5, 0)), fLevel->MakePoint(TVector2(5, 0)), kPlainWall, 0);
    OpenModeler();
    Data().fSnapping = 0;
    fBuilding->SetSelection(1);
    return wall;
  }
  static MakeTool Handle() { return MoveWallHandleMouseAction::Create; }
};

struct HandleCase {
  const char* name;
  float distance;  // from the chord, as a share of the wall's length 10
  float expected;  // the arc offset
};

class WallHandleStraightRule : public HandleProfileToolModelerTest, public testing::WithParamInterface<HandleCase> {};

TEST_P(WallHandleStraightRule, BendsTheWallUnlessTheHandleStaysNearTheChord) {
  const HandleCase& c = GetParam();
  Wall* wall = OpenOnAWall();
  ASSERT_EQ(Drag(Handle(), kTop, TVector2(0, 0), {TVector2(0, 1), TVector2(0, c.distance * 10)}), kPickedWallHandle);
  EXPECT_NEAR(wall->GetArcOffset(), c.expected, 1e-5);
  ASSERT_EQ(Kept(), 1u);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(wall->GetArcOffset(), 0);
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_NEAR(wall->GetArcOffset(), c.expected, 1e-5);
}

// The normal of the wall from (-5, 0) to (5, 0) points to -y: a handle above bulges it
// by a negative offset.
INSTANTIATE_TEST_SUITE_P(Table, WallHandleStraightRule,
                         testing::Values(HandleCase{"four_percent_snaps_straight", 0.04f, 0},
                                         HandleCase{"six_percent_bends", 0.06f, -0.6f},
                                         HandleCase{"below_the_chord_bends_the_other_way", -0.2f, 2}),
                         [](const testing::TestParamInfo<HandleCase>& info) { return std::string(info.param.name); });

TEST_F(HandleProfileToolModelerTest, AWallHandleDragsOnTheHorizontalPlaneAlsoInASideView) {
  Wall* wall = OpenOnAWall();
  const Picking picking(fModeler.get(), fPanes[kTop], TopPixel(TVector2(0, 0)), fPanes[kTop]->GetPickingFilter());
  ASSERT_EQ(picking.GetType(), kPickedWallHandle);
  // The front view's rays run along y, parallel to the horizontal plane: they meet it
  // nowhere, so the wall keeps its shape where a drag on the view's own plane would bend it.
  TMCCountedPtr<IShMouseAction> tool;
  MoveWallHandleMouseAction::Create(&tool, fModeler.get(), fPanes[kFront], picking, TopPixel(TVector2(0, 0)));
  MouseDown::HandOver(fModeler.get(), fPanes[kFront], nullptr, 1007, tool, TopPixel(TVector2(0, 0)));
  fEnvironment->Actions().MoveTo(TopPixel(TVector2(0, 3)));
  fEnvironment->Actions().ReleaseAt(TopPixel(TVector2(0, 3)));
  EXPECT_EQ(wall->GetArcOffset(), 0);
}

TEST_F(HandleProfileToolModelerTest, AWallWithoutLengthIsLeftAlone) {
  Wall* wall = OpenOnAWall();
  Wall* other = fLevel->MakeWall(fLevel->GetPlan().GetPoints()[1], fLevel->MakePoint(TVector2(5, 5)), kPlainWall, 0);
  other->SetSelection(1);
  const Picking picking(fModeler.get(), fPanes[kTop], TopPixel(TVector2(0, 0)), fPanes[kTop]->GetPickingFilter());
  ASSERT_EQ(picking.GetType(), kPickedWallHandle);
  ASSERT_EQ(picking.GetElement(), wall);
  wall->GetEndPoint()->SetPosition(TVector2(-5 + 1.0f / 32768, 0));
  TMCCountedPtr<IShMouseAction> tool;
  MoveWallHandleMouseAction::Create(&tool, fModeler.get(), fPanes[kTop], picking, TopPixel(TVector2(0, 0)));
  MouseDown::HandOver(fModeler.get(), fPanes[kTop], nullptr, 1007, tool, TopPixel(TVector2(0, 0)));
  fEnvironment->Actions().MoveTo(TopPixel(TVector2(0, 3)));
  fEnvironment->Actions().ReleaseAt(TopPixel(TVector2(0, 3)));
  EXPECT_EQ(wall->GetArcOffset(), 0);
  EXPECT_EQ(other->GetArcOffset(), 0);
}

TEST_F(HandleProfileToolModelerTest, TheMoveToolOnAWallHandleBendsTheSelectedWalls) {
  Wall* wall = OpenOnAWall();
  ChooseTool(18003);
  TMCPlatformEvent event;
  event.fKind = kEventMouseDown;
  event.fWhere = TopPixel(TVector2(0, 0));
  fPanes[kTop]->SelfMouseDown(event.fWhere, event);
  ASSERT_TRUE(fEnvironment->Actions().IsTracking());
  fEnvironment->Actions().MoveTo(TopPixel(TVector2(0, -2)));
  fEnvironment->Actions().ReleaseAt(TopPixel(TVector2(0, -2)));
  EXPECT_NEAR(wall->GetArcOffset(), 2, 1e-5);
}

// ---- profile points ----

class ProfileToolModelerTest : public HandleProfileToolModelerTest {
 protected:
  // A hip roof over (0, 0)-(10, 6) with one selected point of its outer eave profile, and
  // the position at which the overlay shows it on the edge along x at y = 0, whose
  // profile plane the right view (plan axes (y, z)) looks at square on.
  void OpenOnAProfile() {
    fRoof = RectangleRoof(kHipRoof);
    for (int32 list = 0; list < kProfileListCount; ++list)
      fRoof->GetProfile().GetList(static_cast<EProfileList>(list)).ArrayFree();
    fPoint = AddProfilePoint(fRoof, kEaveOutsideProfile, 0.5f, 0.5f);
    OpenModeler();
    Data().fSnapping = 0;
    fPoint->SetSelection(1);
    TMCClassArray<PlacedProfilePoint> placed;
    PlaceProfilePoints(*fRoof, placed);
    for (const PlacedProfilePoint& p : placed)
      if (p.fPosition.y < 1) fShown = p.fPosition;
    ASSERT_LT(fShown.y, 1);
  }
  // The right pane's view-plane point of a scene point: (y, z).
  static TVector2 InRight(const TVector3& p) { return TVector2(p.y, p.z); }

  Roof* fRoof = nullptr;
  ProfilePoint* fPoint = nullptr;
  TVector3 fShown;
};

TEST_F(ProfileToolModelerTest, AMoveKeepsOnlyTheLargerComponentUnlessFree) {
  OpenOnAProfile();
  const TVector2 start = fPoint->GetPosition();
  const TVector2 at = InRight(fShown);
  ASSERT_EQ(Drag(MoveProfileMouseAction::Create, kRight, at, {at + TVector2(0, 1), at + TVector2(0.5f, 1.5f)}),
            kPickedProfilePoint);
  EXPECT_NEAR(fPoint->GetPosition().x, start.x, 1e-5);
  EXPECT_NEAR(fPoint->GetPosition().y, start.y + 1.5f, 1e-4);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(fPoint->GetPosition(), start);
  Drag(MoveProfileMouseAction::Create, kRight, at, {at + TVector2(0.5f, 1.5f)}, Free());
  EXPECT_NEAR(std::fabs(fPoint->GetPosition().x - start.x), 0.5f, 1e-4);
  EXPECT_NEAR(fPoint->GetPosition().y, start.y + 1.5f, 1e-4);
}

TEST_F(ProfileToolModelerTest, EveryMoveStartsAgainFromTheRecordedRoomObjectCentres) {
  OpenOnAProfile();
  Room* room = RoomInside({{1, 1}, {5, 1}, {5, 5}, {1, 5}});
  RoomSubObject* stair = RoomObject(room, TVector2(3, 3));
  stair->SetSelection(1);
  const TVector2 centre = stair->GetCenter2D();
  const TVector2 at = InRight(fShown);
  Drag(MoveProfileMouseAction::Create, kRight, at, {at + TVector2(0, 1), at + TVector2(0, 2), at + TVector2(0, 1.5f)});
  // The selection moves by the last drag only: the stair's centre, carried along in plan,
  // ends 1.5 from its start, not the sum of the three moves.
  EXPECT_NEAR((stair->GetCenter2D() - centre).GetLength(), 1.5f, 1e-4);
}

TEST_F(ProfileToolModelerTest, AScaleScalesAboutTheProfileOrigin) {
  OpenOnAProfile();
  const TVector2 at = InRight(fShown);
  // The press stands 0.5 across and 0.5 up from the origin: the reference clamps to
  // (0.5, 0.5); a drag to twice the height there scales up by 2, y only.
  Drag(ScaleProfileMouseAction::Create, kRight, at, {at + TVector2(0, 0.5f)});
  EXPECT_NEAR(fPoint->GetPosition().x, 0.5f, 1e-5);
  EXPECT_NEAR(fPoint->GetPosition().y, 1, 1e-4);
}

TEST_F(ProfileToolModelerTest, ARotationTurnsExactlyAndNotFromTheOrigin) {
  OpenOnAProfile();
  const TVector2 start = fPoint->GetPosition();
  const TVector2 at = InRight(fShown);
  Drag(RotateProfileMouseAction::Create, kRight, at, {at + TVector2(0, 0.2f)});
  EXPECT_NEAR(fPoint->GetPosition().GetLength(), start.GetLength(), 1e-4);
  EXPECT_GT(std::fabs(fPoint->GetPosition().x - start.x), 1e-3);
}

TEST_F(ProfileToolModelerTest, ATurnFromTheProfileOriginLeavesThePointsWhereTheyWere) {
  OpenOnAProfile();
  // A second selected point at the profile origin, shown at the edge's origin itself: a
  // press there names no turn, whatever the drag.
  ProfilePoint* atOrigin = AddProfilePoint(fRoof, kEaveOutsideProfile, 0, 0);
  atOrigin->SetSelection(1);
  TVector3 O, I, J;
  GetOIJ(fPoint, fShown, O, I, J);
  ASSERT_EQ(Drag(RotateProfileMouseAction::Create, kRight, InRight(O), {InRight(O) + TVector2(1, 1)}),
            kPickedProfilePoint);
  EXPECT_EQ(fPoint->GetPosition(), TVector2(0.5f, 0.5f));
  EXPECT_EQ(atOrigin->GetPosition(), TVector2(0, 0));
}

}  // namespace
