#include <gtest/gtest.h>
#include <pthread.h>

#include "building/PlanFixture.h"

namespace {

using WallTest = PlanFixture;

struct HeightCase {
  const char* name;
  float levelHeight;  // -1: the building's default (3.0)
  float wallHeight;   // stored
  float expected;
};

class WallHeightDefaults : public PlanFixture, public testing::WithParamInterface<HeightCase> {};

TEST_P(WallHeightDefaults, ResolveMinusOneThroughTheLevelToTheBuilding) {
  fLevel->SetLevelHeight(GetParam().levelHeight);
  Wall* wall = WallTo(Point(0, 0), 4, 0);
  wall->SetWallHeight(GetParam().wallHeight);
  EXPECT_FLOAT_EQ(wall->GetWallHeight(), GetParam().expected);
  EXPECT_FLOAT_EQ(wall->GetWallTotalHeight(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Heights, WallHeightDefaults,
                         testing::Values(HeightCase{"BothDefault", -1, -1, 3.0f},
                                         HeightCase{"LevelOfItsOwn", 4.5f, -1, 4.5f},
                                         HeightCase{"WallOfItsOwn", 4.5f, 2.0f, 2.0f}),
                         [](const testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

struct SetCase {
  const char* name;
  float levelHeight;
  float before;
  float set;
  float stored;
  bool invalidates;
};

class WallSetHeight : public PlanFixture, public testing::WithParamInterface<SetCase> {};

TEST_P(WallSetHeight, StoresMinusOneForWhatTheDefaultGives) {
  const SetCase& c = GetParam();
  fLevel->SetLevelHeight(c.levelHeight);
  VPoint* start = Point(0, 0);
  Wall* wall = WallTo(start, 4, 0);
  wall->SetWallHeight(c.before);
  start->ValidateTessellation();
  wall->SetWallHeight(c.set);
  EXPECT_FLOAT_EQ(wall->GetHeight(), c.stored);
  EXPECT_EQ(!start->HasFlag(kColumnValidFlag), c.invalidates);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, WallSetHeight,
    testing::Values(SetCase{"LevelsOwnHeight", 4.5f, 2, 4.5f, -1, true},
                    SetCase{"BuildingDefaultOnATallerLevel", 4.5f, -1, 3.0f, 3.0f, true},
                    SetCase{"CurrentValue", -1, 2, 2, 2, false},
                    SetCase{"DefaultAgainWhenAlreadyDefault", -1, -1, 3.0f, -1, false}),
    [](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

TEST_F(WallTest, ChangingAWallInvalidatesTheWallsAroundItsEnds) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* c = Point(8, 0);
  VPoint* d = Point(12, 0);
  VPoint* e = Point(16, 0);
  Wall* ab = Join(a, b);
  Join(b, c);
  Wall* cd = Join(c, d);
  Wall* de = Join(d, e);
  for (Wall* wall : GetPlan().GetWalls()) wall->SetFlag(kWallMeshValidFlag);
  for (VPoint* point : GetPlan().GetPoints()) point->SetFlag(kColumnValidFlag);
  ab->SetThickness(0.4f);
  // Through b: the walls at b and the walls at their far ends, c's included; the columns
  // at the ends of the walls at b, not at d, where no wall changed.
  EXPECT_FALSE(cd->HasFlag(kWallMeshValidFlag));
  EXPECT_FALSE(c->HasFlag(kColumnValidFlag));
  EXPECT_TRUE(d->HasFlag(kColumnValidFlag));
  EXPECT_TRUE(de->HasFlag(kWallMeshValidFlag));
  EXPECT_TRUE(e->HasFlag(kColumnValidFlag));
  ab->InvalidateTessellation(false);
  EXPECT_FALSE(ab->HasFlag(kWallMeshValidFlag));
}

TEST_F(WallTest, ThicknessFollowsTheSameMinusOneRule) {
  Wall* wall = WallTo(Point(0, 0), 4, 0);
  EXPECT_FLOAT_EQ(wall->GetThickness(), -1);
  EXPECT_FLOAT_EQ(wall->GetEffectiveThickness(), 0.2f);
  wall->SetThickness(0.3f);
  EXPECT_FLOAT_EQ(wall->GetThickness(), 0.3f);
  wall->SetThickness(0.2f);
  EXPECT_FLOAT_EQ(wall->GetThickness(), -1);
}

TEST_F(WallTest, NewWallHasItsDefaults) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  Wall* wall = Join(a, b);
  EXPECT_EQ(wall->GetFlags(), 0u);
  EXPECT_EQ(wall->GetArcPointCount(), 2);
  EXPECT_EQ(wall->GetArcOffset(), 0);
  EXPECT_EQ(wall->GetLeftDomain(), 0u);
  EXPECT_EQ(wall->GetRightDomain(), 0u);
  EXPECT_EQ(wall->GetBorderDomain(), 0u);
  EXPECT_EQ(a->GetWallCount(), 1u);
  EXPECT_EQ(b->GetWallCount(), 1u);
  EXPECT_EQ(GetPlan().GetWalls().FindElem(wall), 0);
  EXPECT_FALSE(wall->GetName().IsEmpty());
  EXPECT_EQ(Join(b, a), wall);
  EXPECT_EQ(Join(a, a), nullptr);
  EXPECT_EQ(fLevel->MakeWall(a, Point(9, 9), static_cast<EWallType>(6), 0), nullptr);
}

struct SegmentCase {
  const char* name;
  float chord;
  float offset;
  int32 count;
};

class WallArcSegments : public PlanFixture, public testing::WithParamInterface<SegmentCase> {};

TEST_P(WallArcSegments, GrowWithTheBulgeAndStayBounded) {
  Wall* wall = WallTo(Point(0, 0), GetParam().chord, 0);
  wall->SetArcOffset(GetParam().offset);
  wall->ComputeArcSegmentCount();
  EXPECT_EQ(wall->GetArcPointCount(), GetParam().count);
  // The centre line answers whatever the count.
  const TVector2 d = wall->GetCurvedDirection(wall->GetStartPoint());
  EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

INSTANTIATE_TEST_SUITE_P(Arcs, WallArcSegments,
                         testing::Values(SegmentCase{"Straight", 4, 0, 2}, SegmentCase{"Shallow", 4, 0.5f, 4},
                                         SegmentCase{"NegativeBulge", 4, -0.5f, 4},
                                         SegmentCase{"HugeBulge", 4, 1e9f, kMaxArcPointCount},
                                         SegmentCase{"ZeroChord", 0, 1, 2}),
                         [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

TEST_F(WallTest, CurvedDirectionFollowsTheArcOfEitherSign) {
  Wall* wall = WallTo(Point(0, 0), 2, 0);
  wall->SetArcPointCount(3);
  wall->SetArcOffset(1);
  const float h = std::sqrt(0.5f);
  EXPECT_TRUE(Near(wall->GetCurvedDirection(wall->GetStartPoint()), TVector2(h, -h)));
  EXPECT_TRUE(Near(wall->GetCurvedDirection(wall->GetEndPoint()), TVector2(-h, -h)));
  EXPECT_TRUE(Near(wall->GetMidPointPos(), TVector2(1, -1)));
  wall->SetArcOffset(-1);
  EXPECT_TRUE(Near(wall->GetCurvedDirection(wall->GetStartPoint()), TVector2(h, h)));
  EXPECT_TRUE(Near(wall->GetStraightDirection(wall->GetEndPoint()), TVector2(-1, 0)));
}

TEST_F(WallTest, FacePositionsAndFrameOfAStraightWall) {
  fLevel->SetDistanceToGround(0);
  Wall* wall = WallTo(Point(1, 1), 5, 4);
  const ThickCircleArc::PosAround at = wall->GetWallData(TVector2(2.4f, 3.3f), true);
  // Halfway along the chord, whose length is 5; the left face lies to the left of start -> end.
  EXPECT_TRUE(Near(at.fCenter, TVector2(3, 2.5f), 1e-4f)) << at.fCenter.x << ", " << at.fCenter.y;
  EXPECT_TRUE(Near(at.fLeft, TVector2(3 - 0.06f, 2.5f + 0.08f), 1e-4f));
  EXPECT_TRUE(Near(at.fRight, TVector2(3 + 0.06f, 2.5f - 0.08f), 1e-4f));
  const ThickCircleArc::PosAround past = wall->GetWallData(TVector2(9, 7), true);
  EXPECT_TRUE(Near(past.fCenter, TVector2(5, 4), 1e-4f));

  TVector3 origin, u, v, n;
  wall->GetBase(origin, u, v, n);
  EXPECT_EQ(origin, TVector3(1, 1, 0));
  EXPECT_NEAR(u.x, 0.8f, 1e-6f);
  EXPECT_NEAR(u.y, 0.6f, 1e-6f);
  EXPECT_EQ(v, TVector3(0, 0, 1));
  EXPECT_NEAR(n.x, 0.6f, 1e-6f);
  EXPECT_NEAR(n.y, -0.8f, 1e-6f);
}

TEST_F(WallTest, HidingLeavesTheEndsAndShowingRevealsThem) {
  VPoint* a = Point(0, 0);
  Wall* wall = WallTo(a, 4, 0);
  wall->SetSelection(true);
  wall->HideWall();
  EXPECT_TRUE(wall->HasFlag(kHiddenFlag));
  EXPECT_FALSE(wall->HasFlag(kSelectedFlag));
  EXPECT_FALSE(a->HasFlag(kHiddenFlag));
  a->HidePoint();
  EXPECT_TRUE(a->HasFlag(kHiddenFlag));
  EXPECT_FALSE(a->HasFlag(kSelectedFlag));
  TMCClassArray<TVector2> around;
  a->GetSurroundingPoints(around);
  EXPECT_TRUE(around.IsEmpty());
  wall->ShowWall();
  EXPECT_FALSE(a->HasFlag(kHiddenFlag));
  a->GetSurroundingPoints(around);
  ASSERT_EQ(around.GetElemCount(), 1u);
  EXPECT_EQ(around[0], TVector2(4, 0));
}

TEST_F(WallTest, ZeroLengthWallHasNoDirection) {
  VPoint* a = Point(1, 1);
  Wall* wall = Join(a, Point(1, 1));
  EXPECT_EQ(wall->GetStraightDirection(a), TVector2(0, 0));
  EXPECT_EQ(wall->GetStraightLength(), 0);
}

TEST_F(WallTest, SplitAtTheMiddleMakesASelectedPointAndTwoHalves) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  Wall* wall = Join(a, b);
  wall->SetThickness(0.3f);
  VPoint* middle = wall->Split(TVector2(2, 1));
  ASSERT_NE(middle, nullptr);
  EXPECT_TRUE(Near(middle->GetPosition(), TVector2(2, 0)));
  EXPECT_TRUE(middle->HasFlag(kSelectedFlag));
  EXPECT_EQ(wall->GetEndPoint(), middle);
  EXPECT_FLOAT_EQ(wall->GetStraightLength(), 2);
  ASSERT_EQ(GetPlan().GetWalls().GetElemCount(), 2u);
  Wall* clone = middle->GetWall(b);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetStartPoint(), middle);
  EXPECT_FLOAT_EQ(clone->GetStraightLength(), 2);
  EXPECT_FLOAT_EQ(clone->GetThickness(), 0.3f);
  EXPECT_EQ(b->GetWallCount(), 1u);
  EXPECT_EQ(middle->GetWallCount(), 2u);
}

TEST_F(WallTest, SplitOnOrBeyondAnEndChangesNothing) {
  Wall* wall = WallTo(Point(0, 0), 4, 0);
  for (const TVector2& at : {TVector2(0, 0), TVector2(4, 2), TVector2(-1, 0), TVector2(5, 0)})
    EXPECT_EQ(wall->Split(at), nullptr) << at.x;
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  EXPECT_EQ(GetPlan().GetPoints().GetElemCount(), 2u);
}

TEST_F(WallTest, SplitAtAFreePointClonesTheFarPart) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  Wall* wall = Join(a, b);
  TMCCountedPtr<Room> room = LooseRoom();
  wall->SetRoom(0, room);
  VPoint* p = Point(1, 0);
  EXPECT_TRUE(wall->Split(p));
  EXPECT_EQ(wall->GetEndPoint(), p);
  Wall* far = p->GetWall(b);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->GetRoom(0), room.get());
  EXPECT_TRUE(p->HasFlag(kSelectedFlag));
}

TEST_F(WallTest, SplitAtAPointJoinedToBothEndsDeletesTheWallAndHandsOverItsRooms) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* p = Point(2, 0);
  Wall* toA = Join(p, a);  // runs against the wall
  Wall* toB = Join(p, b);  // runs with it
  Wall* wall = Join(a, b);
  TMCCountedPtr<Room> room = LooseRoom();
  wall->SetRoom(0, room);
  EXPECT_FALSE(wall->Split(p));
  EXPECT_EQ(GetPlan().GetWalls().FindElem(wall), -1);
  EXPECT_EQ(toA->GetRoom(1), room.get());
  EXPECT_EQ(toB->GetRoom(0), room.get());
  EXPECT_TRUE(toA->HasFlag(kWallRightSideMarkFlag));
  EXPECT_TRUE(toB->HasFlag(kWallLeftSideMarkFlag));
}

TEST_F(WallTest, ReplacingAnEndByAPointAlreadyJoinedDeletesTheDuplicate) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* c = Point(4, 4);
  Wall* kept = Join(c, b);
  Wall* wall = Join(a, b);
  TMCCountedPtr<Room> left = LooseRoom();
  TMCCountedPtr<Room> right = LooseRoom();
  wall->SetRoom(0, left);
  wall->SetRoom(1, right);
  kept->SetRoom(0, right);
  wall->ReplacePointReference(a, c);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
  EXPECT_EQ(kept->GetRoom(0), right.get());
  EXPECT_EQ(kept->GetRoom(1), right.get());
  EXPECT_EQ(a->GetWallCount(), 0u);
}

TEST_F(WallTest, DefaultDomainsFollowTheRoomsButKeepUserDomains) {
  Wall* wall = WallTo(Point(0, 0), 4, 0);
  TMCCountedPtr<Room> room = LooseRoom();
  wall->SetRoom(0, room);
  wall->ResetDefaultDomains();
  EXPECT_EQ(wall->GetLeftDomain(), 1u);
  EXPECT_EQ(wall->GetRightDomain(), 0u);
  EXPECT_EQ(wall->GetBorderDomain(), 0u);
  wall->SetDomains(5, 1, 1);
  wall->ResetDefaultDomains();
  EXPECT_EQ(wall->GetLeftDomain(), 5u);
  EXPECT_EQ(wall->GetRightDomain(), 0u);
  EXPECT_EQ(wall->GetBorderDomain(), 0u);
}

TEST_F(WallTest, CopyClearsMeshAndSelectionRelatedBits) {
  Wall* source = WallTo(Point(0, 0), 4, 0);
  source->SetThickness(0.5f);
  source->SetArcOffset(0.7f);
  source->SetArcPointCount(5);
  source->SetFlags(kSelectedFlag | kExtendedSelectionFlag | kWallMeshValidFlag | kWallBeingDrawnFlag |
                   kWallBaseCachedFlag | kWallExtraHeightFlag);
  Wall* copy = WallTo(Point(0, 5), 4, 5);
  copy->CopyFrom(source, kCloneSameChildren);
  EXPECT_EQ(copy->GetFlags(), kSelectedFlag | kWallExtraHeightFlag);
  EXPECT_FLOAT_EQ(copy->GetThickness(), 0.5f);
  EXPECT_FLOAT_EQ(copy->GetArcOffset(), 0.7f);
  EXPECT_EQ(copy->GetArcPointCount(), 5);
}

TEST_F(WallTest, SelectingAWallSelectsItsEndsAndDeselectingReleasesThem) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  Wall* wall = Join(a, b);
  Wall* other = WallTo(b, 4, 4);
  wall->SetSelection(true);
  EXPECT_TRUE(a->HasFlag(kSelectedFlag));
  EXPECT_TRUE(b->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fLevel->HasFlag(kSelectedFlag));
  other->SetSelection(true);
  EXPECT_TRUE(fLevel->HasFlag(kSelectedFlag));
  wall->SetSelection(false);
  EXPECT_FALSE(a->HasFlag(kSelectedFlag));
  EXPECT_TRUE(b->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fLevel->HasFlag(kSelectedFlag));
}

TEST_F(WallTest, CompleteSelectionReachesALongNetworkWithoutRecursion) {
  VPoint* first = Point(0, 0);
  VPoint* cur = first;
  for (int i = 1; i <= 100000; ++i) {
    VPoint* next = Point(static_cast<float>(i), (i % 2) * 0.5f);
    Join(cur, next);
    cur = next;
  }
  Join(Point(-5, -5), Point(-6, -5));  // not connected
  // On a thread with a small stack: a walk that recursed once per wall would overflow it
  // long before the far end of the chain, in any build.
  Wall* start = GetPlan().GetWalls()[50000];
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 512 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* wall) -> void* {
                  static_cast<Wall*>(wall)->SetCompleteSelection();
                  return nullptr;
                },
                start),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  uint32 selected = 0;
  for (Wall* wall : GetPlan().GetWalls()) selected += wall->HasFlag(kSelectedFlag) ? 1 : 0;
  EXPECT_EQ(selected, 100000u);
  EXPECT_TRUE(first->HasFlag(kSelectedFlag));
  EXPECT_TRUE(cur->HasFlag(kSelectedFlag));
}

TEST_F(WallTest, DeletedWallLeavesItsPointsAndThePlan) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  Wall* wall = Join(a, b);
  WallTo(b, 4, 4);
  b->ValidateTessellation();
  wall->DeleteWall();
  EXPECT_EQ(a->GetWallCount(), 0u);
  EXPECT_EQ(b->GetWallCount(), 1u);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 1u);
}

TEST_F(WallTest, BuildingWithWallsFreesEverything) {
  const int64_t before = LiveAllocations();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  VPoint* centre = level->MakePoint(TVector2(0, 0));
  for (float x : {1.0f, -1.0f, 2.0f}) level->MakeWall(centre, level->MakePoint(TVector2(x, x * x)), kPlainWall, 0);
  centre->ValidateTessellation();
  building->Release();
  EXPECT_EQ(LiveAllocations(), before);
}

}  // namespace
