/*
 * Checks how a building's stack of levels keeps its elevations, ground index, names and view state
 * while levels are resized, inserted and removed. Most tests lay out a stack with ReadStack,
 * giving the storey heights from the bottom up and the index of the ground level, then edit it and
 * compare Elevations() with the floors worked out by hand. The ground level's floor lies at 0 and
 * the other floors are stacked from it. A height of -1 marks the default, which is 3 here.
 */
#include <gtest/gtest.h>

#include "building/BuildingFixture.h"

namespace {

using LevelStackTest = BuildingFixture;

TEST_F(LevelStackTest, SelectorsVisitTheirRangeAndNothingForLevelsThatDoNotExist) {
  ReadStack({-1, -1, -1}, 0);
  struct Case {
    int32 selector;
    bool valid;
    int32 first, end;
  };
  // Ranges are half-open: of three levels, -1 covers 0 to 3, -2 just the last and -4 just the
  // first. Index 3 is one past the top, and -3 and -7 select nothing.
  for (const Case& c : {Case{-1, true, 0, 3}, Case{-2, true, 2, 3}, Case{-4, true, 0, 1}, Case{1, true, 1, 2},
                        Case{3, false, 0, 0}, Case{-3, false, 0, 0}, Case{-7, false, 0, 0}}) {
    int32 first = -9, end = -9;
    EXPECT_EQ(fBuilding->GetLevelRange(c.selector, first, end), c.valid) << c.selector;
    if (c.valid) {
      EXPECT_EQ(first, c.first) << c.selector;
      EXPECT_EQ(end, c.end) << c.selector;
    }
  }
}

TEST_F(LevelStackTest, AltitudesCountTheHeightsBetweenTheGroundAndTheLevel) {
  ReadStack({3.0f, 4.0f, -1}, 1);
  // A level below the ground lies its own height down, a level above lies the ground's height up,
  // so the top level's own height plays no part.
  EXPECT_FLOAT_EQ(fBuilding->GetAltitude(0), -3.0f);
  EXPECT_FLOAT_EQ(fBuilding->GetAltitude(1), 0.0f);
  EXPECT_FLOAT_EQ(fBuilding->GetAltitude(2), 4.0f);
  EXPECT_FLOAT_EQ(fBuilding->GetAltitude(-1), 4.0f);
  EXPECT_FLOAT_EQ(fBuilding->GetAltitude(-4), -3.0f);
  EXPECT_EQ(Elevations(), (std::vector<float>{-3.0f, 0.0f, 4.0f}));
}

TEST_F(LevelStackTest, ChangingAStoreyHeightMovesTheFloorsAwayFromTheGround) {
  ReadStack({3, 3, 3, 3}, 1);
  // Growing the ground storey from 3 to 5 lifts the floors above to 5 and 5 + 3 = 8, while growing
  // the storey below it pushes that floor down from -3 to -4.
  fBuilding->GetLevel(1)->SetLevelHeight(5);
  EXPECT_EQ(Elevations(), (std::vector<float>{-3, 0, 5, 8}));
  fBuilding->GetLevel(0)->SetLevelHeight(4);
  EXPECT_EQ(Elevations(), (std::vector<float>{-4, 0, 5, 8}));
}

TEST_F(LevelStackTest, HeightEqualToTheDefaultIsStoredAsTheDefaultMarker) {
  Level* level = fBuilding->GetLevel(0);
  level->SetLevelHeight(4.0f);
  EXPECT_EQ(level->GetHeight(), 4.0f);
  level->SetLevelHeight(3.0f);
  EXPECT_EQ(level->GetHeight(), -1.0f);
  level->SetLevelHeight(3.0f);
  level->SetLevelHeight(-1.0f);
  EXPECT_EQ(level->GetHeight(), -1.0f);
  EXPECT_EQ(level->GetEffectiveHeight(), 3.0f);
}

TEST_F(LevelStackTest, GroundLevelRestacksBothNeighboursEvenAtZeroButOthersStopAtTheirElevation) {
  ReadStack({3, 3, 3}, 1);
  Level* top = fBuilding->GetLevel(2);
  top->SetLevelHeight(2);
  // A stale elevation below and above, as if the stack had been edited link by link.
  fBuilding->GetLevel(0)->SetDistanceToGround(-7);
  // The ground already lies at 0, so returning early on an unchanged value would leave level 0 at
  // -7 instead of 0 - 3 = -3.
  fBuilding->GetLevel(1)->SetDistanceToGround(0);
  EXPECT_EQ(Elevations(), (std::vector<float>{-3, 0, 3}));
  top->SetDistanceToGround(3);
  EXPECT_EQ(Elevations(), (std::vector<float>{-3, 0, 3}));
}

TEST_F(LevelStackTest, FirstLevelOfAnEmptyStackLiesAtAltitudeZero) {
  ReadStack({2.5f}, 0);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 0);
  EXPECT_EQ(Elevations(), (std::vector<float>{0}));
}

TEST_F(LevelStackTest, TheFirstLevelInsertedIntoAnEmptiedStackLiesAtAltitudeZero) {
  fBuilding->GetLevel(0)->DeleteLevel();
  ASSERT_EQ(fBuilding->GetGroundLevelIndex(), -1);
  fBuilding->InsertNewLevel(0, 0, -1);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 0);
  EXPECT_EQ(Elevations(), (std::vector<float>{0}));
  // The ground then moves up with its level when one goes below it.
  fBuilding->InsertNewLevel(0, 0, -1);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 1);
  EXPECT_EQ(Elevations()[1], 0);
  EXPECT_LT(Elevations()[0], 0);
}

TEST_F(LevelStackTest, InsertingAtOrBelowTheGroundMovesTheGroundUpWithItsLevel) {
  ReadStack({3, 3}, 1);
  Level* ground = fBuilding->GetLevel(1);
  fBuilding->InsertNewLevel(0, 0, -1);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 2);
  EXPECT_EQ(fBuilding->GetLevel(2), ground);
  fBuilding->InsertNewLevel(0, 0, -1);
  EXPECT_EQ(Elevations(), (std::vector<float>{-9, -6, -3, 0}));
  // The second argument places the new level at the reference index when 0 and after it when 1, so
  // this one lands above the ground and the ground index stays 3.
  fBuilding->InsertNewLevel(3, 1, -1);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 3);
  EXPECT_EQ(Elevations(), (std::vector<float>{-9, -6, -3, 0, 3}));
  ExpectConsistentStack();
}

TEST_F(LevelStackTest, InsertedLevelsAreNamedByTheirPlaceRelativeToTheGround) {
  ReadStack({3}, 0);
  // Here -4 goes under the lowest level and -2 on top of the highest. The ground counts as the
  // first level, so the one above it is "Level 2".
  fBuilding->InsertNewLevel(-4, 0, -1);
  fBuilding->InsertNewLevel(-4, 0, -1);
  fBuilding->InsertNewLevel(-2, 0, -1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Basement 2", "Basement 1", "", "Level 2"}));
}

TEST_F(LevelStackTest, InsertingACopyPutsItAtTheReferenceLevelsPlace) {
  ReadStack({3, 4.5f}, 0);
  Level* copied = fBuilding->GetLevel(1);
  // The content -2 copies the reference level. The copy takes index 1 and the original moves up to
  // 3 + 4.5 = 7.5.
  fBuilding->InsertNewLevel(1, 0, -2);
  ASSERT_EQ(fBuilding->GetLevelCount(), 3u);
  EXPECT_EQ(fBuilding->GetLevel(2), copied);
  EXPECT_EQ(fBuilding->GetLevel(1)->GetHeight(), 4.5f);
  EXPECT_EQ(Elevations(), (std::vector<float>{0, 3, 7.5f}));
}

struct RemovalCase {
  int32 ground;
  int32 removed;
  int32 groundAfter;
};

class LevelRemovalTest : public BuildingFixture, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(LevelRemovalTest, RemovingALevelKeepsTheGroundOnAnExistingLevelAndRestacks) {
  const RemovalCase& c = GetParam();
  ReadStack({3, 3, 3}, c.ground);
  // The counted pointer keeps the level alive after it leaves the building, so its cleared links
  // can still be read.
  TMCCountedPtr<Level> removed(fBuilding->GetLevel(c.removed));
  removed->DeleteLevel();
  EXPECT_EQ(removed->GetBuilding(), nullptr);
  EXPECT_EQ(removed->GetBelow(), nullptr);
  EXPECT_EQ(fBuilding->GetLevelCount(), 2u);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), c.groundAfter);
  ExpectConsistentStack();
  const float bottom = -3.0f * static_cast<float>(c.groundAfter);
  EXPECT_EQ(Elevations(), (std::vector<float>{bottom, bottom + 3}));
}

// When the ground itself goes, its index passes to the level that moves into its place, or to the
// new top if it was the highest. Removing a level below lowers the index by one, removing one
// above leaves it.
INSTANTIATE_TEST_SUITE_P(Cases, LevelRemovalTest,
                         ::testing::Values(RemovalCase{1, 1, 1}, RemovalCase{2, 2, 1}, RemovalCase{2, 0, 1},
                                           RemovalCase{0, 2, 0}, RemovalCase{1, 0, 0}));

TEST_F(LevelStackTest, RemovingTheLastLevelLeavesNoGroundAndMeshesNothing) {
  fBuilding->GetLevel(0)->DeleteLevel();
  EXPECT_EQ(fBuilding->GetLevelCount(), 0u);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), -1);
  TMCCountedPtr<FacetMesh> mesh;
  fBuilding->GetData().fRenderAllLevels = 0;
  fBuilding->GetData().fRenderedLevel = -2;
  EXPECT_EQ(fBuilding->GetFacetMesh(0, &mesh), MC_S_OK);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->GetFacetCount(), 0u);
}

TEST_F(LevelStackTest, RemovingTheActiveLevelKeepsAnExistingLevelActive) {
  ReadStack({3, 3, 3}, 0);
  fBuilding->ActiveLevel(2);
  fBuilding->GetLevel(2)->DeleteLevel();
  EXPECT_EQ(fBuilding->GetActiveLevel(), 1);
  // Removing a level below the active one shifts the active index down with its level, from 1 to
  // 0.
  fBuilding->GetLevel(0)->DeleteLevel();
  EXPECT_EQ(fBuilding->GetActiveLevel(), 0);
}

TEST_F(LevelStackTest, ViewStateIgnoresLevelsThatDoNotExist) {
  ReadStack({3, 3}, 0);
  fBuilding->AssembleRoomShowLevel(2);
  EXPECT_EQ(fBuilding->GetData().fRenderedLevel, 0);
  fBuilding->AssembleRoomShowLevel(1);
  EXPECT_EQ(fBuilding->GetData().fRenderedLevel, 1);
  fBuilding->ActiveLevel(5);
  EXPECT_EQ(fBuilding->GetActiveLevel(), 0);
}

TEST_F(LevelStackTest, ShowingAllLevelsKeepsTheActiveIndexAndShowingOneDeselectsTheOthers) {
  ReadStack({3, 3, 3}, 0);
  fBuilding->SetSelection(1);
  fBuilding->ActiveLevel(1);
  fBuilding->ShowAll(0);
  EXPECT_FALSE(fBuilding->GetLevel(0)->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fBuilding->GetLevel(1)->HasFlag(kSelectedFlag));
  fBuilding->ActiveLevel(2);
  EXPECT_FALSE(fBuilding->GetLevel(1)->HasFlag(kSelectedFlag));
  // Selecting -1 turns on the display of all levels but is not stored as the active index, which
  // stays 2.
  fBuilding->ActiveLevel(-1);
  EXPECT_EQ(fBuilding->GetShowAllLevels(), 1);
  EXPECT_EQ(fBuilding->GetActiveLevel(), 2);
}

TEST_F(LevelStackTest, HiddenLevelsAreLeftOutOfTheSelectionAndHideOptionsSetTheLevelFlag) {
  ReadStack({3, 3}, 0);
  // On a level, option 5 hides it, and option 0 on the building shows it again.
  fBuilding->GetLevel(1)->ShowHide(5);
  fBuilding->SetSelection(1);
  EXPECT_TRUE(fBuilding->GetLevel(0)->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fBuilding->GetLevel(1)->HasFlag(kSelectedFlag));
  fBuilding->ShowHide(0);
  EXPECT_FALSE(fBuilding->GetLevel(1)->HasFlag(kHiddenFlag));
}

}  // namespace
