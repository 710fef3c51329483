/*
 * Checks which levels and walls a visitor reaches on its way through a building, and what the
 * visitors that change, replace or lay out walls leave behind. A test builds a plan, sets the
 * selected or hidden flags, and starts TraverseSelection or TraverseVisible with a level selector;
 * the flags must be set before the walk, which reads them as it goes. RecordingVisitor only notes
 * what it is given, so the walks are tested apart from any change to the building. The setters
 * with an old-value list append to an array of the caller, which has to outlive the walk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "building/FacadeFixture.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/PPrepareUnfoldUV.h"
#include "building/primitive/PReplaceWallVisitor.h"
#include "building/primitive/PWallValueVisitors.h"

namespace {

using VisitorTest = FacadeFixture;

// Records what a walk visits.
class RecordingVisitor : public BuildingVisitor {
 public:
  void Traverse(Level* level) override { fLevels.push_back(level); }
  void Traverse(Wall* wall) override { fWalls.push_back(wall); }
  void Traverse(Room* room) override { fRooms.push_back(room); }
  // The lists keep the order of the visits, and the comparisons below test that order too. Nothing
  // clears them, so a second walk needs a new visitor.
  std::vector<Level*> fLevels;
  std::vector<Wall*> fWalls;
  std::vector<Room*> fRooms;
};

// The selected wall is reached although its level is not selected: an unselected level is not
// handed to the visitor, but its elements are still searched.
TEST_F(VisitorTest, SelectionWalkVisitsSelectedElementsAndOnlySelectedLevels) {
  Wall* selected = Join(Point(0, 0), Point(4, 0));
  Join(Point(0, 5), Point(4, 5));
  selected->SetFlag(kSelectedFlag);
  RecordingVisitor walk;
  walk.TraverseSelection(fBuilding, kAllLevels);
  EXPECT_TRUE(walk.fLevels.empty());
  EXPECT_EQ(walk.fWalls, std::vector<Wall*>{selected});
  fLevel->SetFlag(kSelectedFlag);
  RecordingVisitor again;
  again.TraverseSelection(fBuilding, kAllLevels);
  EXPECT_EQ(again.fLevels, std::vector<Level*>{fLevel});
}

TEST_F(VisitorTest, WalksVisitTheSelectorsLevelsAndNothingOfHiddenOrMissingOnes) {
  Join(Point(0, 0), Point(4, 0));
  Level* upper = AddLevel();
  // selector, levels visited
  const std::pair<int32, std::vector<Level*>> cases[] = {
      {kAllLevels, {fLevel, upper}}, {kTopLevel, {upper}}, {kBottomLevel, {fLevel}},
      {1, {upper}},                  {-3, {}},              {2, {}},
  };
  // With two levels, the index 1 is the upper one, while -3 and 2 lie outside and give an empty
  // walk instead of a failure. All levels come bottom first.
  for (const auto& [selector, levels] : cases) {
    RecordingVisitor walk;
    walk.TraverseVisible(fBuilding, selector);
    EXPECT_EQ(walk.fLevels, levels) << selector;
  }
  // Hiding the level also hides the wall on it, even when the selector names that level.
  fLevel->SetFlag(kHiddenFlag);
  RecordingVisitor hidden;
  hidden.TraverseVisible(fBuilding, kBottomLevel);
  EXPECT_TRUE(hidden.fLevels.empty());
  EXPECT_TRUE(hidden.fWalls.empty());
}

// The crenellated wall stands between two plain ones and all three are selected. One entry in the
// old-value list shows that the plain walls were passed over without leaving a placeholder.
TEST_F(VisitorTest, CrenelSettersChangeOnlyCrenellatedWalls) {
  Join(Point(0, 0), Point(4, 0));
  Wall* crenel = fLevel->MakeWall(Point(0, 5), Point(4, 5), kCrenelWallOpt0, 0);
  Join(Point(0, 9), Point(4, 9));
  fBuilding->SetSelection(1);
  const float width = crenel->GetWallWithCrenel()->GetCrenelWidth();
  TMCArray<float> old;
  SetWallCrenelWidthVisitor visitor(0.7f, &old);
  visitor.TraverseSelection(fBuilding, kAllLevels);
  ASSERT_EQ(old.GetElemCount(), 1u);
  EXPECT_FLOAT_EQ(old[0], width);
  EXPECT_FLOAT_EQ(crenel->GetWallWithCrenel()->GetCrenelWidth(), 0.7f);
  SetWallCrenelShapeVisitor shape(MakeFourCC("Opt3"));
  shape.TraverseSelection(fBuilding, kAllLevels);
  EXPECT_EQ(crenel->GetWallWithCrenel()->GetCrenelShape(), MakeFourCC("Opt3"));
}

TEST_F(VisitorTest, ArcVisitorsAppendTheOldValuesAndSetTheNew) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  wall->SetFlag(kSelectedFlag);
  TMCArray<float> old;
  // The wall starts with one segment, so 1 is recorded; four segments then need five points.
  SetWallArcSegmentCountVisitor segments(4, &old);
  segments.TraverseSelection(fBuilding, kAllLevels);
  ASSERT_EQ(old.GetElemCount(), 1u);
  EXPECT_FLOAT_EQ(old[0], 1.0f);
  EXPECT_EQ(wall->GetArcPointCount(), 5);
  // The second visitor gets the same array and adds to it, so the old offset lands at index 1
  // behind the segment count.
  SetWallArcOffsetVisitor offset(0.5f, &old);
  offset.TraverseSelection(fBuilding, kAllLevels);
  ASSERT_EQ(old.GetElemCount(), 2u);
  EXPECT_FLOAT_EQ(old[1], 0.0f);
  EXPECT_FLOAT_EQ(wall->GetArcOffset(), 0.5f);
}

// The squares meet along x = 4, and the wall there is the one with a room in both slots. Replacing
// it must put the same rooms into the same slots of the new wall; swapped rooms would fail, though
// both were present.
TEST_F(VisitorTest, ReplacedWallKeepsItsRoomsInTheSameSlots) {
  Room* inside = RoomInside(Square(0, 0, 4));
  Room* next = RoomInside(Square(4, 0, 4));
  Wall* shared = nullptr;
  for (Wall* wall : GetPlan().GetWalls())
    if (wall->GetRoom(0) && wall->GetRoom(1)) shared = wall;
  ASSERT_NE(shared, nullptr);
  Room* first = shared->GetRoom(0);
  Room* second = shared->GetRoom(1);
  // Clears the selection first, so that the shared wall is the only one replaced.
  fBuilding->SetSelection(0);
  shared->SetFlag(kSelectedFlag);
  const uint32 walls = GetPlan().GetWalls().GetElemCount();
  ReplaceByWallWithCrenelVisitor replace;
  replace.TraverseSelection(fBuilding, kAllLevels);
  // The new wall takes the place of the old one, so the count stays the same. From here the wall
  // is found by its kind and the old pointer is left alone.
  ASSERT_EQ(GetPlan().GetWalls().GetElemCount(), walls);
  Wall* made = nullptr;
  for (Wall* wall : GetPlan().GetWalls())
    if (wall->GetWallWithCrenel()) made = wall;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRoom(0), first);
  EXPECT_EQ(made->GetRoom(1), second);
  EXPECT_EQ(GetPlan().GetRooms().GetElemCount(), 2u);
  (void)inside;
  (void)next;
  ExpectRoomsAndWallsAgree();
}

TEST_F(VisitorTest, ReplacedWallJudgesItsDomainsAgainstItsOwnRooms) {
  // A crenellated wall between two rooms, its domains at the defaults of a wall with
  // rooms on both sides; its domains were recorded on a wall that had no rooms.
  Room* room = RoomInside(Square(0, 0, 4));
  RoomInside(Square(4, 0, 4));
  Wall* shared = nullptr;
  for (Wall* wall : GetPlan().GetWalls())
    if (wall->GetRoom(0) && wall->GetRoom(1)) shared = wall;
  ASSERT_NE(shared, nullptr);
  // The flag is set by hand after the values, so the wall is marked explicit although 1, 1, 1 are
  // its defaults. The replacement must compare them with its rooms already attached, and then
  // drops the flag.
  shared->SetDomains(1, 1, 1);
  shared->SetFlag(kWallExplicitDomainsFlag);
  fBuilding->SetSelection(0);
  shared->SetFlag(kSelectedFlag);
  ReplaceByWallWithCrenelVisitor replace;
  replace.TraverseSelection(fBuilding, kAllLevels);
  for (Wall* wall : GetPlan().GetWalls()) {
    if (!wall->GetWallWithCrenel()) continue;
    EXPECT_FALSE(wall->HasFlag(kWallExplicitDomainsFlag));
  }
  (void)room;
}

// A wall takes up twice its length in the layout: the first, 2 long, moves the second to 4, and
// the second, 3 long, moves the third to 4 + 6 = 10.
TEST_F(VisitorTest, UnfoldLaysWallsOutOneAfterAnother) {
  Join(Point(0, 0), Point(2, 0));
  Join(Point(0, 5), Point(3, 5));
  Wall* third = Join(Point(0, 9), Point(1, 9));
  PrepareUnfoldUV unfold;
  unfold.TraverseVisible(fBuilding, kAllLevels);
  EXPECT_FLOAT_EQ(GetPlan().GetWalls()[0]->GetUnfoldU(), 0);
  EXPECT_FLOAT_EQ(GetPlan().GetWalls()[1]->GetUnfoldU(), 4);
  EXPECT_FLOAT_EQ(third->GetUnfoldU(), 10);
}

TEST_F(VisitorTest, ReadingAContinuousTextureBuildingLaysTheOffsetsOutAgain) {
  Join(Point(0, 0), Point(2, 0));
  Join(Point(0, 5), Point(3, 5));
  Data().fUVMode = 1;
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
  ASSERT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
  const std::string text(stream->GetText());
  // The mode lives in the parameter record, which the host hands over with the document.
  ResetBuilding();
  // Must be set before ReadContent, which lays the offsets out only if it finds the mode already
  // on. The second wall then starts at 4, twice the length of the first.
  Data().fUVMode = 1;
  TMCCountedPtr<MemoryTokenStream> in = MemoryTokenStream::CreateFromText(text);
  ASSERT_EQ(fBuilding->ReadContent(in), MC_S_OK);
  EXPECT_FLOAT_EQ(fBuilding->GetLevel(0)->GetPlan().GetWalls()[1]->GetUnfoldU(), 4);
}

}  // namespace
