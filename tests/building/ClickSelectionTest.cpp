/*
 * Checks how a click changes the selection of a small house with two levels. Each test sets up a
 * selection, calls ApplyClickSelection with the kind and element that were hit, and reads the
 * selected flags back. The last two arguments stand for the extend key and the double click, and
 * the result tells whether the selection changed. Where nothing may change, the whole set of
 * selected elements is compared before and after.
 */
#include <gtest/gtest.h>

#include <set>

#include "building/HouseFixture.h"
#include "building/actions/MClickSelection.h"

namespace {

class ClickSelectionTest : public HouseFixture {
 protected:
  std::set<CommonBase*> Selected() const {
    std::set<CommonBase*> selected;
    for (CommonBase* element : Elements())
      if (element && element->HasFlag(kSelectedFlag)) selected.insert(element);
    return selected;
  }
  Wall* GroundWall(uint32 index) const { return Ground()->GetPlan().GetWalls()[index]; }
};

TEST_F(ClickSelectionTest, AClickOnAnUnselectedElementMakesItTheOnlySelection) {
  fUpperWall->SetSelection(true);
  // Set to 1 by hand so that the 0 expected below can only come from the click, which has to mark
  // the status as out of date.
  fBuilding->GetData().fStatusValid = 1;
  EXPECT_TRUE(ApplyClickSelection(fBuilding, kPickedWall, fWall, false, false));
  EXPECT_TRUE(fWall->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fUpperWall->HasFlag(kSelectedFlag));
  EXPECT_FALSE(GroundWall(1)->HasFlag(kSelectedFlag));
  EXPECT_EQ(fBuilding->GetData().fStatusValid, 0);
}

TEST_F(ClickSelectionTest, AClickOnASelectedElementChangesNothing) {
  fWall->SetSelection(true);
  fUpperWall->SetSelection(true);
  const std::set<CommonBase*> before = Selected();
  // The clicked wall is already selected, so the other selected wall stays selected too and the
  // result is false.
  EXPECT_FALSE(ApplyClickSelection(fBuilding, kPickedWall, fWall, false, false));
  EXPECT_EQ(Selected(), before);
}

TEST_F(ClickSelectionTest, TheExtendKeyTogglesOnlyTheClickedElement) {
  fUpperWall->SetSelection(true);
  EXPECT_TRUE(ApplyClickSelection(fBuilding, kPickedWall, fWall, true, false));
  EXPECT_TRUE(fWall->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fUpperWall->HasFlag(kSelectedFlag));
  // The second click with the key takes the wall out again; the upper wall keeps its flag through
  // both.
  EXPECT_TRUE(ApplyClickSelection(fBuilding, kPickedWall, fWall, true, false));
  EXPECT_FALSE(fWall->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fUpperWall->HasFlag(kSelectedFlag));
}

// A double click comes after the single click of the same press, which selected the
// element: the double click then selects the connected whole.
struct WholeCase {
  const char* what;
  int32 kind;
};

class ClickSelectionWholeTest : public ClickSelectionTest, public ::testing::WithParamInterface<WholeCase> {
 protected:
  // The table stores a kind and not a pointer, because its rows are built before the fixture has
  // created the house.
  CommonBase* Clicked() {
    switch (GetParam().kind) {
      case kPickedWall: return fWall;
      case kPickedRoom: return fRoom;
      default: return fRoof;
    }
  }
};

TEST_P(ClickSelectionWholeTest, ADoubleClickSelectsTheConnectedWhole) {
  CommonBase* element = Clicked();
  ASSERT_TRUE(ApplyClickSelection(fBuilding, GetParam().kind, element, false, false));
  EXPECT_TRUE(ApplyClickSelection(fBuilding, GetParam().kind, element, false, true));
  for (uint32 i = 0; i < 4; ++i) EXPECT_TRUE(GroundWall(i)->HasFlag(kSelectedFlag)) << "wall " << i;
  for (VPoint* corner : fCorners) EXPECT_TRUE(corner->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fRoom->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fStairway->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fUpperWall->HasFlag(kSelectedFlag));
  // The link to the roof runs one way: a double click on the roof also selects the walls below,
  // but one on a wall or room leaves the roof out.
  EXPECT_EQ(fRoof->HasFlag(kSelectedFlag), GetParam().kind == kPickedRoof);
}

// The generator turns the text of each row into part of the test name, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ClickSelectionWholeTest,
                         ::testing::Values(WholeCase{"wall", kPickedWall}, WholeCase{"room", kPickedRoom},
                                           WholeCase{"roof", kPickedRoof}),
                         [](const ::testing::TestParamInfo<WholeCase>& info) { return info.param.what; });

TEST_F(ClickSelectionTest, ADoubleClickOnAPointSelectsOnlyThePoint) {
  // No single click comes first here, and the point still ends up selected alone, without its
  // walls.
  ASSERT_TRUE(ApplyClickSelection(fBuilding, kPickedPlanPoint, fCorners[0], false, true));
  EXPECT_EQ(Selected(), std::set<CommonBase*>{fCorners[0]});
}

TEST_F(ClickSelectionTest, AClickOnNothingDeselectsEverything) {
  fWall->SetSelection(true);
  fUpperWall->SetSelection(true);
  EXPECT_TRUE(ApplyClickSelection(fBuilding, kPickedNothing, nullptr, false, false));
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(fWall->HasFlag(kWallExtendedByPointFlag));
}

TEST_F(ClickSelectionTest, AClickOnNothingWithTheExtendKeyLeavesTheSelection) {
  fWall->SetSelection(true);
  const std::set<CommonBase*> before = Selected();
  EXPECT_FALSE(ApplyClickSelection(fBuilding, kPickedNothing, nullptr, true, false));
  EXPECT_EQ(Selected(), before);
}

TEST_F(ClickSelectionTest, AChangedSelectionRebuildsTheExtendedSelection) {
  ASSERT_TRUE(ApplyClickSelection(fBuilding, kPickedPlanPoint, fCorners[0], false, false));
  // The wall was not clicked itself; it gets this flag because one of its points is selected.
  EXPECT_TRUE(fWall->HasFlag(kWallExtendedByPointFlag));
}

}  // namespace
