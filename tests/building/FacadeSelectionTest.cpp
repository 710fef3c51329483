/*
 * Checks how elements become selected, marked as neighbours of a selection, or hidden, through the
 * building's calls and the fixture's marquee helper. Most tests lay out a small plan, clear or set
 * the selection, make one call and read the flags of the elements. Tests that loop over a table
 * call ResetBuilding for each row, because selection and visibility are state kept on the elements
 * and would leak into the next row. The level argument is either an index into the stack or
 * kAllLevels.
 */
#include <gtest/gtest.h>

#include "building/FacadeFixture.h"

namespace {

using FacadeSelectionTest = FacadeFixture;

// Whether a marquee over (x0, y0)-(x1, y1) selects each kind of element lying at (4, 4)
// or leaves it.
struct MarqueeCase {
  const char* name;
  float x0, y0, x1, y1;
  bool selects;
};

// Both rectangles overlap the 8 by 8 room and the second also lies over the roof, so a result must
// come from where the element itself stands, not from its host.
const MarqueeCase kMarqueeCases[] = {
    {"over", 3, 3, 5, 5, true},
    {"beside", 6, 6, 9, 9, false},
};

TEST_F(FacadeSelectionTest, MarqueeSelectsEachKindInsideAndRestoresItOutside) {
  for (const MarqueeCase& c : kMarqueeCases) {
    SCOPED_TRACE(c.name);
    ResetBuilding();
    VPoint* point = Point(4, 4);
    MarqueeOver(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Selected(point), c.selects) << "plan point";

    ResetBuilding();
    Room* room = RoomInside(Square(0, 0, 8));
    RoomSubObject* stairway = Stairway(room, TVector2(4, 4));
    stairway->Validate();
    // A marquee reverses the state an object had before it, so a stairway that was already
    // selected would come out deselected and turn the expectations round.
    fBuilding->SetSelection(0);
    MarqueeOver(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Selected(stairway), c.selects) << "room object";

    ResetBuilding();
    Wall* wall = Join(Point(0, 4), Point(8, 4));
    WallSubObject* window = Window(wall, 4);
    window->Validate();
    MarqueeOver(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Selected(window), c.selects) << "wall object";
    // Hole points in hole-edition mode: the marquee selects every outline point it covers.
    Data().fHoleEditionMode = 1;
    MarqueeOver(c.x0, c.y0, c.x1, c.y1);
    // Gathered over the whole outline, since the rectangle need not cover each point: one selected
    // point is enough for the first case, and the second must select none.
    bool anySelected = false;
    for (OutlinePoint* p : window->GetOutline()) anySelected |= Selected(p);
    EXPECT_EQ(anySelected, c.selects) << "hole points";

    ResetBuilding();
    TMCCountedPtrArray<VPoint> outline;
    for (const TVector2& corner : std::vector<TVector2>{{4, 4}, {4, 12}, {12, 12}, {12, 4}})
      outline.AddElem(Point(corner.x, corner.y));
    Roof* roof = fLevel->MakeRoof(outline, kHipRoof);
    ASSERT_NE(roof, nullptr);
    MarqueeOver(c.x0, c.y0, c.x1, c.y1);
    RoofPoint* eave = nullptr;
    // The eave point is looked up within 0.6 of the corner, not exactly on it. The other corners
    // are 8 away and cannot match, and anything this near still lies inside the first rectangle
    // and outside the second.
    for (const ZoneSection& section : roof->GetZone().GetSections())
      if (Near(section.fBottom->GetPosition(), TVector2(4, 4), 0.6f)) eave = section.fBottom;
    ASSERT_NE(eave, nullptr);
    EXPECT_EQ(Selected(eave), c.selects) << "roof point";
  }
}

TEST_F(FacadeSelectionTest, MarqueeOverAnObjectSelectedBeforeDeselectsIt) {
  Wall* wall = Join(Point(0, 4), Point(8, 4));
  WallSubObject* window = Window(wall, 4);
  window->Validate();
  window->SetSelection(true);
  // The same rectangle selects an unselected window in the test above; here the earlier selection
  // makes the result the opposite.
  MarqueeOver(3, 3, 5, 5);
  EXPECT_FALSE(Selected(window));
}

TEST_F(FacadeSelectionTest, IsOutsideNeedsOnlyOnePlane) {
  const TMCArray<Plane> planes = Marquee(0, 0, 1, 1);
  // The marquee's planes bound x and y only, so a height of 9 is still inside. The next point
  // passes only the limit at x = 1, and that one plane is enough. With no planes there is nothing
  // to be outside of.
  EXPECT_FALSE(IsOutside(TVector3(0.5f, 0.5f, 9), planes));
  EXPECT_TRUE(IsOutside(TVector3(1.5f, 0.5f, 0), planes));
  EXPECT_FALSE(IsOutside(TVector3(7, 7, 7), TMCArray<Plane>()));
}

TEST_F(FacadeSelectionTest, ExtendedSelectionMarksTheLevelsNextToMovedPoints) {
  Level* levels[4] = {fLevel, AddLevel(), AddLevel(), AddLevel()};
  for (Level* level : levels) SquareRoom(level, 0, 0, 4);
  fLevel = levels[2];
  // Stands on the same level as the selected point but away from the room, to tell marking around
  // a point from marking a whole level.
  Wall* far = Join(Point(20, 0), Point(24, 0));
  fBuilding->SetSelection(0);
  levels[2]->GetPlan().GetPoints()[0]->SetSelection(true);
  fBuilding->BuildExtendedSelection();
  // True only if every wall of the level carries the mark. It is also true for a level without
  // walls, so the rooms made above are needed for the checks to mean anything.
  const auto extended = [](Level* level) {
    for (Wall* wall : level->GetPlan().GetWalls())
      if (!wall->HasFlag(kWallExtendedByPointFlag)) return false;
    return true;
  };
  // The point is on index 2, so indices 1 and 3 are marked throughout and index 0, two levels
  // away, is not.
  EXPECT_FALSE(extended(levels[0]));
  EXPECT_TRUE(extended(levels[1]));
  // Its own selection marks only the walls around the point.
  EXPECT_FALSE(far->HasFlag(kWallExtendedByPointFlag));
  EXPECT_TRUE(levels[2]->GetPlan().GetWalls()[0]->HasFlag(kWallExtendedByPointFlag));
  EXPECT_TRUE(extended(levels[3]));
}

TEST_F(FacadeSelectionTest, SelectorsOutsideTheConventionVisitNothing) {
  VPoint* point = Point(1, 1);
  // The building has a single level, so 1 and 7 lie past the stack, and -3 and -5 are negative
  // values that stand for no level either.
  for (const int32 selector : {-3, 1, 7, -5}) {
    fBuilding->InitMarqueeSelection(selector);
    fBuilding->SetMarquee(Marquee(0, 0, 2, 2), 0, selector);
    EXPECT_FALSE(Selected(point)) << selector;
    fBuilding->InvertSelection(selector);
    EXPECT_FALSE(Selected(point)) << selector;
  }
  // Shows that the point does react to a valid index, so the unchanged states above are due to the
  // selectors.
  fBuilding->InvertSelection(0);
  EXPECT_TRUE(Selected(point));
}

TEST_F(FacadeSelectionTest, SelectByNameMatchesUnnamedElementsWithTheEmptyText) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  VPoint* free = Point(9, 9);
  free->SetNameObject(nullptr);
  wall->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("North")));
  fBuilding->SelectByName(TMCString31("North"), 1, kAllLevels);
  EXPECT_TRUE(Selected(wall));
  // Selecting a wall by name takes its end points along, though only the wall was given that name.
  EXPECT_TRUE(Selected(wall->GetStartPoint()));
  EXPECT_FALSE(Selected(free));
  fBuilding->SelectByName(TMCString31(""), 1, kAllLevels);
  EXPECT_TRUE(Selected(free));
}

TEST_F(FacadeSelectionTest, SelectByDomainSelectsEveryElementCarryingIt) {
  Room* room = RoomInside(Square(0, 0, 4));
  Wall* loose = Join(Point(10, 0), Point(14, 0));
  fBuilding->SetSelection(0);
  // The room carries the default floor domain without being given one here; the loose wall, which
  // encloses no room, does not.
  fBuilding->SelectByDomain(kDefaultFloorDomain, 1, kAllLevels);
  EXPECT_TRUE(Selected(room));
  EXPECT_FALSE(Selected(loose));
}

TEST_F(FacadeSelectionTest, InvertSelectionSwapsSelectedAndUnselectedPoints) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(5, 5);
  a->SetSelection(true);
  fBuilding->InvertSelection(kAllLevels);
  EXPECT_FALSE(Selected(a));
  EXPECT_TRUE(Selected(b));
}

TEST_F(FacadeSelectionTest, FirstSelectedElementsComeFromTheLowestLevelThatHasOne) {
  Level* upper = AddLevel();
  // The upper room is made before the lower one, so taking the first made would give the wrong
  // answer: the search has to follow the order of the levels.
  SquareRoom(upper, 0, 0, 4);
  Room* lower = RoomInside(Square(0, 0, 4));
  fBuilding->SetSelection(1);
  EXPECT_EQ(fBuilding->GetFirstSelectedRoom(kAllLevels), lower);
  EXPECT_EQ(fBuilding->GetFirstSelectedWall(kAllLevels)->GetLevel(), fLevel);
  // An index limits the search to that level, so the upper room is found although a lower one is
  // selected too.
  EXPECT_EQ(fBuilding->GetFirstSelectedRoom(1)->GetLevel(), upper);
  EXPECT_EQ(fBuilding->GetFirstSelectedRoof(kAllLevels), nullptr);
}

// What each show/hide option leaves visible of a level holding a room with its walls, a
// free point, a roof and a stairway.
struct ShowHideCase {
  int32 option;
  // The last field is the expected hidden flag of the stairway, which is true for option 4 alone.
  bool levelHidden, wallHidden, roomHidden, roofHidden, freePointHidden, outlineEdit;
};

TEST_F(FacadeSelectionTest, ShowHideAppliesEachOptionToTheLevelsElements) {
  const ShowHideCase cases[] = {
      // Every element hidden first (option 5), then the option.
      {0, false, false, false, false, false, false}, {1, false, false, true, true, true, false},
      {2, false, true, false, true, true, false},    {3, false, true, true, false, true, false},
      {4, true, true, true, true, true, true},       {5, true, true, true, true, true, false},
  };
  // Options 1, 2 and 3 bring back the level with one kind each: walls, rooms or roofs. The free
  // point returns with option 0 only.
  for (const ShowHideCase& c : cases) {
    SCOPED_TRACE(c.option);
    ResetBuilding();
    Room* room = RoomInside(Square(0, 0, 4));
    RoomSubObject* stairway = Stairway(room, TVector2(2, 2));
    VPoint* free = Point(9, 9);
    TMCCountedPtrArray<VPoint> outline;
    for (const TVector2& p : std::vector<TVector2>{{0, 0}, {0, 4}, {4, 4}, {4, 0}}) outline.AddElem(FindOrMake(p));
    Roof* roof = fLevel->MakeRoof(outline, kHipRoof);
    ASSERT_NE(roof, nullptr);
    fBuilding->ShowHide(5);
    fBuilding->ShowHide(c.option);
    EXPECT_EQ(Hidden(fLevel), c.levelHidden);
    EXPECT_EQ(Hidden(GetPlan().GetWalls()[0]), c.wallHidden);
    EXPECT_EQ(Hidden(room), c.roomHidden);
    EXPECT_EQ(Hidden(roof), c.roofHidden);
    EXPECT_EQ(Hidden(free), c.freePointHidden);
    EXPECT_EQ(stairway->HasFlag(kHiddenFlag), c.outlineEdit);
  }
}

TEST_F(FacadeSelectionTest, HideOptionsHideOnlyTheirKind) {
  // option, wall, room, roof hidden afterwards; all shown before.
  const int32 cases[][4] = {{6, 1, 0, 0}, {7, 0, 1, 0}, {8, 0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    ResetBuilding();
    Room* room = RoomInside(Square(0, 0, 4));
    TMCCountedPtrArray<VPoint> outline;
    for (const TVector2& p : std::vector<TVector2>{{0, 0}, {0, 4}, {4, 4}, {4, 0}}) outline.AddElem(FindOrMake(p));
    Roof* roof = fLevel->MakeRoof(outline, kHipRoof);
    // Nothing is hidden beforehand here, so whatever is hidden afterwards was hidden by this one
    // option.
    fBuilding->ShowHide(c[0]);
    EXPECT_EQ(Hidden(GetPlan().GetWalls()[0]), c[1] != 0);
    EXPECT_EQ(Hidden(room), c[2] != 0);
    EXPECT_EQ(Hidden(roof), c[3] != 0);
    EXPECT_FALSE(Hidden(fLevel));
  }
}

TEST_F(FacadeSelectionTest, HolePointsShowAndHideWithOptionsFourAndNine) {
  Room* room = RoomInside(Square(0, 0, 4));
  RoomSubObject* stairway = Stairway(room, TVector2(2, 2));
  stairway->SetSelection(true);
  fBuilding->ShowHide(4);
  EXPECT_TRUE(stairway->HasFlag(kHiddenFlag));
  EXPECT_FALSE(Selected(stairway));
  for (OutlinePoint* p : stairway->GetOutline()) EXPECT_FALSE(Hidden(p));
  // Gives option 9 a selected point to deal with: hiding the outline points must also deselect
  // them, as option 4 did with the stairway.
  stairway->GetOutline()[0]->SetSelection(true);
  fBuilding->ShowHide(9);
  EXPECT_FALSE(stairway->HasFlag(kHiddenFlag));
  for (OutlinePoint* p : stairway->GetOutline()) {
    EXPECT_TRUE(Hidden(p));
    EXPECT_FALSE(Selected(p));
  }
}

TEST_F(FacadeSelectionTest, OptionTenHidesTheSelectionAndMakesTheStatusStale) {
  Wall* kept = Join(Point(0, 0), Point(4, 0));
  Wall* gone = Join(Point(0, 5), Point(4, 5));
  fBuilding->SetSelection(0);
  gone->SetSelection(true);
  // Asked for beforehand, so that the 0 read from fStatusValid at the end is the work of ShowHide
  // and not of a status never requested.
  fBuilding->GetStatus();
  fBuilding->ShowHide(10);
  EXPECT_TRUE(Hidden(gone));
  // The wall's end points are hidden with it, while those of the kept wall stay visible.
  EXPECT_TRUE(Hidden(gone->GetStartPoint()));
  EXPECT_FALSE(Hidden(kept));
  EXPECT_FALSE(Hidden(kept->GetStartPoint()));
  EXPECT_EQ(Data().fStatusValid, 0);
}

TEST_F(FacadeSelectionTest, HidingThenShowingALevelShowsItsFreePointsAgain) {
  // This point belongs to no wall, so showing the walls with their ends would not be enough to
  // bring it back.
  VPoint* free = Point(9, 9);
  Join(Point(0, 0), Point(4, 0));
  fBuilding->ShowHide(5);
  fBuilding->ShowHide(0);
  EXPECT_FALSE(Hidden(free));
  for (VPoint* point : GetPlan().GetPoints()) EXPECT_FALSE(Hidden(point));
}

}  // namespace

namespace {

TEST_F(FacadeSelectionTest, InsertingALevelMovesTheExtendedSelectionWithTheStack) {
  SquareRoom(fLevel, 0, 0, 4);
  Level* upper = AddLevel();
  SquareRoom(upper, 0, 0, 4);
  fBuilding->SetSelection(0);
  fLevel->GetPlan().GetPoints()[0]->SetSelection(true);
  fBuilding->BuildExtendedSelection();
  // Makes sure that the mark is there to begin with; otherwise the loop at the end would pass
  // without showing anything.
  ASSERT_TRUE(upper->GetPlan().GetWalls()[0]->HasFlag(kWallExtendedByPointFlag));
  // A level between them: the upper one is no longer next to the moved point.
  fBuilding->InsertNewLevel(1, 0, -1);
  // The insertion pushes this level from index 1 to 2, while the selected point stays on index 0.
  // The marks have to be worked out again for the new neighbours, not kept with the walls.
  ASSERT_EQ(upper->GetIndex(), 2);
  for (Wall* wall : upper->GetPlan().GetWalls()) EXPECT_FALSE(wall->HasFlag(kWallExtendedByPointFlag));
}

}  // namespace
