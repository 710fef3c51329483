// The drag tools of inserted objects and of their hole points in a modeling room opened
// in the test process, tracked by the host's action manager in the top, front and right
// panes; the typed object move and scale; the geometry the tools share.

#include <cmath>
#include <functional>
#include <limits>

#include "building/ModelerPaneFixture.h"
#include "building/actions/MoveHolePointMouseAction.h"
#include "building/actions/MoveObjectAction.h"
#include "building/actions/MoveObjectMouseAction.h"
#include "building/actions/ObjectDragGeometry.h"
#include "building/actions/RotateHolePointMouseAction.h"
#include "building/actions/RotateObjectMouseAction.h"
#include "building/actions/ScaleHolePointMouseAction.h"
#include "building/actions/ScaleObjectAction.h"
#include "building/actions/ScaleObjectMouseAction.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MenuCommandFactory.h"
#include "host/interfaces/IShAction.h"

namespace {

using ToolMaker = void (*)(IShMouseAction**, BuildingModeler*, BuildingPanePart*, const Picking&, const TMCPoint&);

// Supplies the steps the drag tests share: a test builds walls or rooms, opens the modeler,
// describes the pick by hand and calls Drag. Positions are given in the model and projected to
// pixels, so a drag is stated in the building's own units.
class ObjectToolsModelerTest : public ModelerPaneFixture {
 protected:
  TMCPoint PixelOf(EPane pane, const TVector3& p) {
    TMCPoint pixel;
    float depth = 0;
    EXPECT_EQ(fHostPanes[pane]->Project(p, pixel, depth), MC_S_OK);
    return pixel;
  }
  // Presses the tool on `picking` at pixel `press` of `pane`, moves it through `through`
  // and releases it at the last of them.
  void Drag(ToolMaker make, EPane pane, const Picking& picking, const TMCPoint& press,
            const std::vector<TMCPoint>& through) {
    // The tool goes to HandOver without a null check, so a tool that declines to start takes the
    // same path as one that does.
    TMCCountedPtr<IShMouseAction> tool;
    make(&tool, fModeler.get(), fPanes[pane], picking, press);
    MouseDown::HandOver(fModeler.get(), fPanes[pane], nullptr, 1007, tool, press);
    for (const TMCPoint& p : through) fEnvironment->Actions().MoveTo(p);
    fEnvironment->Actions().ReleaseAt(through.empty() ? press : through.back());
  }
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
  // A selected window on `wall` centred `along` it at height 1.5.
  WallSubObject* SelectedWindow(Wall* wall, float along) {
    WallSubObject* window = WallObject(wall, along);
    window->SetSelection(1);
    return window;
  }
  static TVector3 CentreOf(SubObject* object) {
    TVector3 c;
    object->GetCenter(c);
    return c;
  }
  // Positions are copied out, not the points: a drag step or an undo may replace the OutlinePoint
  // objects, and the saved vector stays valid for comparison.
  static std::vector<TVector2> Outline(SubObject* object) {
    std::vector<TVector2> points;
    for (OutlinePoint* p : object->GetOutline()) points.push_back(p->GetPosition());
    return points;
  }
  static TVector2 Size(SubObject* object) {
    const TBBox2D& box = object->GetOutlineBox();
    return box.fMax - box.fMin;
  }
  static bool SameOutline(const std::vector<TVector2>& a, const std::vector<TVector2>& b, float tolerance = 1e-4f) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Near(a[i], b[i], tolerance)) return false;
    return true;
  }
};

TEST_F(ObjectToolsModelerTest, AWindowDraggedWithNoWallUnderTheCursorHopsToTheNearestWallAndBackByUndo) {
  SquareRoom();
  Wall* first = fLevel->GetPlan().GetWalls()[0];
  Wall* side = fLevel->GetPlan().GetWalls()[1];
  WallSubObject* window = SelectedWindow(first, 3);
  OpenModeler();
  const Picking picking(kPickedWallObject, window, TVector3(3, 0, 1.5f));
  // The top pane's rays run down along the walls: none is hit, the nearest takes it.
  Drag(&MoveObjectMouseAction::Create, kTop, picking, TopPixel({3, 0}), {TopPixel({5, 2}), TopPixel({6.3f, 3})});
  ASSERT_EQ(Kept(), 1u);
  // Both walls give the centre (3, 1.5), since a window is measured along its own wall and
  // upwards: the drop at (6.3, 3) lies 3 along the side wall. GetWall is therefore what shows the
  // hop, and the undo must restore it too.
  EXPECT_EQ(window->GetWall(), side);
  EXPECT_TRUE(Near(window->GetCenter2D(), TVector2(3, 1.5f), 1e-3f));
  TMCString255 name;
  EXPECT_EQ(fEnvironment->Actions().GetUndoList()[0].fAction->GetName(name), MC_S_OK);

  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(window->GetWall(), first);
  EXPECT_TRUE(Near(window->GetCenter2D(), TVector2(3, 1.5f), 1e-5f));
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_EQ(window->GetWall(), side);
}

TEST_F(ObjectToolsModelerTest, AWindowDraggedOverAnotherWallMovesOntoTheWallTheRayMeets) {
  SquareRoom();
  Wall* side = fLevel->GetPlan().GetWalls()[1];
  WallSubObject* window = SelectedWindow(side, 3);
  OpenModeler();
  const TVector3 press = CentreOf(window);
  // The front pane looks along y: the ray through (2, 1.5) meets a wall along x.
  Drag(&MoveObjectMouseAction::Create, kFront, Picking(kPickedWallObject, window, press), PixelOf(kFront, press),
       {PixelOf(kFront, TVector3(2, 3, 1.5f))});
  ASSERT_EQ(Kept(), 1u);
  Wall* now = window->GetWall();
  ASSERT_NE(now, side);
  // More than one wall of the room runs along x, so the check is on direction: both ends have the
  // same y.
  EXPECT_NEAR(std::fabs(now->GetEndPoint()->GetPosition().y - now->GetStartPoint()->GetPosition().y), 0, 1e-6f);
  EXPECT_NEAR(CentreOf(window).x, 2, 0.05f);
  EXPECT_NEAR(CentreOf(window).z, 1.5f, 1e-3f);
}

TEST_F(ObjectToolsModelerTest, AStairwayDraggedIntoAnotherRoomChangesRoom) {
  Room* left = RoomInside({{0, 0}, {6, 0}, {6, 6}, {0, 6}});
  Room* right = RoomInside({{6, 0}, {12, 0}, {12, 6}, {6, 6}});
  RoomSubObject* stairway = RoomObject(left, {3, 3});
  stairway->SetSelection(1);
  OpenModeler();
  const Picking picking(kPickedRoomObject, stairway, TVector3(3, 3, 0));
  // The rooms share the line x = 6, which this drag crosses. A room object's GetCenter2D is in
  // plan coordinates, unlike that of a window, which is measured in its wall.
  Drag(&MoveObjectMouseAction::Create, kTop, picking, TopPixel({3, 3}), {TopPixel({9, 3})});
  ASSERT_EQ(Kept(), 1u);
  EXPECT_EQ(stairway->GetRoom(), right);
  EXPECT_TRUE(Near(stairway->GetCenter2D(), TVector2(9, 3), 1e-3f));
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(stairway->GetRoom(), left);
  EXPECT_TRUE(Near(stairway->GetCenter2D(), TVector2(3, 3), 1e-5f));
}

TEST_F(ObjectToolsModelerTest, ARotateDragWithinTwoPixelsOfThePressChangesNothing) {
  Wall* wall = fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({6, 0}), kPlainWall, 0);
  WallSubObject* window = SelectedWindow(wall, 3);
  OpenModeler();
  const std::vector<TVector2> start = Outline(window);
  const TMCPoint press = PixelOf(kFront, TVector3(4, 0, 1.5f));
  const Picking picking(kPickedWallObject, window, TVector3(4, 0, 1.5f));
  // The cursor visits offsets of 1, about 1.4 and exactly 2 pixels from the press: the limit
  // itself still counts as no drag. The outline is compared with tolerance 0, as even a small turn
  // would change it.
  Drag(&RotateObjectMouseAction::Create, kFront, picking, press,
       {TMCPoint{press.x + 1, press.y}, TMCPoint{press.x + 1, press.y - 1}, TMCPoint{press.x, press.y - 2}});
  EXPECT_EQ(Kept(), 0u);
  EXPECT_TRUE(SameOutline(Outline(window), start, 0));
  // Three pixels away it turns.
  Drag(&RotateObjectMouseAction::Create, kFront, picking, press, {TMCPoint{press.x, press.y - 3}});
  EXPECT_EQ(Kept(), 1u);
}

// A window turned by a drag that sweeps a quarter turn about its centre in a pane that
// faces its wall: its 1.6 by 1.2 outline stands 1.2 by 1.6 about the same centre, whatever
// the wall's place and direction.
TEST_F(ObjectToolsModelerTest, AQuarterTurnDragAboutAWindowsCentreTurnsItInItsWallsPlane) {
  struct Case {
    TVector2 start;
    TVector2 end;
    EPane pane;
  };
  // The walls away from the origin and the reversed one catch a turn taken about the world's
  // origin or axes instead of the window's own base.
  const Case cases[] = {
      {{0, 0}, {0, 6}, kRight},     // along y at the origin
      {{5, -2}, {5, 4}, kRight},    // along y elsewhere
      {{10, 0}, {16, 0}, kFront},   // along x
      {{16, 3}, {10, 3}, kFront},   // along -x
  };
  std::vector<WallSubObject*> windows;
  for (const Case& c : cases)
    windows.push_back(WallObject(fLevel->MakeWall(FindOrMake(c.start), FindOrMake(c.end), kPlainWall, 0), 3));
  OpenModeler();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const EPane pane = cases[i].pane;
    WallSubObject* window = windows[i];
    // The window of the previous round is still selected; clearing first leaves the drag one
    // object to turn.
    fBuilding->SetSelection(0);
    window->SetSelection(1);
    TVector3 o;
    TVector3 u;
    TVector3 v;
    TVector3 n;
    // u and v span the wall's plane, so going from centre + u to centre + v is a quarter turn
    // about the centre on whichever wall the window stands.
    window->GetBase(o, u, v, n);
    const TVector3 centre = CentreOf(window);
    const TVector2 before = Size(window);
    const TVector2 centre2D = window->GetCenter2D();
    const Picking picking(kPickedWallObject, window, centre + u);
    Drag(&RotateObjectMouseAction::Create, pane, picking, PixelOf(pane, centre + u),
         {PixelOf(pane, centre + u * 0.7f + v * 0.7f), PixelOf(pane, centre + v)});
    EXPECT_EQ(Kept(), i + 1);
    EXPECT_NEAR(Size(window).x, before.y, 1e-3f) << i;
    EXPECT_NEAR(Size(window).y, before.x, 1e-3f) << i;
    EXPECT_TRUE(Near(window->GetCenter2D(), centre2D, 1e-3f)) << i;
  }
}

// A press on the centre gives a zero vector to measure the turn from, so there is no angle and the
// object must stay. A wall object and a room object are both tried, because each turns in a
// different plane.
TEST_F(ObjectToolsModelerTest, ARotateDragFromTheCentreLeavesTheObjectAtItsStart) {
  Room* room = RoomInside({{0, 0}, {6, 0}, {6, 6}, {0, 6}});
  Wall* wall = fLevel->MakeWall(FindOrMake({10, 0}), FindOrMake({16, 0}), kPlainWall, 0);
  WallSubObject* window = WallObject(wall, 3);
  RoomSubObject* stairway = RoomObject(room, {3, 3});
  OpenModeler();
  struct Case {
    SubObject* object;
    int32 type;
    EPane pane;
    TVector3 away;
  };
  const Case cases[] = {
      {window, kPickedWallObject, kFront, TVector3(1, 0, 0.5f)},
      {stairway, kPickedRoomObject, kTop, TVector3(1, 0.5f, 0)},
  };
  // Free: no snapping steps in to round the turn.
  TMCModifiers free;
  free.fFreeMove = true;
  fEnvironment->Actions().SetModifiers(free);
  for (const Case& c : cases) {
    fBuilding->SetSelection(0);
    c.object->SetSelection(1);
    const std::vector<TVector2> start = Outline(c.object);
    const TVector3 centre = CentreOf(c.object);
    const Picking picking(c.type, c.object, centre);
    Drag(&RotateObjectMouseAction::Create, c.pane, picking, PixelOf(c.pane, centre), {PixelOf(c.pane, centre + c.away)});
    EXPECT_TRUE(SameOutline(Outline(c.object), start)) << c.type;
  }
}

TEST_F(ObjectToolsModelerTest, ARotationStepThatIsNotAPositiveNumberTurnsWithoutSnapping) {
  Wall* wall = fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({6, 0}), kPlainWall, 0);
  WallSubObject* window = SelectedWindow(wall, 3);
  OpenModeler();
  const TVector3 centre = CentreOf(window);
  const Picking picking(kPickedWallObject, window, centre + TVector3(1, 0, 0));
  // 0.65 radians is about 37.2 degrees; the angle must miss the multiples of the default step, or
  // the snapped and free turns would agree.
  const TVector3 to = centre + TVector3(std::cos(0.65f), 0, std::sin(0.65f));
  // Each call ends with an undo after copying the outline, so every turn starts from the same
  // window and the results can be compared directly.
  const auto turn = [&] {
    Drag(&RotateObjectMouseAction::Create, kFront, picking, PixelOf(kFront, centre + TVector3(1, 0, 0)),
         {PixelOf(kFront, to)});
    const std::vector<TVector2> result = Outline(window);
    EXPECT_TRUE(fEnvironment->Actions().Undo());
    return result;
  };
  TMCModifiers free;
  free.fFreeMove = true;
  fEnvironment->Actions().SetModifiers(free);
  const std::vector<TVector2> unsnapped = turn();
  fEnvironment->Actions().SetModifiers(TMCModifiers());
  const std::vector<TVector2> snapped = turn();
  // Without this check the loop would prove nothing, as it could pass with snapping switched off
  // altogether.
  EXPECT_FALSE(SameOutline(snapped, unsnapped));
  for (float step : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f, -15.0f}) {
    // A NaN, infinite, zero or negative step switches the rounding off, so the plain drag ends
    // where the free one did.
    Data().fAngleStep = step;
    EXPECT_TRUE(SameOutline(turn(), unsnapped)) << step;
  }
}

TEST_F(ObjectToolsModelerTest, TheObjectScaleToolIgnoresEveryModifierAndNeverScalesBelowATenth) {
  Wall* wall = fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({6, 0}), kPlainWall, 0);
  WallSubObject* window = SelectedWindow(wall, 3);
  OpenModeler();
  const TVector3 centre = CentreOf(window);
  const TVector2 before = Size(window);
  // The minimum corner is 0.8 left of and 0.6 below the centre.
  const TVector3 press = centre - TVector3(0.8f, 0, 0.6f);
  const Picking picking(kPickedWallObject, window, press);
  // Every drag starts at the same corner and is undone once the size is read, so the factors apply
  // to the 1.6 by 1.2 window and do not multiply up.
  const auto scale = [&](const TVector3& to) {
    Drag(&ScaleObjectMouseAction::Create, kFront, picking, PixelOf(kFront, press), {PixelOf(kFront, to)});
    const TVector2 size = Size(window);
    EXPECT_TRUE(fEnvironment->Actions().Undo());
    return size;
  };
  // The corner's offset from the centre goes from (-0.8, -0.6) to (-1.6, -0.9): the factors are
  // 1.6 / 0.8 = 2 and 0.9 / 0.6 = 1.5, each axis on its own.
  const TVector2 plain = scale(centre - TVector3(1.6f, 0, 0.9f));
  EXPECT_NEAR(plain.x, 2 * before.x, 0.05f);
  EXPECT_NEAR(plain.y, 1.5f * before.y, 0.05f);
  TMCModifiers all;
  all.fFreeMove = true;
  all.fDirectionSnap = true;
  all.fAlternate = true;
  fEnvironment->Actions().SetModifiers(all);
  EXPECT_TRUE(Near(scale(centre - TVector3(1.6f, 0, 0.9f)), plain, 0));
  // Dropping the corner on the centre would give a factor of 0 and a window without size; the tool
  // stops at 0.1, so 1.6 by 1.2 becomes 0.16 by 0.12.
  const TVector2 least = scale(centre);
  EXPECT_NEAR(least.x, 0.1f * before.x, 1e-3f);
  EXPECT_NEAR(least.y, 0.1f * before.y, 1e-3f);
}

TEST_F(ObjectToolsModelerTest, AHolePointFollowsTheDragWhenItsPlaneIsSeenEdgeOn) {
  Wall* wall = fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({6, 0}), kPlainWall, 0);
  WallSubObject* window = WallObject(wall, 3);
  OpenModeler();
  Data().fHoleEditionMode = 1;
  window->SetFlag(kObjectOutlineEditFlag);
  OutlinePoint* point = window->GetOutline()[0];
  point->SetSelection(1);
  const TVector2 start = point->GetPosition();
  // The wall runs along x: the top pane sees its plane edge-on.
  const TVector3 press(start.x, 0, start.y);
  const Picking picking(kPickedWallHolePoint, point, press);
  // The cursor goes 1 along the wall and 0.3 off it; the part off the wall has no counterpart in
  // the outline, so the point slides from 2.2 to 3.2 at its old height.
  Drag(&MoveHolePointMouseAction::Create, kTop, picking, TopPixel({press.x, 0}), {TopPixel({press.x + 1, 0.3f})});
  ASSERT_EQ(Kept(), 1u);
  // Each step puts back copies of the recorded outline: the point is found anew.
  EXPECT_TRUE(Near(window->GetOutline()[0]->GetPosition(), TVector2(start.x + 1, start.y), 1e-3f));
  // The next point, not selected, keeps its place at 3.8, the window's other side 1.6 away.
  EXPECT_TRUE(Near(window->GetOutline()[1]->GetPosition(), start + TVector2(1.6f, 0), 1e-5f));
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_TRUE(Near(window->GetOutline()[0]->GetPosition(), start, 0));
}

TEST_F(ObjectToolsModelerTest, AHolePointOfNoObjectStartsNoDrag) {
  OpenModeler();
  TMCCountedPtr<OutlinePoint> stray;
  OutlinePoint::CreatePoint(&stray, nullptr, TVector2(1, 1), nullptr);
  stray->SetSelection(1);
  const Picking picking(kPickedWallHolePoint, stray, TVector3(1, 0, 1));
  for (ToolMaker make : {&MoveHolePointMouseAction::Create, &ScaleHolePointMouseAction::Create,
                         &RotateHolePointMouseAction::Create}) {
    Drag(make, kTop, picking, TopPixel({1, 0}), {TopPixel({2, 1}), TopPixel({3, 0})});
    EXPECT_EQ(Kept(), 0u);
    EXPECT_TRUE(Near(stray->GetPosition(), TVector2(1, 1), 0));
    // A tool that declined must also leave the action manager idle, or the next one in the loop
    // would start inside an unfinished drag.
    EXPECT_FALSE(fEnvironment->Actions().IsTracking());
  }
}

TEST_F(ObjectToolsModelerTest, HolePointsScaleAndTurnAboutTheBoxOfTheSelectedPoints) {
  Wall* wall = fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({6, 0}), kPlainWall, 0);
  WallSubObject* window = WallObject(wall, 3);
  OpenModeler();
  Data().fHoleEditionMode = 1;
  window->SetFlag(kObjectOutlineEditFlag);
  // With all points selected, the box of the selection is the window's whole outline and its
  // centre is the window's centre.
  for (OutlinePoint* p : window->GetOutline()) p->SetSelection(1);
  const std::vector<TVector2> start = Outline(window);
  const TVector2 centre = window->GetCenter2D();
  const TVector2 corner = start[0];
  const TVector3 press(corner.x, 0, corner.y);
  const Picking picking(kPickedWallHolePoint, window->GetOutline()[0], press);

  // The corner dragged to twice its offset from the centre, diagonally: twice the size.
  const TVector2 far = centre + (corner - centre) * 2;
  Drag(&ScaleHolePointMouseAction::Create, kFront, picking, PixelOf(kFront, press),
       {PixelOf(kFront, TVector3(far.x, 0, far.y))});
  EXPECT_NEAR(Size(window).x, 3.2f, 0.05f);
  EXPECT_NEAR(Size(window).y, 2.4f, 0.05f);
  ASSERT_TRUE(fEnvironment->Actions().Undo());

  // Turning onto the centre gives no direction: the points stay.
  Drag(&RotateHolePointMouseAction::Create, kFront, picking, PixelOf(kFront, press),
       {PixelOf(kFront, TVector3(centre.x, 0, centre.y))});
  EXPECT_TRUE(SameOutline(Outline(window), start, 1e-4f));
}

TEST_F(ObjectToolsModelerTest, TypedObjectMovesAndScalesUndoAndRedo) {
  Wall* wall = fLevel->MakeWall(FindOrMake({0, 0}), FindOrMake({6, 0}), kPlainWall, 0);
  WallSubObject* window = SelectedWindow(wall, 3);
  OpenModeler();
  MenuCommandArgs args;
  // One field serves both commands: for the move it is an offset, (3, 1.5) + (0.5, 0.25) = (3.5,
  // 1.75); for the scale below it is a factor per axis, so (0.5, 1) halves the width to 0.8 and
  // keeps the height.
  args.vector = TVector2(0.5f, 0.25f);
  TMCCountedPtr<IShAction> move = MakeMenuCommand(MenuCommand::MoveObject, fModeler.get(), args);
  ASSERT_TRUE(move);
  fEnvironment->Actions().PostAction(move, 4320, nullptr);
  EXPECT_TRUE(Near(window->GetCenter2D(), TVector2(3.5f, 1.75f), 1e-4f));
  args.vector = TVector2(0.5f, 1);
  TMCCountedPtr<IShAction> scale = MakeMenuCommand(MenuCommand::ScaleObject, fModeler.get(), args);
  ASSERT_TRUE(scale);
  fEnvironment->Actions().PostAction(scale, 4320, nullptr);
  EXPECT_NEAR(Size(window).x, 0.8f, 1e-4f);
  ASSERT_EQ(Kept(), 2u);
  // Undo runs backwards, the scale first and then the move; the one redo afterwards brings back
  // the move alone.
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_NEAR(Size(window).x, 1.6f, 1e-4f);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_TRUE(Near(window->GetCenter2D(), TVector2(3, 1.5f), 1e-5f));
  ASSERT_TRUE(fEnvironment->Actions().Redo());
  EXPECT_TRUE(Near(window->GetCenter2D(), TVector2(3.5f, 1.75f), 1e-4f));
}

TEST(ObjectDragGeometryTest, ScaleFactorsKeepOneOnAnAxisWithoutReferenceOrFiniteFactor) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    TVector2 offset;
    TVector2 reference;
    TVector2 factors;
  };
  // Each factor is the offset divided by the reference, without its sign and not below 0.1: in the
  // second row 0.8 / -0.8 gives 1 and 0.01 / -0.6 is raised to 0.1. An axis falls back to 1 by
  // itself, so the other keeps its own factor. A reference of 1/8192 lies above the limit, so that
  // row reaches the division, where 3e38 * 8192 overflows.
  const Case cases[] = {
      {{-1.6f, -0.3f}, {-0.8f, -0.6f}, {2, 0.5f}},
      {{0.8f, 0.01f}, {-0.8f, -0.6f}, {1, 0.1f}},          // through the centre: positive, at least 0.1
      {{1, 1}, {0, 0.5f}, {1, 2}},                          // no reference along x
      {{1, 1}, {1.0f / 32768, -1}, {1, 1}},                 // a reference below 2^-14
      {{3e38f, 1}, {1.0f / 8192, 1}, {1, 1}},               // a factor beyond the floats
      {{inf, 2}, {1, 1}, {1, 2}},
      {{std::numeric_limits<float>::quiet_NaN(), 2}, {1, 1}, {1, 2}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(ObjectScaleFactors(c.offset, c.reference), c.factors, 1e-6f));
}

TEST(ObjectDragGeometryTest, TurnsSnapToTheStepHalvesAwayFromZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float degrees;
    float step;
    float snapped;
  };
  // 7.4 / 15 is just under a half and drops to 0; 7.6 / 15 is just over and rises to 15, with -7.6
  // mirrored. A step that is NaN, zero or negative leaves 37 degrees alone.
  const Case cases[] = {
      {7.4f, 15, 0}, {7.6f, 15, 15}, {-7.6f, 15, -15}, {44, 15, 45}, {37, nan, 37}, {37, 0, 37}, {37, -15, 37},
  };
  for (const Case& c : cases) {
    const float a = c.degrees * 0.017453292f;
    TVector2 turn(std::cos(a), std::sin(a));
    SnapTurn(turn, c.step);
    const float b = c.snapped * 0.017453292f;
    EXPECT_TRUE(Near(turn, TVector2(std::cos(b), std::sin(b)), 1e-5f)) << c.degrees << " by " << c.step;
  }
  TVector2 turn;
  // A zero vector on either side has no direction, so callers must check the result before using
  // the turn. Lengths otherwise do not matter: (2, 0) to (0, 3) is a quarter turn, the cosine and
  // sine pair (0, 1).
  EXPECT_FALSE(TurnBetween(TVector2(0, 0), TVector2(1, 0), turn));
  EXPECT_FALSE(TurnBetween(TVector2(1, 0), TVector2(0, 0), turn));
  ASSERT_TRUE(TurnBetween(TVector2(2, 0), TVector2(0, 3), turn));
  EXPECT_TRUE(Near(turn, TVector2(0, 1), 1e-6f));
}

// The larger component is picked by size without sign, so (-0.1, 0.2) keeps y. On a tie, as with
// (0.3, -0.3), y wins. The last argument set to 1 keeps both components.
TEST(ObjectDragGeometryTest, AHolePointStepKeepsItsLargerComponentUnlessFree) {
  EXPECT_TRUE(Near(HolePointStep({0.5f, 0.2f}, 0), TVector2(0.5f, 0), 0));
  EXPECT_TRUE(Near(HolePointStep({-0.1f, 0.2f}, 0), TVector2(0, 0.2f), 0));
  EXPECT_TRUE(Near(HolePointStep({0.3f, -0.3f}, 0), TVector2(0, -0.3f), 0));
  EXPECT_TRUE(Near(HolePointStep({0.5f, 0.2f}, 1), TVector2(0.5f, 0.2f), 0));
}

TEST(ObjectDragGeometryTest, TheTurnFromTheNormalToTheRayTakesOneOntoTheOther) {
  // The pairs cover a quarter turn, no turn, a half turn and an oblique one. The half turn is the
  // delicate case: opposite vectors have a zero cross product, which gives no axis.
  const TVector3 pairs[][2] = {
      {{0, 1, 0}, {0, 0, -1}}, {{1, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {-2, 0, 0}}, {{0, 0, 1}, {0.6f, 0.8f, 0}}};
  for (const auto& [from, to] : pairs) {
    // A rotation keeps lengths, so a vector of length 1 can land only on the unit vector of its
    // target; the target of the third pair has length 2.
    TVector3 unit = to;
    unit.Normalize();
    const TVector3 turned = RotationFromTo(from, to).Rotate(from);
    EXPECT_NEAR((turned - unit).GetLength(), 0, 1e-5f);
  }
}

}  // namespace
