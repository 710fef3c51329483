/*
 * Builds small plans with the fixture, selects parts of them and compares the summary GetStatus
 * returns with expected counts, merged values, points and boxes. Selected elements that agree on a
 * value pass it into the summary, those that differ give a marker, and an empty selection gives
 * reset values. The summary is cached behind fStatusValid, so a test that changes flags or
 * settings after a status was taken sets that field to 0 before asking again. The order in which
 * elements are visited matters too: it decides the first and second point and which of two equal
 * coordinates the box keeps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building/FacadeFixture.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/BuildingConstants.h"

namespace {

using StatusTest = FacadeFixture;

// The selection box of a fresh status, checked against the one GetBoundingBox gathers
// from the selection.
TBBox3D StatusBoxAsGathered(BuildingPrim* building) {
  // Makes GetStatus work the box out from the present selection, so that a status kept from an
  // earlier call is not what gets compared.
  building->GetData().fStatusValid = 0;
  const TBBox3D status = building->GetStatus()->fSelectionBox;
  TBBox3D gathered;
  building->GetBoundingBox(gathered, 0, 1);
  EXPECT_EQ(status.fMin, gathered.fMin);
  EXPECT_EQ(status.fMax, gathered.fMax);
  return status;
}

// The totals cover the whole building whether selected or not: the square gives four walls, four
// corners and one room, and AddLevel brings the levels to two.
TEST_F(StatusTest, NothingSelectedGivesResetValuesAndTheTotals) {
  RoomInside(Square(0, 0, 4));
  AddLevel();
  fBuilding->SetSelection(0);
  const PrimitiveStatus* s = fBuilding->GetStatus();
  EXPECT_EQ(s->fAnySelected, 0);
  EXPECT_EQ(s->fLevels, 2);
  EXPECT_EQ(s->fWalls, 4);
  EXPECT_EQ(s->fRooms, 1);
  EXPECT_EQ(s->fPlanPoints, 4);
  EXPECT_EQ(s->fSelectedWalls + s->fSelectedRooms + s->fSelectedPoints, 0);
  // The reset value -2 differs from the -1 that disagreeing walls give, so "nothing selected" and
  // "mixed" can be told apart.
  EXPECT_EQ(s->fWallThickness, -2.0f);
  EXPECT_EQ(s->fObjectPlacementType, 8);
  EXPECT_EQ(s->fObjectOffset, kNoVector);
  EXPECT_EQ(s->fWallName, kNoName);
  // This field is a single number, so its reset value is one component of the vector marker.
  EXPECT_EQ(s->fWallArcOffset, kNoVector.x);
}

// Only the second wall's thickness is changed, so that field turns to -1, while the height, left
// alike on both walls, keeps its common value 3.
TEST_F(StatusTest, DifferingValuesGiveTheirMarkers) {
  Wall* a = Join(Point(0, 0), Point(4, 0));
  Wall* b = Join(Point(0, 5), Point(4, 5));
  b->SetThickness(0.3f);
  a->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("A")));
  b->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("B")));
  fBuilding->SetSelection(1);
  const PrimitiveStatus* s = fBuilding->GetStatus();
  EXPECT_EQ(s->fSelectedWalls, 2);
  EXPECT_EQ(s->fWallThickness, -1.0f);
  EXPECT_EQ(s->fWallHeight, 3.0f);
  EXPECT_EQ(s->fWallName, kMultiName);
}

TEST_F(StatusTest, CrenellatedAndPlainWallsAreCountedApart) {
  fLevel->MakeWall(Point(0, 0), Point(4, 0), kCrenelWallOpt1, 0);
  Wall* plain = Join(Point(0, 5), Point(4, 5));
  // Extra height is set on the plain wall alone, and the summary must still read 1: the
  // crenellated wall selected beside it must not make the value mixed.
  plain->ExtraHeight(true);
  fBuilding->SetSelection(1);
  const PrimitiveStatus* s = fBuilding->GetStatus();
  EXPECT_EQ(s->fSelectedCrenelWalls, 1);
  EXPECT_EQ(s->fSelectedPlainWalls, 1);
  EXPECT_EQ(s->fWallExtraHeight, 1);
}

TEST_F(StatusTest, SegmentIsSelectedForOneWallWithItsEndsOrTwoNeighbouringHolePoints) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  Join(Point(0, 5), Point(4, 5));
  fBuilding->SetSelection(0);
  wall->SetSelection(true);
  EXPECT_EQ(fBuilding->GetStatus()->fSegmentSelected, 1);
  fBuilding->SetSelection(0);
  // The bare flag marks the wall and leaves its end points unmarked, unlike SetSelection above,
  // and a wall without its ends must not count as a segment.
  wall->SetFlag(kSelectedFlag);
  Data().fStatusValid = 0;
  EXPECT_EQ(fBuilding->GetStatus()->fSegmentSelected, 0);

  fBuilding->SetSelection(0);
  WallSubObject* window = Window(wall, 2);
  const TMCCountedPtrArray<OutlinePoint>& outline = window->GetOutline();
  // Points 0 to 2 are read below, so a shorter outline has to end the test here.
  ASSERT_GE(outline.GetElemCount(), 4u);
  outline[0]->SetFlag(kSelectedFlag);
  outline[1]->SetFlag(kSelectedFlag);
  Data().fStatusValid = 0;
  EXPECT_EQ(fBuilding->GetStatus()->fSegmentSelected, 1);
  // A third selected point means the selection no longer names a single segment, although points 0
  // and 1 are still neighbours.
  outline[2]->SetFlag(kSelectedFlag);
  Data().fStatusValid = 0;
  EXPECT_EQ(fBuilding->GetStatus()->fSegmentSelected, 0);
}

TEST_F(StatusTest, MixedPlacementTypesGiveMinusOne) {
  Wall* wall = Join(Point(0, 0), Point(8, 0));
  WallSubObject* a = Window(wall, 2);
  WallSubObject* b = Window(wall, 6);
  fBuilding->SetSelection(0);
  a->SetSelection(true);
  b->SetSelection(true);
  // type of a, type of b, summary
  const int32 cases[][3] = {{2, 3, -1}, {2, 2, 2}, {7, 7, 7}, {7, 2, -1}};
  // Both windows stay selected while their types change. Types 2 and 3 differ and give -1, while 7
  // and 7 agree and give 7; the status is marked stale in each round so that it is not answered
  // from the round before.
  for (const auto& c : cases) {
    a->SetPlacementType(c[0]);
    b->SetPlacementType(c[1]);
    Data().fStatusValid = 0;
    EXPECT_EQ(fBuilding->GetStatus()->fObjectPlacementType, c[2]) << c[0] << " " << c[1];
  }
}

// The plan point is both created and flagged before the eave point, yet must come second, which
// shows that neither creation order nor selection order counts.
TEST_F(StatusTest, FirstAndSecondPointAreTheFirstTwoSelectedInVisitingOrder) {
  VPoint* plan = Point(7, 7);
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& p : std::vector<TVector2>{{0, 0}, {0, 4}, {6, 4}, {6, 0}}) outline.AddElem(Point(p.x, p.y));
  Roof* roof = fLevel->MakeRoof(outline, kHipRoof);
  ASSERT_NE(roof, nullptr);
  // Clears everything first, so that the two points flagged below are the only selected ones and
  // the count of 2 holds.
  fBuilding->SetSelection(0);
  plan->SetFlag(kSelectedFlag);
  RoofPoint* eave = roof->GetZone().GetSections()[0].fBottom;
  eave->SetFlag(kSelectedFlag);
  // The two points are of different kinds and carry different names, so the point name has to
  // merge across kinds to give the multi marker.
  plan->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("P")));
  eave->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("Q")));
  const PrimitiveStatus* s = fBuilding->GetStatus();
  // Roof points come before plan points.
  EXPECT_TRUE(Near(s->fFirstPoint, eave->GetPosition()));
  EXPECT_TRUE(Near(s->fSecondPoint, TVector2(7, 7)));
  EXPECT_EQ(s->fSelectedPoints, 2);
  EXPECT_EQ(s->fPointName, kMultiName);
  // The building's own lookups must return the very same point objects, in the same order as the
  // positions in the status.
  EXPECT_EQ(fBuilding->GetFirstSelectedPoint(kAllLevels), eave);
  EXPECT_EQ(fBuilding->GetSecondSelectedPoint(kAllLevels), plan);
}

TEST_F(StatusTest, StatusIsRecomputedOnlyWhenStale) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  fBuilding->SetSelection(1);
  EXPECT_EQ(fBuilding->GetStatus()->fSelectedWalls, 1);
  // Clearing the flag directly does not mark the status stale, so the next call still answers 1
  // from the kept summary.
  wall->ClearFlag(kSelectedFlag);
  EXPECT_EQ(fBuilding->GetStatus()->fSelectedWalls, 1);
  // A change made through the building does mark it stale; the mark itself is checked here, not a
  // new count.
  fBuilding->InvertSelection(kAllLevels);
  EXPECT_EQ(Data().fStatusValid, 0);
}

TEST_F(StatusTest, SelectionOnAHiddenLevelIsCounted) {
  Join(Point(0, 0), Point(4, 0));
  fBuilding->SetSelection(1);
  fLevel->SetFlag(kHiddenFlag);
  Data().fStatusValid = 0;
  const PrimitiveStatus* s = fBuilding->GetStatus();
  EXPECT_EQ(s->fSelectedWalls, 1);
  EXPECT_EQ(s->fLevelsWithSelection, 1);
}

TEST_F(StatusTest, SelectionBoxGathersTheSelectedElementsOfEveryLevel) {
  Join(Point(0, 0), Point(4, 0));
  Level* middle = AddLevel();
  Room* unselected = SquareRoom(middle, 0, 0, 4);
  Level* top = AddLevel();
  Room* selected = SquareRoom(top, 10, 10, 2);
  fBuilding->SetSelection(0);
  // Each call also compares the status box with the gathered one, so a bare box() is a check in
  // itself.
  const auto box = [this] { return StatusBoxAsGathered(fBuilding); };
  // Nothing selected: no level has extent, the unit box stands for the building.
  EXPECT_EQ(box().fMin, TVector3(-1, -1, -1));
  fLevel->GetPlan().GetWalls()[0]->SetSelection(1);
  selected->SetSelection(1);
  // The selected wall on the lowest level starts at x = 0 and the selected room on the top level
  // reaches 10 + 2 = 12, so the box has to span both levels.
  const TBBox3D both = box();
  EXPECT_EQ(both.fMin.x, 0.0f);
  EXPECT_EQ(both.fMax.x, 12.0f);
  EXPECT_EQ(both.fMax.y, 12.0f);
  // A selected window on a wall that is not selected adds its centre.
  Wall* wall = unselected->GetPathWall(0);
  Window(wall, 1)->SetSelection(1);
  // Selecting the window must leave its wall unselected, or the wall would put its own points into
  // the box and hide what the window adds.
  EXPECT_FALSE(Selected(wall));
  box();
}

TEST_F(StatusTest, FreePointsJoinTheSelectionBoxAfterTheSelectedPoints) {
  // The box keeps the first of two equal coordinates it meets: -0 from the selected
  // wall's points, met before the free point's +0, gives the minimum its sign.
  Wall* wall = Join(Point(-0.0f, 1), Point(-0.0f, 5));
  // This point lies between the wall's ends, at y = 3 within 1 to 5, so the only thing it could
  // change in the box is the sign of the zero.
  Point(0.0f, 3);
  // The ends of this unselected wall must stay out of the box: they would push the maximum x to 9
  // and the minimum y to 0.
  Join(Point(8, 0), Point(9, 0));
  fBuilding->SetSelection(0);
  wall->SetSelection(1);
  const TBBox3D status = StatusBoxAsGathered(fBuilding);
  // The sign bit is read because -0 and +0 compare equal, so EXPECT_EQ could not tell which of
  // them was kept.
  EXPECT_TRUE(std::signbit(status.fMin.x));
  EXPECT_EQ(status.fMax.x, 0.0f);
  EXPECT_EQ(status.fMin.y, 1.0f);
}

TEST_F(StatusTest, NamesMergeByTheirText) {
  // These counted pointers keep the names alive for the whole test, since the cases below hold
  // plain pointers and the building is reset between them.
  TMCCountedPtr<Name> a;
  Name::Create(&a, TMCString31("A"));
  TMCCountedPtr<Name> sameText;
  Name::Create(&sameText, TMCString31("A"));
  TMCCountedPtr<Name> b;
  Name::Create(&b, TMCString31("B"));
  struct Case {
    const char* what;
    std::vector<Name*> names;
    TMCDynamicString expected;
  };
  // Text decides, not object identity. Once mixed, the result stays mixed: A, B, A does not return
  // to A. Having no name counts as a value of its own, so none, none, A is mixed as well.
  const std::vector<Case> cases = {
      {"one name", {a}, TMCDynamicString("A")},
      {"one name object twice", {a, a}, TMCDynamicString("A")},
      {"two objects of one text", {a, sameText, a}, TMCDynamicString("A")},
      {"a second text", {a, a, b}, kMultiName},
      {"back to the first text", {a, b, a}, kMultiName},
      {"no names", {nullptr, nullptr}, kNoName},
      {"a name after none", {nullptr, nullptr, a}, kMultiName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetBuilding();
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      // Rows 3 apart (y = 0, 3, 6) keep the walls from sharing end points, so each wall's points
      // can carry its own name.
      const float y = static_cast<float>(i) * 3;
      Wall* wall = Join(Point(0, y), Point(4, y));
      wall->SetNameObject(c.names[i]);
      // The end points get the wall's name too, so that fPointName has to merge to the same result
      // as fWallName.
      wall->GetStartPoint()->SetNameObject(c.names[i]);
      wall->GetEndPoint()->SetNameObject(c.names[i]);
    }
    fBuilding->SetSelection(1);
    const PrimitiveStatus* s = fBuilding->GetStatus();
    EXPECT_EQ(s->fWallName, c.expected);
    EXPECT_EQ(s->fPointName, c.expected);
  }
}

TEST_F(StatusTest, RoomsAndTheirObjectsAreSummedWithTheWalls) {
  Room* left = SquareRoom(fLevel, 0, 0, 4);
  Room* right = SquareRoom(fLevel, 10, 0, 4);
  Window(left->GetPathWall(0), 2);
  RoomSubObject* stairway = Stairway(right, TVector2(12, 2));
  fBuilding->SetSelection(0);
  left->SetSelection(1);
  right->SetSelection(1);
  stairway->SetSelection(1);
  left->SetWallsShadingDomain(5);
  right->SetWallsShadingDomain(5);
  Data().fStatusValid = 0;
  const PrimitiveStatus* s = fBuilding->GetStatus();
  EXPECT_EQ(s->fSelectedRooms, 2);
  EXPECT_EQ(s->fRoomWallsDomain, 5);
  // The window is counted in the total although it is not selected; selecting its room must not
  // select it, hence the 0 for selected wall objects below.
  EXPECT_EQ(s->fWallObjects, 1);
  EXPECT_EQ(s->fRoomObjects, 1);
  EXPECT_EQ(s->fSelectedWallObjects, 0);
  EXPECT_EQ(s->fSelectedRoomObjects, 1);
  // The stairway is the only selected object, so its own placement type is passed through
  // unmerged.
  EXPECT_EQ(s->fObjectPlacementType, stairway->GetPlacementType());

  // Domains 5 and 6 now disagree and give -1; once the left room is deselected, the right room's 6
  // stands alone.
  right->SetWallsShadingDomain(6);
  Data().fStatusValid = 0;
  EXPECT_EQ(fBuilding->GetStatus()->fRoomWallsDomain, -1);
  left->SetSelection(0);
  Data().fStatusValid = 0;
  EXPECT_EQ(fBuilding->GetStatus()->fRoomWallsDomain, 6);
}

TEST_F(StatusTest, PointFieldsFollowTheVisitingOrderAcrossLevelsAndKinds) {
  // Each level: its plan points (x, name) and, when `hole` is set, a selected outline
  // point of a window on its first wall with that name; a level's outline points come
  // before its plan points.
  struct LevelPoints {
    std::vector<std::pair<float, const char*>> plan;
    const char* hole;
  };
  struct Case {
    const char* what;
    std::vector<LevelPoints> levels;
    TMCDynamicString name;
    float firstX;
    float secondX;  // -1 for the outline point
  };
  // In the fourth case the order is the plan point at x = 0 on the first level, the outline point
  // on the second, then the plan point at x = 2, so the outline point is second and secondX is -1.
  const std::vector<Case> cases = {
      {"one name on every level", {{{{0, "A"}, {1, "A"}}, nullptr}, {{{2, "A"}}, nullptr}}, TMCDynamicString("A"), 0, 1},
      {"a second name on the next level", {{{{0, "A"}}, nullptr}, {{{2, "B"}}, nullptr}}, kMultiName, 0, 2},
      {"a second name on one level", {{{{0, "A"}, {1, "B"}, {3, "A"}}, nullptr}}, kMultiName, 0, 1},
      {"the outline point before the plan points", {{{{0, "A"}}, nullptr}, {{{2, "A"}}, "A"}},
       TMCDynamicString("A"), 0, -1},
      {"an outline point of another name", {{{}, nullptr}, {{{2, "A"}, {3, "A"}}, "B"}}, kMultiName, -1, 2},
      {"no plan point before the outline point", {{{}, "A"}, {{{2, "A"}}, nullptr}}, TMCDynamicString("A"), -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetBuilding();
    // Counts from 1 because a reset building already has its first level.
    for (std::size_t i = 1; i < c.levels.size(); ++i) AddLevel();
    std::vector<OutlinePoint*> holes;
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      // The fixture's helpers build on fLevel, so it is pointed at each level in turn and put back
      // afterwards.
      Level* keep = fLevel;
      fLevel = fBuilding->GetLevel(static_cast<uint32>(i));
      // The wall lies at y = 10, away from the named points at y = 0, so that its ends can be left
      // out of the selection by their y.
      Wall* wall = Join(Point(0, 10), Point(8, 10));
      WallSubObject* window = c.levels[i].hole ? Window(wall, 2) : nullptr;
      for (const auto& [x, name] : c.levels[i].plan)
        fLevel->MakePoint(TVector2(x, 0))->SetNameObject(Data().GetNames().GetOrAdd(TMCString31(name)));
      fLevel = keep;
      if (window) {
        OutlinePoint* hole = window->GetOutline()[0];
        hole->SetNameObject(Data().GetNames().GetOrAdd(TMCString31(c.levels[i].hole)));
        holes.push_back(hole);
      }
    }
    fBuilding->SetSelection(0);
    for (uint32 i = 0; i < fBuilding->GetLevelCount(); ++i)
      for (VPoint* point : fBuilding->GetLevel(i)->GetPlan().GetPoints())
        if (point->GetPosition().y == 0) point->SetFlag(kSelectedFlag);
    for (OutlinePoint* hole : holes) hole->SetFlag(kSelectedFlag);
    Data().fStatusValid = 0;
    const PrimitiveStatus* s = fBuilding->GetStatus();
    EXPECT_EQ(s->fPointName, c.name);
    // A negative x stands for the outline point. The cases that use -1 each set one hole, so
    // holes[0] exists whenever it is read.
    const auto at = [&holes](float x) { return x < 0 ? holes[0]->GetPosition() : TVector2(x, 0); };
    EXPECT_TRUE(Near(s->fFirstPoint, at(c.firstX)));
    EXPECT_TRUE(Near(s->fSecondPoint, at(c.secondX)));
    EXPECT_TRUE(Near(s->fFirstPoint, fBuilding->GetFirstSelectedPoint(kAllLevels)->GetPosition()));
    EXPECT_TRUE(Near(s->fSecondPoint, fBuilding->GetSecondSelectedPoint(kAllLevels)->GetPosition()));
  }
}

}  // namespace
