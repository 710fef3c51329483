#include <gtest/gtest.h>

#include "building/FacadeFixture.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/BuildingConstants.h"

namespace {

using StatusTest = FacadeFixture;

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
  EXPECT_EQ(s->fWallThickness, -2.0f);
  EXPECT_EQ(s->fObjectPlacementType, 8);
  EXPECT_EQ(s->fObjectOffset, kNoVector);
  EXPECT_EQ(s->fWallName, kNoName);
  EXPECT_EQ(s->fWallArcOffset, kNoVector.x);
}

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
  wall->SetFlag(kSelectedFlag);
  Data().fStatusValid = 0;
  EXPECT_EQ(fBuilding->GetStatus()->fSegmentSelected, 0);

  fBuilding->SetSelection(0);
  WallSubObject* window = Window(wall, 2);
  const TMCCountedPtrArray<OutlinePoint>& outline = window->GetOutline();
  ASSERT_GE(outline.GetElemCount(), 4u);
  outline[0]->SetFlag(kSelectedFlag);
  outline[1]->SetFlag(kSelectedFlag);
  Data().fStatusValid = 0;
  EXPECT_EQ(fBuilding->GetStatus()->fSegmentSelected, 1);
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
  for (const auto& c : cases) {
    a->SetPlacementType(c[0]);
    b->SetPlacementType(c[1]);
    Data().fStatusValid = 0;
    EXPECT_EQ(fBuilding->GetStatus()->fObjectPlacementType, c[2]) << c[0] << " " << c[1];
  }
}

TEST_F(StatusTest, FirstAndSecondPointAreTheFirstTwoSelectedInVisitingOrder) {
  VPoint* plan = Point(7, 7);
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& p : std::vector<TVector2>{{0, 0}, {0, 4}, {6, 4}, {6, 0}}) outline.AddElem(Point(p.x, p.y));
  Roof* roof = fLevel->MakeRoof(outline, kHipRoof);
  ASSERT_NE(roof, nullptr);
  fBuilding->SetSelection(0);
  plan->SetFlag(kSelectedFlag);
  RoofPoint* eave = roof->GetZone().GetSections()[0].fBottom;
  eave->SetFlag(kSelectedFlag);
  plan->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("P")));
  eave->SetNameObject(Data().GetNames().GetOrAdd(TMCString31("Q")));
  const PrimitiveStatus* s = fBuilding->GetStatus();
  // Roof points come before plan points.
  EXPECT_TRUE(Near(s->fFirstPoint, eave->GetPosition()));
  EXPECT_TRUE(Near(s->fSecondPoint, TVector2(7, 7)));
  EXPECT_EQ(s->fSelectedPoints, 2);
  EXPECT_EQ(s->fPointName, kMultiName);
  EXPECT_EQ(fBuilding->GetFirstSelectedPoint(kAllLevels), eave);
  EXPECT_EQ(fBuilding->GetSecondSelectedPoint(kAllLevels), plan);
}

TEST_F(StatusTest, StatusIsRecomputedOnlyWhenStale) {
  Wall* wall = Join(Point(0, 0), Point(4, 0));
  fBuilding->SetSelection(1);
  EXPECT_EQ(fBuilding->GetStatus()->fSelectedWalls, 1);
  wall->ClearFlag(kSelectedFlag);
  EXPECT_EQ(fBuilding->GetStatus()->fSelectedWalls, 1);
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
  const auto box = [this] {
    Data().fStatusValid = 0;
    const TBBox3D status = fBuilding->GetStatus()->fSelectionBox;
    TBBox3D gathered;
    fBuilding->GetBoundingBox(gathered, 0, 1);
    EXPECT_EQ(status.fMin, gathered.fMin);
    EXPECT_EQ(status.fMax, gathered.fMax);
    return status;
  };
  // Nothing selected: no level has extent, the unit box stands for the building.
  EXPECT_EQ(box().fMin, TVector3(-1, -1, -1));
  fLevel->GetPlan().GetWalls()[0]->SetSelection(1);
  selected->SetSelection(1);
  const TBBox3D both = box();
  EXPECT_EQ(both.fMin.x, 0.0f);
  EXPECT_EQ(both.fMax.x, 12.0f);
  EXPECT_EQ(both.fMax.y, 12.0f);
  // A selected window on a wall that is not selected adds its centre.
  Wall* wall = unselected->GetPathWall(0);
  Window(wall, 1)->SetSelection(1);
  EXPECT_FALSE(Selected(wall));
  box();
}

}  // namespace
