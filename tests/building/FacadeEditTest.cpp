/*
 * Small plans are drawn with points and walls, part of them is selected, and one editing call of
 * the building is made; the tests then count what is left and check where it lies. Tests that drag
 * points keep one order: select, build the extended selection, offset, then run the consistency
 * pass, which merges and splits what the move brought together. Other tests cover levels, domains,
 * roofs, flips and room rebuilding. Table tests start each case on a new building, so that counts
 * do not add up across cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "building/FacadeFixture.h"

namespace {

using FacadeEditTest = FacadeFixture;

TEST_F(FacadeEditTest, SplitCutsASelectedWallAtItsMiddle) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  fBuilding->SetSelection(0);
  wall->SetFlag(kSelectedFlag);
  fBuilding->Split(kAllLevels);
  ASSERT_EQ(GetPlan().GetWalls().GetElemCount(), 2u);
  for (Wall* half : GetPlan().GetWalls()) EXPECT_FLOAT_EQ(half->GetStraightLength(), 2);
  // The two ends were made first, so index 2 is the point that the split added.
  VPoint* middle = GetPlan().GetPoints()[2];
  EXPECT_TRUE(Near(middle->GetPosition(), TVector2(2, 0)));
  EXPECT_TRUE(Selected(middle));
}

TEST_F(FacadeEditTest, SplitOfASingleSelectedProfilePointAddsOneAtTheSamePlace) {
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& p : std::vector<TVector2>{{0, 0}, {0, 4}, {6, 4}, {6, 0}}) outline.AddElem(Point(p.x, p.y));
  Roof* roof = fLevel->MakeRoof(outline, kHipRoof);
  ASSERT_NE(roof, nullptr);
  fBuilding->SetSelection(0);
  TMCCountedPtrArray<ProfilePoint>& list = roof->GetProfile().GetList(kRidgeInsideProfile);
  // Emptying the list leaves the point created below alone in it, so the split has no second point
  // to measure to and the added one lands on the same (0.5, 0.25).
  list.ArrayFree();
  TMCCountedPtr<ProfilePoint> point;
  ProfilePoint::CreateProfilePoint(&point, &Data(), TVector2(0.5f, 0.25f), roof, true, false);
  list.AddElem(point);
  point->SetFlag(kSelectedFlag);
  fBuilding->Split(kAllLevels);
  ASSERT_EQ(list.GetElemCount(), 2u);
  EXPECT_TRUE(Near(list[0]->GetPosition(), TVector2(0.5f, 0.25f)));
  // The point was created as ridge and not outside; the entry now at the front must carry the same
  // two properties, whichever of the two it is.
  EXPECT_TRUE(list[0]->IsRidge());
  EXPECT_FALSE(list[0]->IsOutside());
}

TEST_F(FacadeEditTest, SplitInsertsBetweenSelectedNeighboursOfARoofZoneCyclically) {
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& p : std::vector<TVector2>{{0, 0}, {0, 4}, {6, 4}, {6, 0}}) outline.AddElem(Point(p.x, p.y));
  Roof* roof = fLevel->MakeRoof(outline, kHipRoof);
  ASSERT_NE(roof, nullptr);
  fBuilding->SetSelection(0);
  TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  const uint32 n = sections.GetElemCount();
  // Both positions are read before the split, because the insertion shifts the indexes.
  const TVector2 first = sections[0].fBottom->GetPosition();
  const TVector2 last = sections[n - 1].fBottom->GetPosition();
  sections[0].fBottom->SetSelection(true);
  sections[n - 1].fBottom->SetSelection(true);
  fBuilding->Split(kAllLevels);
  ASSERT_EQ(sections.GetElemCount(), n + 1);
  // The first and last sections are neighbours across the end of the array. The section between
  // them enters at index 0, halfway between the two old positions.
  EXPECT_TRUE(Near(sections[0].fBottom->GetPosition(), (first + last) * 0.5f));
}

TEST_F(FacadeEditTest, MergeKeepsTheFirstSelectedPoint) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* c = Point(4, 4);
  VPoint* d = Point(0, 4);
  Join(a, b);
  Join(b, c);
  Join(c, d);
  fBuilding->SetSelection(0);
  // The selected points are taken in plan order, so b is the one that stays. Walls b-c and c-d
  // then have both ends on b and vanish, which leaves a, b and the wall between them.
  for (VPoint* p : {b, c, d}) p->SetFlag(kSelectedFlag);
  fBuilding->Merge(kAllLevels);
  ASSERT_EQ(GetPlan().GetPoints().GetElemCount(), 2u);
  ASSERT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  Wall* left = GetPlan().GetWalls()[0];
  // Compared by pointer: a new point at the same place would not do, since b itself has to
  // survive.
  EXPECT_TRUE(left->GetOtherPoint(a) == b);
}

TEST_F(FacadeEditTest, DeletingAWallKeepsItsPointsAndDeletingAPointTakesItsWalls) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* c = Point(4, 4);
  Wall* ab = Join(a, b);
  Join(b, c);
  fBuilding->SetSelection(0);
  ab->SetFlag(kSelectedFlag);
  fBuilding->DeleteSelection(kAllLevels);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  EXPECT_EQ(GetPlan().GetPoints().GetElemCount(), 3u);
  // Wall b-c is the one left. Deleting its end c takes it too, while a and b stay as free points.
  c->SetSelection(true);
  fBuilding->DeleteSelection(kAllLevels);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 0u);
  EXPECT_EQ(GetPlan().GetPoints().GetElemCount(), 2u);
}

TEST_F(FacadeEditTest, DeletingTwoOfFourRoofSectionsDeletesTheRoof) {
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& p : std::vector<TVector2>{{0, 0}, {0, 4}, {6, 4}, {6, 0}}) outline.AddElem(Point(p.x, p.y));
  Roof* roof = fLevel->MakeRoof(outline, kBoxHipRoof);
  ASSERT_NE(roof, nullptr);
  ASSERT_EQ(roof->GetZone().GetSectionCount(), 4u);
  fBuilding->SetSelection(0);
  // Two of the four sections go, and the two that remain cannot enclose an area, so no roof is
  // kept.
  roof->GetZone().GetSections()[0].fBottom->SetSelection(true);
  roof->GetZone().GetSections()[2].fBottom->SetSelection(true);
  fBuilding->DeleteSelection(kAllLevels);
  EXPECT_EQ(GetPlan().GetRoofs().GetElemCount(), 0u);
}

TEST_F(FacadeEditTest, DeleteInHoleEditionKeepsTheObjectAndDropsItsSelectedPoints) {
  Room* room = RoomInside(Square(0, 0, 8));
  RoomSubObject* stairway = Stairway(room, TVector2(4, 4));
  fBuilding->SetSelection(0);
  Data().fHoleEditionMode = 1;
  const uint32 points = stairway->GetOutline().GetElemCount();
  // With more than three points to begin with, the outline still has at least three after one is
  // dropped.
  ASSERT_GT(points, 3u);
  // The object is selected as well as its point; in this mode the deletion must act on the point
  // alone.
  stairway->SetSelection(true);
  stairway->GetOutline()[0]->SetSelection(true);
  fBuilding->DeleteSelection(kAllLevels);
  ASSERT_EQ(room->GetObjects().GetElemCount(), 1u);
  EXPECT_EQ(stairway->GetOutline().GetElemCount(), points - 1);
}

// Two walls that cross or touch, and what the consistency check of the first leaves.
struct ConsistencyCase {
  const char* name;
  // The first wall runs from s to e, the second from a to b.
  TVector2 s, e, a, b;
  // Walls in the whole plan afterwards, the two drawn ones included.
  uint32 walls;
};

TEST_F(FacadeEditTest, WallConsistencySplitsCrossingsAndLeavesTouches) {
  // The X crosses at (2, 2) and cuts both walls, 2 + 2 = 4. In the touch the second wall merely
  // starts on the first, and nothing is cut. In the last case x = 2 is within tolerance of the
  // first wall's end at 2.00001, so the second wall alone is cut: 1 + 2 = 3.
  const ConsistencyCase cases[] = {
      {"cross in an X", {0, 0}, {4, 4}, {0, 4}, {4, 0}, 4},
      {"touch", {0, 0}, {4, 0}, {2, 0}, {2, 3}, 2},
      {"apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, 2},
      // A crossing that falls on the first wall's end within the point tolerance.
      {"cross at an end", {0, 0}, {2.00001f, 0}, {2, -1}, {2, 1}, 3},
  };
  for (const ConsistencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBuilding();
    Wall* w = Join(Point(c.s.x, c.s.y), Point(c.e.x, c.e.y));
    Wall* other = Join(Point(c.a.x, c.a.y), Point(c.b.x, c.b.y));
    GetPlan().CheckWallConsistency(w, 0, 0);
    EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), c.walls);
    // Splitting must leave the second wall object with its own start; the new wall takes the other
    // part.
    EXPECT_TRUE(Near(other->GetStartPoint()->GetPosition(), c.a));
  }
}

TEST_F(FacadeEditTest, WallConsistencyCrossingAtAnEndSplitsTheOtherWallThere) {
  Wall* w = Join(Point(0, 0), Point(2.00001f, 0));
  Wall* other = Join(Point(2, -1), Point(2, 1));
  // Here the wall is asked directly rather than through the plan, and true reports that something
  // was changed.
  EXPECT_TRUE(w->CheckConsistency(false));
  // The other wall keeps its far ends and meets this one at its end.
  for (Wall* wall : GetPlan().GetWalls()) EXPECT_GT(wall->GetStraightLength(), 0.9f);
  EXPECT_TRUE(Near(other->GetStartPoint()->GetPosition(), TVector2(2, -1)));
  // The first wall and both halves of the other one meet here. A cut of the first wall as well
  // would have left a piece 0.00001 long, which the length check above rules out.
  EXPECT_EQ(w->GetEndPoint()->GetWallCount(), 3u);
}

TEST_F(FacadeEditTest, WallConsistencySplitsAtTheFarEndOfACollinearWallOnIt) {
  VPoint* s = Point(0, 0);
  Wall* w = Join(s, Point(4, 0));
  // Both walls leave s along the same line, so they overlap from 0 to 2 instead of crossing at a
  // point.
  Join(s, Point(2, 0));
  EXPECT_TRUE(GetPlan().CheckWallConsistency(w, 0, 0));
  // The cut at (2, 0) halves a wall of length 4, so the check holds whichever part this object
  // keeps.
  EXPECT_FLOAT_EQ(w->GetStraightLength(), 2);
}

TEST_F(FacadeEditTest, MovedPointOntoAnotherMergesThroughTheConsistencyPass) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* c = Point(8, 1);
  Join(a, b);
  Wall* moved = Join(c, Point(8, 5));
  fBuilding->SetSelection(0);
  c->SetSelection(true);
  // The wall itself must be unselected, so that it follows through its end c alone.
  moved->ClearFlag(kSelectedFlag);
  fBuilding->BuildExtendedSelection();
  // This takes c from (8, 1) to (4, 0), exactly onto b. The plan then has a, the merged point and
  // the far end at (8, 5).
  fBuilding->OffsetSelection(TVector2(-4, -1), kAllLevels);
  fBuilding->CheckSelectionConsistency(kAllLevels);
  ASSERT_EQ(GetPlan().GetPoints().GetElemCount(), 3u);
  // Found by position, so the test does not depend on which of the two points survives. The merged
  // one holds both walls.
  for (VPoint* p : GetPlan().GetPoints())
    if (Near(p->GetPosition(), TVector2(4, 0))) {
      EXPECT_EQ(p->GetWallCount(), 2u);
    }
}

TEST_F(FacadeEditTest, TheConsistencyPassSplitsEveryCrossingTheMovedWallsMakeNearAndFar) {
  Join(Point(-2, 1), Point(2, 1));
  Join(Point(-2, 3), Point(2, 3));
  Join(Point(98, 1), Point(102, 1));
  // The upright walls start 5 to the right of where they will land, clear of the level ones, so
  // every crossing comes from the move.
  VPoint* moved[] = {Point(5, 0), Point(5, 4), Point(105, 0), Point(105, 2)};
  Join(moved[0], moved[1]);
  Join(moved[2], moved[3]);
  fBuilding->SetSelection(0);
  for (VPoint* point : moved) point->SetSelection(true);
  fBuilding->BuildExtendedSelection();
  fBuilding->OffsetSelection(TVector2(-5, 0), kAllLevels);
  fBuilding->CheckSelectionConsistency(kAllLevels);
  // The near wall crosses two walls (after its first split, its half crosses the second),
  // the far one a third: five walls become eleven, each crossing a point of four walls.
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 11u);
  for (const TVector2& crossing : {TVector2(0, 1), TVector2(0, 3), TVector2(100, 1)}) {
    // Stays 0 when no point lies at the crossing, so a missed split fails too.
    uint32 walls = 0;
    for (VPoint* p : GetPlan().GetPoints())
      if (Near(p->GetPosition(), crossing)) walls = p->GetWallCount();
    EXPECT_EQ(walls, 4u) << crossing.x << "," << crossing.y;
  }
}

TEST_F(FacadeEditTest, TheConsistencyPassFindsAWallEndJustOffAMovedWallsLine) {
  VPoint* s = Point(0, 0);
  VPoint* e = Point(4, 1);
  VPoint* q = Point(2, 0.00001f);  // on the line once e is down, though outside its box
  Join(s, e);
  Join(s, q);
  fBuilding->SetSelection(0);
  e->SetSelection(true);
  fBuilding->BuildExtendedSelection();
  fBuilding->OffsetSelection(TVector2(0, -1), kAllLevels);
  fBuilding->CheckSelectionConsistency(kAllLevels);
  // Only s-e and s-q were drawn. A wall from q to e can come only from cutting s-e at q.
  EXPECT_NE(q->GetWall(e), nullptr);
}

TEST_F(FacadeEditTest, EveryMovedPointAlongALongRowMergesOrSplitsWhereItLands) {
  // Ten walls end to end; above them, a free point over every joint and over every
  // wall's middle, all moved down onto the row at once.
  std::vector<VPoint*> row;
  for (int i = 0; i <= 10; ++i) row.push_back(Point(static_cast<float>(10 * i), 0));
  for (int i = 0; i < 10; ++i) Join(row[i], row[i + 1]);
  std::vector<VPoint*> moved;
  // The x values run 0, 5, 10 up to 95: even i lands on a joint, odd i on the middle of a wall.
  // The last joint, at 100, gets no point.
  for (int i = 0; i < 20; ++i) moved.push_back(Point(static_cast<float>(5 * i), 1));
  fBuilding->SetSelection(0);
  for (VPoint* point : moved) point->SetSelection(true);
  fBuilding->BuildExtendedSelection();
  fBuilding->OffsetSelection(TVector2(0, -1), kAllLevels);
  fBuilding->CheckSelectionConsistency(kAllLevels);
  // The joints' points merge away, the middles split their walls.
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 20u);
  // The 11 joints plus the 10 middles. Each middle also cuts one of the 10 walls in two, hence the
  // 20.
  EXPECT_EQ(GetPlan().GetPoints().GetElemCount(), 21u);
  // A moved point left lying beside its joint, unmerged, would have no wall.
  for (VPoint* point : GetPlan().GetPoints()) EXPECT_GE(point->GetWallCount(), 1u);
}

TEST_F(FacadeEditTest, AMovedPointLandingOnTwoPointsMergesWithTheFirstInThePlan) {
  VPoint* first = Point(50, 0);
  Join(first, Point(50, -4));
  VPoint* second = Point(50, 0);
  Join(second, Point(54, 0));
  // None of these walls comes near (50, 0); they only add points that the search for a landing
  // place must not pick.
  for (int i = 0; i < 30; ++i) Join(Point(static_cast<float>(3 * i), 20), Point(static_cast<float>(3 * i), 24));
  VPoint* moved = Point(50, 1);
  fBuilding->SetSelection(0);
  moved->SetSelection(true);
  fBuilding->BuildExtendedSelection();
  fBuilding->OffsetSelection(TVector2(0, -1), kAllLevels);
  fBuilding->CheckSelectionConsistency(kAllLevels);
  // The moved point replaces the earlier of the two and takes over its single wall. The second
  // point stays, although it lies at the same place.
  EXPECT_EQ(GetPlan().GetPoints().FindElem(first), -1);
  EXPECT_NE(GetPlan().GetPoints().FindElem(second), -1);
  EXPECT_EQ(moved->GetWallCount(), 1u);
}

TEST_F(FacadeEditTest, DeletingADomainMovesTheLaterOnesDownOnHiddenLevelsToo) {
  // A new building here has eight domains, 0 to 7, so Brick becomes 8 and Glass 9.
  for (int32 i = 8; i < 10; ++i) fBuilding->AddShadingDomain(TMCString31(i == 8 ? "Brick" : "Glass"));
  Room* shown = RoomInside(Square(0, 0, 4));
  Level* upper = AddLevel();
  Room* hidden = SquareRoom(upper, 0, 0, 4);
  shown->SetDomains(9, 3);
  // On the hidden level the floor uses the later domain and the ceiling the one to be deleted, so
  // one room shows both outcomes: 9 moves down to 8, and the deleted 8 falls back to the default.
  hidden->SetDomains(9, 8);
  upper->ShowHide(5);
  fBuilding->DelShadingDomain(8, -2);
  ASSERT_EQ(fBuilding->GetUVSpaceCount(), 9u);
  EXPECT_EQ(fBuilding->GetShadingDomain(8).fName, "Glass");
  EXPECT_EQ(shown->GetFloorDomain(), 8);
  EXPECT_EQ(hidden->GetFloorDomain(), 8);
  EXPECT_EQ(hidden->GetCeilingDomain(), kDefaultCeilingDomain);
  // The finishes changed while the level was hidden, so its mesh must be marked stale for when it
  // is shown again.
  EXPECT_FALSE(hidden->HasFlag(kRoomMeshValidFlag));
}

TEST_F(FacadeEditTest, DeletingADomainGivesAWallWithOneRoomItsDefaults) {
  Room* room = RoomInside(Square(0, 0, 4));
  fBuilding->AddShadingDomain(TMCString31("Brick"));
  Wall* wall = room->GetPathWall(0);
  // Slot 0 holds the room on the left. Which side that is depends on how the wall was drawn, so
  // the expected values below follow it: 1 on the face towards the room, 0 on the other.
  const bool roomOnLeft = wall->GetRoom(0) == room;
  // All three faces use the domain about to go, so none can keep its value. The call after this
  // one then marks the wall as having finishes of its own.
  wall->SetDomains(8, 8, 8);
  wall->UpdateExplicitDomains();
  ASSERT_TRUE(wall->HasFlag(kWallExplicitDomainsFlag));
  fBuilding->DelShadingDomain(8, -2);
  EXPECT_EQ(wall->GetLeftDomain(), roomOnLeft ? 1u : 0u);
  EXPECT_EQ(wall->GetRightDomain(), roomOnLeft ? 0u : 1u);
  EXPECT_EQ(wall->GetBorderDomain(), 0u);
  EXPECT_FALSE(wall->HasFlag(kWallExplicitDomainsFlag));
}

TEST_F(FacadeEditTest, MakeWallAndPointOnAnIndexNamingNoLevelAnswerNull) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(1, 0);
  // The building has one level, so 0 is the only valid index; negative ones must not be taken as a
  // shorthand for some level.
  for (const int32 level : {-1, -2, 1, 5}) {
    EXPECT_EQ(fBuilding->MakeWall(a, b, kPlainWall, level), nullptr) << level;
    EXPECT_EQ(fBuilding->MakePoint(TVector2(3, 3), level), nullptr) << level;
  }
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 0u);
  EXPECT_EQ(GetPlan().GetPoints().GetElemCount(), 2u);
  // The same two points join once the index is valid, so the nulls above were due to the level
  // alone.
  EXPECT_NE(fBuilding->MakeWall(a, b, kPlainWall, 0), nullptr);
}

TEST_F(FacadeEditTest, NewLevelWalledAroundTheReferenceBoxClosesOneRoom) {
  RoomInside(Square(1, 2, 4));
  ASSERT_TRUE(fBuilding->InsertNewLevel(0, 1, -3));
  ASSERT_EQ(fBuilding->GetLevelCount(), 2u);
  Plan& plan = fBuilding->GetLevel(1)->GetPlan();
  EXPECT_EQ(plan.GetWalls().GetElemCount(), 4u);
  EXPECT_EQ(plan.GetRooms().GetElemCount(), 1u);
}

TEST_F(FacadeEditTest, NewLevelWalledAroundAnEmptyBoxIsEmpty) {
  // Without any point there is no box to wall around. That counts as success: the level is added,
  // just empty.
  ASSERT_TRUE(fBuilding->InsertNewLevel(0, 1, -3));
  ASSERT_EQ(fBuilding->GetLevelCount(), 2u);
  EXPECT_EQ(fBuilding->GetLevel(1)->GetPlan().GetWalls().GetElemCount(), 0u);
}

TEST_F(FacadeEditTest, NewLevelWhoseWallsCannotBeMadeLeavesTheStackUnchanged) {
  // A single free point: a box without extent, whose walls would join a point to itself.
  Point(3, 3);
  EXPECT_FALSE(fBuilding->InsertNewLevel(0, 1, -3));
  EXPECT_EQ(fBuilding->GetLevelCount(), 1u);
}

TEST_F(FacadeEditTest, NewLevelWalledAroundIsWholeOrAbsentWhateverAllocationFails) {
  for (uint64_t n = 1; n < 400; ++n) {
    SCOPED_TRACE(n);
    ResetBuilding();
    RoomInside(Square(0, 0, 4));
    // Makes the n-th allocation from here fail. Once n exceeds what the insertion needs, it
    // succeeds, so the loop covers both outcomes.
    fEnvironment->Memory().FailAllocation(n);
    // A throw leaves this false, so an exception and a plain refusal are held to the same rule:
    // one level, as before.
    bool inserted = false;
    try {
      inserted = fBuilding->InsertNewLevel(0, 1, -3);
    } catch (const TMCException&) {
    }
    // Switched off before the checks and the next reset, which need memory themselves.
    fEnvironment->Memory().FailAllocation(0);
    ASSERT_EQ(fBuilding->GetLevelCount(), inserted ? 2u : 1u);
    if (inserted) {
      EXPECT_EQ(fBuilding->GetLevel(1)->GetPlan().GetWalls().GetElemCount(), 4u);
    }
  }
}

TEST_F(FacadeEditTest, MergeLevelOnePastEitherEndAddsALevelThere) {
  // offset, levels afterwards, the level that received the plan
  const int32 cases[][3] = {{0, 1, 0}, {1, 2, 1}, {-1, 2, 0}, {2, 1, -1}, {-2, 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    ResetBuilding();
    TMCCountedPtr<Level> pasted;
    Level::CreateLevel(&pasted, fBuilding, nullptr, nullptr);
    pasted->MakePoint(TVector2(1, 1));
    fBuilding->MergeLevel(pasted, c[0]);
    ASSERT_EQ(fBuilding->GetLevelCount(), static_cast<uint32>(c[1]));
    for (int32 i = 0; i < c[1]; ++i)
      EXPECT_EQ(fBuilding->GetLevel(i)->GetPlan().GetPoints().GetElemCount(), i == c[2] ? 1u : 0u) << i;
    pasted->GetPlan().ReleaseLinks();
  }
}

TEST_F(FacadeEditTest, RoofGoesOverTheSelectedRoomsElseOverTheTopLevel) {
  Room* lower = RoomInside(Square(0, 0, 4));
  Level* upper = AddLevel();
  SquareRoom(upper, 0, 0, 4);
  fBuilding->SetSelection(0);
  lower->SetSelection(true);
  Roof* roof = fBuilding->BuildRoof(kHipRoof);
  ASSERT_NE(roof, nullptr);
  // The upper level has a room as well, so only the selection can have brought the roof to the
  // lower one.
  EXPECT_EQ(roof->GetLevel(), fLevel);
  // With nothing selected the second call has to fall back on the top level.
  fBuilding->SetSelection(0);
  roof = fBuilding->BuildRoof(kHipRoof);
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(roof->GetLevel(), upper);
}

TEST_F(FacadeEditTest, RoofOverATopLevelWithoutRoomsIsNull) {
  // A single wall encloses nothing, so the level has a wall but no room.
  Join(Point(0, 0), Point(4, 0));
  EXPECT_EQ(fBuilding->BuildRoof(kHipRoof), nullptr);
}

// Each flip axis: where a selected point goes, and whether rooms change sides.
struct FlipCase {
  uint32 axis;
  // Where the corner (4, 0) of the square lands.
  TVector2 moved;
  bool mirror;
};

TEST_F(FacadeEditTest, FlipMirrorsThePointsAndOnATrueMirrorTurnsRoomsAndFaces) {
  // About the origin the first case negates x, the second y and the third both, so (4, 0) goes to
  // (-4, 0), (4, 0) and (-4, 0). Negating both is a half turn, which keeps left and right as they
  // were.
  const FlipCase cases[] = {
      {MakeFourCC("XAXI"), {-4, 0}, true},
      {MakeFourCC("YAXI"), {4, 0}, true},
      {MakeFourCC("ZAXI"), {-4, 0}, false},
  };
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(c.axis);
    ResetBuilding();
    Room* room = RoomInside(Square(0, 0, 4));
    Wall* wall = room->GetPathWall(0);
    // Read before the flip: 0 when the room lies on the wall's left, 1 on its right.
    const int32 slot = wall->GetRoom(0) == room ? 0 : 1;
    // The user's finish on the face towards the room.
    if (slot == 0) {
      wall->SetDomains(9, wall->GetRightDomain(), wall->GetBorderDomain());
    } else {
      wall->SetDomains(wall->GetLeftDomain(), 9, wall->GetBorderDomain());
    }
    wall->UpdateExplicitDomains();
    const bool leftSide = room->IsOnLeftSide();
    fBuilding->SetSelection(1);
    fBuilding->FlipSelection(TVector2(0, 0), static_cast<int32>(c.axis), kAllLevels);
    VPoint* corner = nullptr;
    for (VPoint* p : GetPlan().GetPoints())
      if (Near(p->GetPosition(), c.moved)) corner = p;
    EXPECT_NE(corner, nullptr);
    EXPECT_EQ(room->IsOnLeftSide(), c.mirror ? !leftSide : leftSide);
    const int32 now = wall->GetRoom(0) == room ? 0 : 1;
    EXPECT_EQ(now, c.mirror ? 1 - slot : slot);
    // The finish has to follow the room: on a mirror it moves to the other face together with the
    // room's slot.
    EXPECT_EQ(now == 0 ? wall->GetLeftDomain() : wall->GetRightDomain(), 9u);
    EXPECT_TRUE(wall->HasFlag(kWallExplicitDomainsFlag));
  }
}

TEST_F(FacadeEditTest, RebuiltRoomsTakeAnObjectLeftOutsideEveryRoom) {
  Room* room = RoomInside(Square(0, 0, 4));
  RoomSubObject* stairway = Stairway(room, TVector2(2, 2));
  // The object now lies outside the room; a rebuild of the room must not drop it.
  stairway->SetPolylineCenter(TVector2(7, 2), false);
  // Marks the walls of the room so that it counts as invalid. Both sides are marked, because the
  // room may lie on either side of a wall.
  for (uint32 i = 0; i < room->GetPath().GetElemCount(); ++i) room->GetPathWall(i)->SetFlag(kWallLeftSideMarkFlag | kWallRightSideMarkFlag);
  GetPlan().RebuildInvalidRooms();
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 1u);
  // The object is looked up through the plan's room, as the rebuild may put a new one in place of
  // the old. No room contains (7, 2), yet the object must still have an owner.
  EXPECT_EQ(GetPlan().GetRooms()[0]->GetObjects().GetElemCount(), 1u);
}

}  // namespace

namespace {

TEST_F(FacadeEditTest, MergingEveryPointOfARoomDeletesTheRoom) {
  Room* room = RoomInside(Square(0, 0, 4));
  RoomInside(Square(10, 0, 4));
  RoomSubObject* stairway = Stairway(room, TVector2(2, 2));
  fBuilding->SetSelection(0);
  // With every corner selected, the whole square shrinks to one point and can no longer bound a
  // room.
  for (VPoint* point : room->GetPath()) point->SetFlag(kSelectedFlag);
  fBuilding->Merge(kAllLevels);
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 1u);
  // The untouched square must still have a proper outline.
  for (Room* left : GetPlan().GetRooms()) EXPECT_GE(left->GetPath().GetElemCount(), 3u);
  // The stairway goes to the room that is left rather than with the collapsed one.
  EXPECT_EQ(stairway->GetRoom(), GetPlan().GetRooms()[0]);
}

}  // namespace
