/*
 * Saves a building's selected and hidden bits as one record per level, one byte per element, and
 * swaps such records with the bits the building has now. A byte belongs to its element only by its
 * position in the walk over the level, so the first two tests pin down that order. The later ones
 * save, change the bits and swap: the swap writes the recorded bits and keeps those it replaced,
 * so a second swap undoes the first. The last tests change the levels or their elements between
 * saving and swapping.
 */
#include <gtest/gtest.h>

#include "building/HouseFixture.h"
#include "building/actions/MSelectionRecorder.h"

namespace {

using SelectionRecorderTest = HouseFixture;

// Where each kind lands in the ground floor's record: points first, each wall followed by
// its objects and their outline points, each room likewise, each roof followed by its
// zone points section by section and then its profile points.
TEST_F(SelectionRecorderTest, RecordsEveryElementOfALevelInTraversalOrder) {
  const uint32 points = Ground()->GetPlan().GetPoints().GetElemCount();
  const uint32 windowPoints = fWindow->GetOutline().GetElemCount();
  const uint32 stairPoints = fStairway->GetOutline().GetElemCount();
  const uint32 sections = fRoof->GetZone().GetSectionCount();
  uint32 profilePoints = 0;
  for (int32 list = 0; list < kProfileListCount; ++list)
    profilePoints += fRoof->GetProfile().GetList(static_cast<EProfileList>(list)).GetElemCount();
  // Indexes count from 0, so the first wall's byte comes right after the points. With 4 points and
  // a window of, say, 4 outline points, the wall is at 4, the window at 5, its outline at 6 to 9
  // and the second wall at 10.
  const uint32 wall0 = points;
  const uint32 wall1 = wall0 + 2 + windowPoints;
  // The 3 covers the second, third and fourth wall, one byte each because they carry no objects.
  // An object added to one of them in the fixture would shift this index and those built on it.
  const uint32 room = wall1 + 3;
  const uint32 roof = room + 2 + stairPoints;
  // A zone section adds two bytes, bottom before top: section i has its bottom at roof + 1 + 2i
  // and its top at roof + 2 + 2i, which puts the last top at roof + 2 * sections.
  const uint32 expectedCount = roof + 1 + 2 * sections + profilePoints;

  struct Case {
    const char* what;
    CommonBase* element;
    uint32 index;
  };
  const Case cases[] = {
      {"first point", fCorners[0], 0},
      {"last point", fCorners[3], 3},
      {"first wall", fWall, wall0},
      {"its window", fWindow, wall0 + 1},
      {"the window's first outline point", fWindow->GetOutline()[0], wall0 + 2},
      {"second wall", Ground()->GetPlan().GetWalls()[1], wall1},
      {"room", fRoom, room},
      {"its stairway", fStairway, room + 1},
      {"the stairway's last outline point", fStairway->GetOutline()[stairPoints - 1], room + 1 + stairPoints},
      {"roof", fRoof, roof},
      {"first eave point", fRoof->GetZone().GetSections()[0].fBottom.get(), roof + 1},
      {"first spine point", fRoof->GetZone().GetSections()[0].fTop.get(), roof + 2},
      {"last spine point", fRoof->GetZone().GetSections()[sections - 1].fTop.get(), roof + 2 * sections},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the marks of the previous case gone, exactly one byte may differ from 0, so a misplaced
    // mark fails both where it is missing and where it turns up.
    ClearSelectionBits();
    c.element->SetFlags(c.element->GetFlags() | kHiddenFlag);
    TMCClassArray<LevelSelection> records;
    SelectionRecorder::SaveSelection(fBuilding, records);
    ASSERT_EQ(records.GetElemCount(), 2u);
    // An assert, because the loop below indexes up to expectedCount and would read past a shorter
    // record.
    ASSERT_EQ(records[0].fElements.GetElemCount(), expectedCount);
    for (uint32 i = 0; i < expectedCount; ++i)
      EXPECT_EQ(records[0].fElements[i], i == c.index ? kRecordedHidden : 0) << "byte " << i;
  }
}

TEST_F(SelectionRecorderTest, ProfilePointsFollowTheZonePointsListByList) {
  fRoof->SetSelection(true);
  fBuilding->SetRoofProfile(static_cast<ERoofProfileID>(3), 0, 0, kAllLevels);
  fBuilding->SetRoofProfile(static_cast<ERoofProfileID>(3), 1, 0, kAllLevels);
  const RoofProfile& profile = fRoof->GetProfile();
  const uint32 eaveOutside = profile.GetList(kEaveOutsideProfile).GetElemCount();
  const uint32 ridgeOutside = profile.GetList(kRidgeOutsideProfile).GetElemCount();
  const uint32 inside =
      profile.GetList(kEaveInsideProfile).GetElemCount() + profile.GetList(kRidgeInsideProfile).GetElemCount();
  ASSERT_GT(eaveOutside, 0u);
  ASSERT_GT(ridgeOutside, 0u);
  ClearSelectionBits();
  ProfilePoint* firstRidge = profile.GetList(kRidgeOutsideProfile)[0];
  firstRidge->SetFlags(firstRidge->GetFlags() | kSelectedFlag);
  ProfilePoint* lastEave = profile.GetList(kEaveOutsideProfile)[eaveOutside - 1];
  // The two marks use different bits, so bytes in exchanged places would not pass.
  lastEave->SetFlags(lastEave->GetFlags() | kHiddenFlag);
  TMCClassArray<LevelSelection> records;
  SelectionRecorder::SaveSelection(fBuilding, records);
  const TMCArray<uint8>& bytes = records[0].fElements;
  // Counted back from the end, so the test need not know how many bytes precede the profile. With
  // 40 bytes, 6 inside points and 5 outside ridge points, the first ridge byte is 29 and the last
  // outside eave byte 28. This relies on both inside lists coming last.
  const uint32 ridgeAt = bytes.GetElemCount() - inside - ridgeOutside;
  EXPECT_EQ(bytes[ridgeAt], kRecordedSelected);
  EXPECT_EQ(bytes[ridgeAt - 1], kRecordedHidden);
}

TEST_F(SelectionRecorderTest, EmptyLevelsGiveEmptyRecordsAndASwapStillRebuildsTheSummary) {
  BuildingPrim* empty = new BuildingPrim();
  SelectionRecorder recorder;
  recorder.SaveSelection(empty);
  ASSERT_EQ(recorder.GetRecords().GetElemCount(), 1u);
  EXPECT_TRUE(recorder.GetRecords()[0].fElements.IsEmpty());
  // Set by hand to make the reset visible: the record holds no elements, yet the swap must still
  // clear this.
  empty->GetData().fStatusValid = 1;
  recorder.SwapSelection(empty);
  EXPECT_EQ(empty->GetData().fStatusValid, 0);
  empty->Release();
}

TEST_F(SelectionRecorderTest, TwoSwapsRestoreEveryRecordedBit) {
  fWall->SetSelection(true);
  fStairway->SetFlags(fStairway->GetFlags() | kSelectedFlag);
  fUpperWall->HideWall();
  const std::vector<uint32> recorded = SelectionBits();
  SelectionRecorder recorder;
  recorder.SaveSelection(fBuilding);
  fBuilding->SetSelection(false);
  fUpperWall->ShowWall();
  fRoof->SetSelection(true);
  const std::vector<uint32> changed = SelectionBits();
  ASSERT_NE(changed, recorded);
  // The recorder now holds the state in `changed`, which the next swap puts back. The third shows
  // that the exchange can go on in either direction.
  recorder.SwapSelection(fBuilding);
  EXPECT_EQ(SelectionBits(), recorded);
  recorder.SwapSelection(fBuilding);
  EXPECT_EQ(SelectionBits(), changed);
  recorder.SwapSelection(fBuilding);
  EXPECT_EQ(SelectionBits(), recorded);
}

TEST_F(SelectionRecorderTest, HiddenLevelsAndTheirElementsAreRecordedAndSwapped) {
  Upper()->ShowHide(5);
  ASSERT_TRUE(Upper()->HasFlag(kHiddenFlag));
  ASSERT_TRUE(fUpperWall->HasFlag(kHiddenFlag));
  const std::vector<uint32> recorded = SelectionBits();
  SelectionRecorder recorder;
  recorder.SaveSelection(fBuilding);
  Upper()->ShowHide(0);
  ASSERT_FALSE(fUpperWall->HasFlag(kHiddenFlag));
  recorder.SwapSelection(fBuilding);
  EXPECT_TRUE(Upper()->HasFlag(kHiddenFlag));
  EXPECT_TRUE(fUpperWall->HasFlag(kHiddenFlag));
  EXPECT_EQ(SelectionBits(), recorded);
}

// The level's own bits are part of the record: a level selected with all it shows comes
// back selected, and unselected after the second swap.
TEST_F(SelectionRecorderTest, TheLevelsOwnBitsAreSwapped) {
  Upper()->SetSelection(true);
  ASSERT_TRUE(Upper()->HasFlag(kSelectedFlag));
  SelectionRecorder recorder;
  recorder.SaveSelection(fBuilding);
  ClearSelectionBits();
  recorder.SwapSelection(fBuilding);
  EXPECT_TRUE(Upper()->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fUpperWall->HasFlag(kSelectedFlag));
  recorder.SwapSelection(fBuilding);
  EXPECT_FALSE(Upper()->HasFlag(kSelectedFlag));
}

// Two selected points whose wall is not selected: selecting the points one by one through
// their own rules would select the wall between them.
TEST_F(SelectionRecorderTest, ASwapWritesTheBitsWithoutSpreadingToNeighbours) {
  ClearSelectionBits();
  // SetFlags sets the bit directly, past those rules, so the recorded state really has an
  // unselected wall between two selected points.
  fCorners[0]->SetFlags(fCorners[0]->GetFlags() | kSelectedFlag);
  fCorners[1]->SetFlags(fCorners[1]->GetFlags() | kSelectedFlag);
  const std::vector<uint32> recorded = SelectionBits();
  SelectionRecorder recorder;
  recorder.SaveSelection(fBuilding);
  ClearSelectionBits();
  recorder.SwapSelection(fBuilding);
  EXPECT_EQ(SelectionBits(), recorded);
  EXPECT_FALSE(fWall->HasFlag(kSelectedFlag));
}

TEST_F(SelectionRecorderTest, ASwapRebuildsTheExtendedSelectionAndClearsTheSummary) {
  fCorners[0]->SetSelection(true);
  SelectionRecorder recorder;
  recorder.SaveSelection(fBuilding);
  fBuilding->SetSelection(false);
  fBuilding->BuildExtendedSelection();
  // This flag follows from the selected corner. It has to be off before the swap, otherwise
  // finding it set afterwards would not show that the swap rebuilds it.
  ASSERT_FALSE(fWall->HasFlag(kWallExtendedByPointFlag));
  fBuilding->GetData().fStatusValid = 1;
  recorder.SwapSelection(fBuilding);
  EXPECT_TRUE(fCorners[0]->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fWall->HasFlag(kWallExtendedByPointFlag));
  EXPECT_EQ(fBuilding->GetData().fStatusValid, 0);
}

// Elements made or deleted since the recording: the record is applied as far as both
// the record and the level go, and what lies beyond keeps its state.
TEST_F(SelectionRecorderTest, ARecordThatNoLongerMatchesItsLevelIsAppliedAsFarAsBothGo) {
  ClearSelectionBits();
  SelectionRecorder recorder;
  recorder.SaveSelection(fBuilding);
  ASSERT_EQ(recorder.GetRecords()[1].fElements.GetElemCount(), 3u);
  // Upstairs now holds three points and the wall: the wall's place is beyond the record.
  VPoint* added = Upper()->MakePoint(TVector2(9, 9));
  for (CommonBase* element : std::vector<CommonBase*>{Upper()->GetPlan().GetPoints()[0], added, fUpperWall})
    element->SetFlags(element->GetFlags() | kSelectedFlag | kHiddenFlag);
  TMCCountedPtr<Level> third;
  Level::CreateLevel(&third, fBuilding, nullptr, nullptr);
  fBuilding->AddLevelToArray(third, kTopLevel);
  third->SetFlags(third->GetFlags() | kHiddenFlag);
  // Bytes are matched by position, not by element: the three points take bytes 0 to 2, although
  // the last was recorded for the wall, and the wall, now at 3, gets none. The third level has no
  // record at all.
  recorder.SwapSelection(fBuilding);
  EXPECT_EQ(Upper()->GetPlan().GetPoints()[0]->GetFlags() & (kSelectedFlag | kHiddenFlag), 0u);
  EXPECT_EQ(added->GetFlags() & (kSelectedFlag | kHiddenFlag), 0u);
  EXPECT_EQ(fUpperWall->GetFlags() & (kSelectedFlag | kHiddenFlag), uint32{kSelectedFlag} | kHiddenFlag);
  EXPECT_TRUE(third->HasFlag(kHiddenFlag));
}

TEST_F(SelectionRecorderTest, LevelsDeletedSinceTheRecordingAreLeftOut) {
  TMCCountedPtr<Level> third;
  Level::CreateLevel(&third, fBuilding, nullptr, nullptr);
  fBuilding->AddLevelToArray(third, kTopLevel);
  fUpperWall->SetFlags(fUpperWall->GetFlags() | kSelectedFlag);
  SelectionRecorder recorder;
  recorder.SaveSelection(fBuilding);
  ASSERT_EQ(recorder.GetRecords().GetElemCount(), 3u);
  // The deleted level was the top one, so the records of the two below still line up with their
  // levels.
  third->DeleteLevel();
  ClearSelectionBits();
  recorder.SwapSelection(fBuilding);
  EXPECT_TRUE(fUpperWall->HasFlag(kSelectedFlag));
  // The bits that were replaced become the new records, one for each level that still exists.
  EXPECT_EQ(recorder.GetRecords().GetElemCount(), 2u);
}

}  // namespace
