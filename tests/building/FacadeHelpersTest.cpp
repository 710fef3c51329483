/*
 * Helper marks, object transforms, object ownership and roof profiles are tested through calls on
 * the building that act on the current selection. The tests set the selection flag directly where
 * they need an element selected on a hidden level, so that only the level's visibility can stop
 * the call. The object tests share two adjoining rooms with a stairway, built anew before each
 * test.
 */
#include <gtest/gtest.h>

#include "building/FacadeFixture.h"

namespace {

using FacadeHelpersTest = FacadeFixture;

TEST_F(FacadeHelpersTest, SelectionHelperMarksTheDraggedPointsAndTheirWallsOnVisibleLevels) {
  VPoint* dragged = Point(0, 0);
  VPoint* still = Point(4, 0);
  VPoint* far = Point(4, 4);
  Wall* touched = Join(dragged, still);
  Wall* untouched = Join(still, far);
  Level* hiddenLevel = AddLevel();
  // Points and walls are drawn on the fixture's current level, so switching it puts the next ones
  // on the new level.
  fLevel = hiddenLevel;
  VPoint* hiddenPoint = Point(0, 0);
  Join(hiddenPoint, Point(4, 0));
  hiddenLevel->ShowHide(5);
  fBuilding->SetSelection(0);
  dragged->SetFlag(kSelectedFlag);
  // Selected like the dragged point; being on a hidden level is all that may keep it unmarked.
  hiddenPoint->SetFlag(kSelectedFlag);

  fBuilding->SetSelectionHelper(1, kAllLevels);
  EXPECT_TRUE(dragged->HasFlag(kDrawHelperFlag));
  // One dragged end is enough to mark a wall. Its other end stays unmarked, and so does the wall
  // beyond that end.
  EXPECT_TRUE(touched->HasFlag(kWallBeingDrawnFlag));
  EXPECT_FALSE(still->HasFlag(kDrawHelperFlag));
  EXPECT_FALSE(untouched->HasFlag(kWallBeingDrawnFlag));
  EXPECT_FALSE(hiddenPoint->HasFlag(kDrawHelperFlag));

  fBuilding->SetSelectionHelper(0, kAllLevels);
  EXPECT_FALSE(dragged->HasFlag(kDrawHelperFlag));
  EXPECT_FALSE(touched->HasFlag(kWallBeingDrawnFlag));
}

// Two rooms side by side, west (0..4) and east (4..8), a stairway in the west one.
class FacadeObjectTest : public FacadeFixture {
 protected:
  void SetUp() override {
    FacadeFixture::SetUp();
    fWest = RoomInside(Square(0, 0, 4));
    fEast = RoomInside(Square(4, 0, 4));
    fStairway = Stairway(fWest, TVector2(2, 2));
    fBuilding->SetSelection(0);
  }
  TVector2 Centre(SubObject* object) {
    // The centre is brought up to date first, since the object may just have been moved or
    // reshaped.
    object->ValidateCenter();
    TVector3 centre;
    object->GetCenter(centre);
    return TVector2(centre.x, centre.y);
  }
  static TVector2 FirstOutlinePoint(SubObject* object) {
    // An object without an outline answers the origin.
    TMCClassArray<TVector2> positions;
    object->GetPositions(positions);
    return positions.IsEmpty() ? TVector2() : positions[0];
  }
  Room* fWest = nullptr;
  Room* fEast = nullptr;
  RoomSubObject* fStairway = nullptr;
};

TEST_F(FacadeObjectTest, ObjectTransformsMoveOnlySelectedObjects) {
  RoomSubObject* other = Stairway(fWest, TVector2(1, 3));
  fBuilding->SetSelection(0);
  const TVector2 otherCentre = Centre(other);
  fStairway->SetSelection(true);
  fBuilding->OffsetObj(TVector2(0.5f, -0.25f), kAllLevels);
  // (2, 2) + (0.5, -0.25).
  EXPECT_TRUE(Near(Centre(fStairway), TVector2(2.5f, 1.75f))) << Centre(fStairway).x << "," << Centre(fStairway).y;
  // Scaling and turning happen about the object's own centre.
  const TVector2 corner = FirstOutlinePoint(fStairway) - Centre(fStairway);
  fBuilding->ScaleObj(TVector2(2, 2), kAllLevels);
  EXPECT_TRUE(Near(Centre(fStairway), TVector2(2.5f, 1.75f)));
  EXPECT_TRUE(Near(FirstOutlinePoint(fStairway) - Centre(fStairway), corner * 2.0f));
  fBuilding->RotateObj(TVector2(0, 1), kAllLevels);  // a quarter turn: cosine 0, sine 1
  EXPECT_TRUE(Near(Centre(fStairway), TVector2(2.5f, 1.75f)));
  const TVector2 turned = FirstOutlinePoint(fStairway) - Centre(fStairway);
  // A quarter turn leaves the corner at a right angle to its first direction, so the dot product
  // is 0. The length is still doubled by the scaling before it.
  EXPECT_NEAR(DotProduct(turned, corner), 0, 1e-4f);
  EXPECT_NEAR(turned.GetLength(), 2 * corner.GetLength(), 1e-4f);
  EXPECT_TRUE(Near(Centre(other), otherCentre));
}

TEST_F(FacadeObjectTest, ObjectTransformsLeaveHiddenLevelsAlone) {
  fStairway->SetSelection(true);
  fLevel->ShowHide(5);
  // Set again after hiding, so the object is certainly selected and the hidden level alone can
  // hold it back.
  fStairway->SetFlag(kSelectedFlag);
  const TVector2 before = Centre(fStairway);
  fBuilding->OffsetObj(TVector2(1, 0), kAllLevels);
  EXPECT_TRUE(Near(Centre(fStairway), before));
}

TEST_F(FacadeObjectTest, ExtendedSelectionCheckGivesUnselectedObjectsToTheRoomUnderThem) {
  RoomSubObject* carried = Stairway(fWest, TVector2(3, 1));
  fBuilding->SetSelection(0);
  fStairway->SetSelection(true);
  carried->SetSelection(true);
  // The centres go from (2, 2) and (3, 1) to (5, 2) and (6, 1), so both now lie over the east
  // room.
  fBuilding->OffsetObj(TVector2(3, 0), kAllLevels);
  // The one still being dragged stays where it was picked up.
  fStairway->SetSelection(false);
  fBuilding->CheckExtendedSelection(kAllLevels);
  EXPECT_EQ(fStairway->GetRoom(), fEast);
  EXPECT_EQ(carried->GetRoom(), fWest);
}

TEST_F(FacadeHelpersTest, RoofProfileGoesToTheListTheTopAndInsideChoicesName) {
  // The first choice picks ridge or eave, the second inside or outside, and each pair names one of
  // the four lists.
  const struct {
    uint8 top;
    uint8 inside;
    EProfileList list;
  } cases[] = {{1, 1, kRidgeInsideProfile}, {1, 0, kRidgeOutsideProfile}, {0, 1, kEaveInsideProfile},
               {0, 0, kEaveOutsideProfile}};
  RoomInside(Square(0, 0, 4));
  // Everything is selected, so the roof goes over the one room.
  fBuilding->SetSelection(1);
  Roof* roof = fBuilding->BuildRoof(kHipRoof);
  ASSERT_NE(roof, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // All lists are emptied first, so the one that holds points afterwards is the one this call
    // filled.
    for (int32 list = 0; list < kProfileListCount; ++list)
      roof->GetProfile().GetList(static_cast<EProfileList>(list)).ArrayFree();
    fBuilding->SetSelection(0);
    roof->SetFlag(kSelectedFlag);
    fBuilding->SetRoofProfile(static_cast<ERoofProfileID>(3), c.top, c.inside, kAllLevels);
    for (int32 list = 0; list < kProfileListCount; ++list)
      EXPECT_EQ(roof->GetProfile().GetList(static_cast<EProfileList>(list)).IsEmpty(), list != c.list) << list;
  }
  // The rim on top is a roof without slope; another top profile gives the slope back.
  fBuilding->SetRoofProfile(kRimProfile, 1, 0, kAllLevels);
  EXPECT_TRUE(roof->HasFlag(kRoofNoSlopeFlag));
  fBuilding->SetRoofProfile(static_cast<ERoofProfileID>(3), 1, 0, kAllLevels);
  EXPECT_FALSE(roof->HasFlag(kRoofNoSlopeFlag));
  // Unselected roofs and roofs of hidden levels keep their profiles.
  roof->GetProfile().GetList(kEaveOutsideProfile).ArrayFree();
  roof->ClearFlag(kSelectedFlag);
  fBuilding->SetRoofProfile(static_cast<ERoofProfileID>(3), 0, 0, kAllLevels);
  EXPECT_TRUE(roof->GetProfile().GetList(kEaveOutsideProfile).IsEmpty());
  fLevel->ShowHide(5);
  // The reverse of the step before: the roof is selected now, but its level is hidden.
  roof->SetFlag(kSelectedFlag);
  fBuilding->SetRoofProfile(static_cast<ERoofProfileID>(3), 0, 0, kAllLevels);
  EXPECT_TRUE(roof->GetProfile().GetList(kEaveOutsideProfile).IsEmpty());
}

}  // namespace
