/*
 * Runs the building-wide edit calls on small plans made with the fixture and checks the elements
 * they change, along with any old values they hand back. A test makes its elements, marks some as
 * selected, then calls the building with kAllLevels so that one call spans the whole stack. Points
 * and walls go to the level held in fLevel, so a test that needs them higher up reassigns it
 * first. Unselected or hidden elements are often left in place to show that a call passes them
 * over. The rounding to twelfths is also checked directly, without a building.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building/FacadeFixture.h"
#include "building/primitive/PTwelfthSnap.h"

namespace {

using FacadeMovesTest = FacadeFixture;

TEST_F(FacadeMovesTest, WallHeightSetterAppendsTheOldEffectiveHeights) {
  Wall* a = Join(Point(0, 0), Point(4, 0));
  Wall* b = Join(Point(0, 5), Point(4, 5));
  // Only b is given a height; a keeps none of its own, so the 3.0 recorded for it is the height in
  // effect. The entries follow the order in which the walls were made.
  b->SetWallHeight(2.5f);
  fBuilding->SetSelection(1);
  TMCArray<float> old;
  fBuilding->SetWallHeight(4, old, kAllLevels);
  ASSERT_EQ(old.GetElemCount(), 2u);
  EXPECT_FLOAT_EQ(old[0], 3.0f);
  EXPECT_FLOAT_EQ(old[1], 2.5f);
  EXPECT_FLOAT_EQ(a->GetWallHeight(), 4);
  EXPECT_FLOAT_EQ(b->GetWallHeight(), 4);
}

TEST_F(FacadeMovesTest, NoCeilingSetterVisitsEachLevelWithASelectedRoom) {
  Room* lower = RoomInside(Square(0, 0, 4));
  Level* upper = AddLevel();
  Room* top = SquareRoom(upper, 0, 0, 4);
  Level* third = AddLevel();
  // This room stays unselected, so a setter that took in every level would append three old values
  // instead of two.
  SquareRoom(third, 0, 0, 4);
  fBuilding->SetSelection(0);
  lower->SetSelection(true);
  top->SetSelection(true);
  TMCArray<uint8> old;
  fBuilding->SetNoCeiling(1, old, kAllLevels);
  EXPECT_EQ(old.GetElemCount(), 2u);
  EXPECT_TRUE(lower->HasFlag(kRoomNoCeilingFlag));
  EXPECT_TRUE(top->HasFlag(kRoomNoCeilingFlag));
}

TEST_F(FacadeMovesTest, ThicknessSettersAppendTheDefaultForUnsetValues) {
  Room* room = RoomInside(Square(0, 0, 4));
  fBuilding->SetSelection(1);
  TMCArray<float> floors;
  TMCArray<float> walls;
  fBuilding->SetFloorThickness(0.3f, floors, kAllLevels);
  fBuilding->SetWallThickness(0.4f, walls, kAllLevels);
  ASSERT_EQ(floors.GetElemCount(), 1u);
  EXPECT_FLOAT_EQ(floors[0], Data().fDefaultFloorThickness);
  EXPECT_FLOAT_EQ(room->GetEffectiveFloorThickness(), 0.3f);
  // The square room has four walls and each appends its own entry, while the single floor appended
  // one.
  ASSERT_EQ(walls.GetElemCount(), 4u);
  EXPECT_FLOAT_EQ(walls[0], Data().fDefaultWallThickness);
}

TEST_F(FacadeMovesTest, SelectionNameGoesToPointsOnlyWhenNoOtherElementTakesIt) {
  // Points on the lower level, a wall on the upper one: the wall takes the name, whatever
  // the order of the levels.
  VPoint* point = Point(0, 0);
  // The wall stands on the later level, so a choice made level by level from the bottom would
  // already have named the point before it met the wall.
  Level* upper = AddLevel();
  fLevel = upper;
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  fLevel = fBuilding->GetLevel(0);
  fBuilding->SetSelection(0);
  point->SetFlag(kSelectedFlag);
  wall->SetFlag(kSelectedFlag);
  TMCClassArray<TMCDynamicString> old;
  fBuilding->SetSelectionName(TMCString31("Hall"), old, kAllLevels);
  EXPECT_EQ(wall->GetName(), "Hall");
  EXPECT_NE(point->GetName(), "Hall");
  EXPECT_EQ(old.GetElemCount(), 1u);

  wall->ClearFlag(kSelectedFlag);
  // Emptied so that the count below covers the second call alone; with the wall deselected, the
  // point is the only element left to take the name.
  old.ArrayFree();
  fBuilding->SetSelectionName(TMCString31("Corner"), old, kAllLevels);
  EXPECT_EQ(point->GetName(), "Corner");
  EXPECT_EQ(old.GetElemCount(), 1u);
}

TEST_F(FacadeMovesTest, SelectionPositionsRunOnOneIndexOverTheVisibleLevels) {
  VPoint* a = Point(0, 0);
  Level* middle = AddLevel();
  fLevel = middle;
  VPoint* hidden = Point(0, 0);
  fLevel = AddLevel();
  VPoint* c = Point(0, 0);
  for (VPoint* p : {a, hidden, c}) p->SetFlag(kSelectedFlag);
  middle->ShowHide(5);
  // Flagged again after the hiding, so that being passed over can only come from the hidden level,
  // whatever ShowHide did to the flag.
  hidden->SetFlag(kSelectedFlag);
  TMCClassArray<TVector2> positions;
  positions.AddElem(TVector2(1, 1));
  positions.AddElem(TVector2(2, 2));
  // Three points are flagged but two positions given: a takes index 0 and c index 1. If the hidden
  // point used up an index, c would find no entry and stay at (0, 0).
  fBuilding->SetSelectionPos(positions, kAllLevels);
  EXPECT_TRUE(Near(a->GetPosition(), TVector2(1, 1)));
  EXPECT_TRUE(Near(hidden->GetPosition(), TVector2(0, 0)));
  EXPECT_TRUE(Near(c->GetPosition(), TVector2(2, 2)));
}

TEST_F(FacadeMovesTest, SelectionPositionsNeverReadPastTheirArray) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(5, 5);
  a->SetFlag(kSelectedFlag);
  b->SetFlag(kSelectedFlag);
  TMCClassArray<TVector2> positions;
  positions.AddElem(TVector2(1, 1));
  // The array ends after index 0, so a moves and b keeps (5, 5). The empty array further down
  // moves nothing.
  fBuilding->SetSelectionPos(positions, kAllLevels);
  EXPECT_TRUE(Near(a->GetPosition(), TVector2(1, 1)));
  EXPECT_TRUE(Near(b->GetPosition(), TVector2(5, 5)));
  TMCClassArray<TVector2> none;
  fBuilding->SetSelectionPos(none, kAllLevels);
  EXPECT_TRUE(Near(a->GetPosition(), TVector2(1, 1)));
}

TEST_F(FacadeMovesTest, ObjectCentresFollowOnFromOneLevelToTheNext) {
  Room* lower = RoomInside(Square(0, 0, 8));
  RoomSubObject* first = Stairway(lower, TVector2(4, 4));
  Level* upper = AddLevel();
  Room* top = SquareRoom(upper, 0, 0, 8);
  RoomSubObject* second = Stairway(top, TVector2(4, 4));
  RoomSubObject* third = Stairway(top, TVector2(4, 4));
  fBuilding->SetSelection(0);
  first->SetSelection(true);
  second->SetSelection(true);
  TMCClassArray<TVector2> centres;
  centres.AddElem(TVector2(3, 3));
  centres.AddElem(TVector2(5, 5));
  // The index carries on across levels: second takes entry 1, where a restart on the upper level
  // would give it (3, 3). The unselected third uses no entry and keeps its centre.
  fBuilding->SetSelectionObjPos(centres, kAllLevels);
  EXPECT_TRUE(Near(first->GetCenter2D(), TVector2(3, 3), 1e-4f));
  EXPECT_TRUE(Near(second->GetCenter2D(), TVector2(5, 5), 1e-4f));
  EXPECT_TRUE(Near(third->GetCenter2D(), TVector2(4, 4), 1e-4f));
}

TEST_F(FacadeMovesTest, RoomObjectDraggedOutOfEveryRoomLandsInTheNearest) {
  Room* room = RoomInside(Square(0, 0, 8));
  RoomSubObject* stairway = Stairway(room, TVector2(4, 4));
  fBuilding->SetSelection(0);
  stairway->SetSelection(true);
  // The offset takes the centre from (4, 4) to (24, 4), far outside the 8 by 8 room, which is the
  // only one and so the nearest.
  fBuilding->OffsetRoomObjJump(TVector2(20, 0), kAllLevels);
  EXPECT_EQ(stairway->GetRoom(), room);
}

TEST_F(FacadeMovesTest, WallObjectDraggedUpSnapsToTwelfthsOfTheWallHeight) {
  Wall* wall = Join(Point(0, 0), Point(6, 0));
  WallSubObject* window = Window(wall, 3);
  fBuilding->SetSelection(0);
  window->SetSelection(true);
  TVector3 before;
  window->GetCenter(before);
  // Mostly upwards, to a height of 1.3 above the floor.
  fBuilding->OffsetWallObjJump(TUnitQuaternion(), TVector3(0.01f, 0, 1.3f - before.z), 1, kAllLevels, 1, 1);
  TVector3 after;
  window->GetCenter(after);
  EXPECT_EQ(window->GetWall(), wall);
  // A wall height of 3 makes a twelfth 0.25; 1.3 / 0.25 = 5.2 rounds to 5, which gives 1.25.
  EXPECT_NEAR(after.z, 1.25f, 1e-4f);
  // The sideways part of the drag, 0.01, is a hundred times this tolerance, so the check fails if
  // it is applied along with the larger upward part.
  EXPECT_NEAR(after.x, before.x, 1e-4f);
}

TEST(TwelfthSnapTest, SnapsToTwelfthsAndSkipsLengthsWithoutAny) {
  struct Case {
    float value, length, snapped;
  } const cases[] = {
      {1.3f, 3.0f, 1.25f}, {1.374f, 3.0f, 1.25f}, {1.375f, 3.0f, 1.5f}, {0.0f, 3.0f, 0.0f},
      {1.3f, 0.0f, 1.3f},  {1.3f, 1e-5f, 1.3f},   {2.0f, -0.0f, 2.0f},
  };
  // With length 3 the step is 0.25: 1.374 is 5.496 steps and goes down to 1.25, while 1.375 is
  // exactly 5.5 steps and goes up to 1.5. A length of zero, negative zero or 1e-5 has no usable
  // step, so the value comes back unchanged.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SnapToTwelfths(c.value, c.length), c.snapped) << c.value << " " << c.length;
}

TEST_F(FacadeMovesTest, SettingAPlacementComponentChangesOnlyThatComponent) {
  Wall* wall = Join(Point(0, 0), Point(6, 0));
  WallSubObject* window = Window(wall, 3);
  fBuilding->SetSelection(0);
  window->SetSelection(true);
  const TVector3 scale = window->GetScale();
  fBuilding->SetPlacement(2, static_cast<int32>(MakeFourCC("PScZ")), kAllLevels);
  EXPECT_EQ(window->GetScale(), TVector3(scale.x, scale.y, 2));
  // Set by hand so that the check below can see it cleared: a code that names no component leaves
  // the scale alone but still drops the cached flags.
  window->SetFlag(kObjectCachedFlags);
  fBuilding->SetPlacement(7, static_cast<int32>(MakeFourCC("NONE")), kAllLevels);
  EXPECT_EQ(window->GetScale(), TVector3(scale.x, scale.y, 2));
  EXPECT_FALSE(window->HasFlag(kObjectCachedFlags));
  fBuilding->SetPlacementType(kPlacementPreset3, kAllLevels);
  EXPECT_EQ(window->GetPlacementType(), kPlacementPreset3);
}

}  // namespace

namespace {

TEST_F(FacadeMovesTest, ScaleAndRotateMoveTheSelectedPointsAboutTheCentre) {
  VPoint* point = Point(1, 1);
  VPoint* still = Point(5, 5);
  fBuilding->SetSelection(0);
  point->SetSelection(true);
  fBuilding->ScaleSelection(TVector2(2, 1), TVector2(0, 0), kScaleAboutCentre, kAllLevels);
  EXPECT_TRUE(Near(point->GetPosition(), TVector2(2, 1)));
  // The turn is given as a direction, cosine 0 and sine 1, a quarter turn counterclockwise: (2, 1)
  // becomes (-1, 2).
  fBuilding->RotateSelection(TVector2(0, 1), TVector2(0, 0), kAllLevels);
  EXPECT_TRUE(Near(point->GetPosition(), TVector2(-1, 2)));
  EXPECT_TRUE(Near(still->GetPosition(), TVector2(5, 5)));
}

TEST_F(FacadeMovesTest, WallOffsetBendsTheSelectedVisibleWallsAndCountsTheirArcPoints) {
  Wall* bent = Join(Point(0, 0), Point(4, 0));
  Wall* straight = Join(Point(0, 5), Point(4, 5));
  fBuilding->SetSelection(0);
  bent->SetFlag(kSelectedFlag);
  fBuilding->SetWallOffset(1, 1, kAllLevels);
  EXPECT_FLOAT_EQ(bent->GetArcOffset(), 1);
  // More than 2 means that the bent wall has points between its two ends.
  EXPECT_GT(bent->GetArcPointCount(), 2);
  EXPECT_FLOAT_EQ(straight->GetArcOffset(), 0);
}

TEST_F(FacadeMovesTest, FlagSettersAppendTheOldBits) {
  Wall* wall = Join(Point(0, 0), Point(6, 0));
  WallSubObject* window = Window(wall, 3);
  fBuilding->SetSelection(0);
  wall->SetFlag(kSelectedFlag);
  // Wall and window are both selected, yet each setter below appends one entry, because each acts
  // on its own kind of element.
  window->SetSelection(true);
  TMCArray<uint8> heights;
  fBuilding->SetWallExtraHeight(1, heights, kAllLevels);
  ASSERT_EQ(heights.GetElemCount(), 1u);
  EXPECT_EQ(heights[0], 0);
  EXPECT_TRUE(wall->HasFlag(kWallExtraHeightFlag));
  TMCArray<uint8> flips;
  fBuilding->SetAutoFlipObjects(1, flips, kAllLevels);
  ASSERT_EQ(flips.GetElemCount(), 1u);
  EXPECT_TRUE(window->HasFlag(kObjectAutoFlipFlag));
}

}  // namespace
