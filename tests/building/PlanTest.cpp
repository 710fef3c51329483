#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "building/PlanFixture.h"

namespace {

class PlanTest : public PlanFixture {
 protected:
  // A closed counter-clockwise outline through the given corners.
  std::vector<Wall*> Loop(const std::vector<TVector2>& corners) {
    std::vector<VPoint*> points;
    for (const TVector2& c : corners) points.push_back(FindOrMake(c));
    std::vector<Wall*> walls;
    for (std::size_t i = 0; i < points.size(); ++i) walls.push_back(Join(points[i], points[(i + 1) % points.size()]));
    return walls;
  }
  VPoint* FindOrMake(const TVector2& at) {
    for (VPoint* p : GetPlan().GetPoints())
      if (Near(p->GetPosition(), at)) return p;
    return Point(at.x, at.y);
  }
  static std::vector<TVector2> Positions(const TMCCountedPtrArray<VPoint>& path) {
    std::vector<TVector2> result;
    for (VPoint* p : path) result.push_back(p->GetPosition());
    return result;
  }
  void FillInside(const std::vector<Wall*>& walls, Room* room) {
    for (Wall* wall : walls) wall->SetRoom(0, room);
  }
};

TEST_F(PlanTest, RemovingPutsTheLastElementIntoTheFreedSlot) {
  VPoint* a = Point(0, 0);
  Point(1, 0);
  VPoint* c = Point(2, 0);
  TMCCountedPtr<VPoint> keep(a);
  GetPlan().RemovePointReference(a);
  ASSERT_EQ(GetPlan().GetPoints().GetElemCount(), 2u);
  EXPECT_EQ(GetPlan().GetPoints()[0], c);
  GetPlan().RemovePointReference(a);
  EXPECT_EQ(GetPlan().GetPoints().GetElemCount(), 2u);
  GetPlan().RemovePointReference(GetPlan().GetPoints()[1]);
  GetPlan().RemovePointReference(c);
  EXPECT_TRUE(GetPlan().GetPoints().IsEmpty());
}

TEST_F(PlanTest, MakersAnswerNullWhenTheElementCannotBeMade) {
  fEnvironment->Memory().FailAllocation(1);
  EXPECT_EQ(Point(1, 1), nullptr);
  EXPECT_TRUE(GetPlan().GetPoints().IsEmpty());
  VPoint* a = Point(0, 0);
  VPoint* b = Point(1, 0);
  fEnvironment->Memory().FailAllocation(1);
  EXPECT_EQ(Join(a, b), nullptr);
  EXPECT_TRUE(GetPlan().GetWalls().IsEmpty());
  EXPECT_EQ(a->GetWallCount(), 0u);
  EXPECT_NE(Join(a, b), nullptr);
}

TEST_F(PlanTest, MergedPlanHandsItsElementsOverForGood) {
  TMCCountedPtr<Level> other;
  Level::CreateLevel(&other, fBuilding, nullptr, nullptr);
  Wall* moved = other->MakeWall(TVector2(0, 0), TVector2(4, 0));
  WallTo(Point(0, 1), 4, 1);
  GetPlan().MergePlan(&other->GetPlan());
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 2u);
  EXPECT_EQ(GetPlan().GetPoints().GetElemCount(), 4u);
  EXPECT_EQ(moved->GetLevel(), fLevel);
  EXPECT_EQ(moved->GetStartPoint()->GetLevel(), fLevel);
  // Dropping the emptied level must leave the merged elements whole.
  other->ReleaseLinks();
  other = nullptr;
  EXPECT_EQ(moved->GetStartPoint()->GetWallCount(), 1u);
  EXPECT_EQ(moved->GetEndPoint()->GetWall(moved->GetStartPoint()), moved);
}

TEST_F(PlanTest, SquarePathClosesOnTheInsideOnly) {
  std::vector<Wall*> walls = Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  TMCCountedPtrArray<VPoint> path;
  EXPECT_TRUE(GetPlan().BuildPath(walls[0], path, 1));
  EXPECT_EQ(Positions(path), (std::vector<TVector2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  EXPECT_FALSE(GetPlan().BuildPath(walls[0], path, 0));
}

TEST_F(PlanTest, DanglingWallsNeverEnterThePath) {
  std::vector<Wall*> walls = Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  VPoint* corner = FindOrMake({4, 4});
  VPoint* inner = Point(3, 3);
  Join(corner, inner);
  WallTo(inner, 2, 3);  // a chain of two dangling walls
  TMCCountedPtrArray<VPoint> path;
  EXPECT_TRUE(GetPlan().BuildPath(walls[0], path, 1));
  EXPECT_EQ(Positions(path), (std::vector<TVector2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
}

TEST_F(PlanTest, PathFailsForALoneWallAndAnOccupiedSlot) {
  Wall* lone = WallTo(Point(10, 10), 12, 10);
  TMCCountedPtrArray<VPoint> path;
  EXPECT_FALSE(GetPlan().BuildPath(lone, path, 1));
  std::vector<Wall*> walls = Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  TMCCountedPtr<Room> room = LooseRoom();
  walls[0]->SetRoom(0, room);
  EXPECT_FALSE(GetPlan().BuildPath(walls[0], path, 1));
  EXPECT_TRUE(path.IsEmpty());
}

TEST_F(PlanTest, TwoRoomsSideBySideEachFindTheirOwnPath) {
  std::vector<Wall*> left = Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  std::vector<Wall*> right = Loop({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
  TMCCountedPtrArray<VPoint> path;
  // The shared wall runs (4,0) -> (4,4) in the left loop... and (4,4) -> (4,0) in the right.
  EXPECT_TRUE(GetPlan().BuildPath(right[0], path, 1));
  EXPECT_EQ(Positions(path), (std::vector<TVector2>{{4, 0}, {8, 0}, {8, 4}, {4, 4}}));
  EXPECT_TRUE(GetPlan().BuildPath(left[1], path, 0));
  EXPECT_EQ(path.GetElemCount(), 4u);
}

// A point whose wall order holds a wall that does not end there sends the walk into a
// loop that never passes the start again; the walk must give up, not go round for ever.
// It runs in a child process that an alarm ends, so a walk without end fails the test
// instead of hanging it.
TEST_F(PlanTest, PathWalkSentRoundALoopAwayFromItsStartGivesUp) {
  std::vector<Wall*> square = Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  std::vector<Wall*> triangle = Loop({{2, 2}, {2, 3}, {1, 2}});
  // Seen from (4,0), the stray wall's first point (2,2) lies between the square's two
  // walls on the inside, so the inside walk turns onto it and on round the triangle.
  FindOrMake({4, 0})->AddWallReference(triangle[0]);
  EXPECT_EXIT(
      {
        alarm(10);
        TMCCountedPtrArray<VPoint> path;
        const bool closed = GetPlan().BuildPath(square[0], path, 1);
        std::_Exit(!closed && path.IsEmpty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  FindOrMake({4, 0})->RemoveWallReference(triangle[0]);
}

TEST_F(PlanTest, RoomsPerimeterWalksTheOutlineOfAllRooms) {
  std::vector<Wall*> left = Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  std::vector<Wall*> right = Loop({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
  TMCCountedPtr<Room> a = LooseRoom();
  TMCCountedPtr<Room> b = LooseRoom();
  FillInside(left, a);
  FillInside(right, b);
  // The shared wall holds a room on both sides and is no boundary.
  left[1]->SetRoom(1, b);
  right[3]->SetRoom(1, a);
  TMCCountedPtrArray<VPoint> path;
  EXPECT_TRUE(GetPlan().GetRoomsPerimeter(path));
  EXPECT_EQ(Positions(path), (std::vector<TVector2>{{0, 0}, {4, 0}, {8, 0}, {8, 4}, {4, 4}, {0, 4}}));

  b->SetFlag(kSelectedFlag);
  EXPECT_TRUE(GetPlan().GetSelectedRoomsPerimeter(path));
  EXPECT_EQ(path.GetElemCount(), 4u);
}

TEST_F(PlanTest, PerimeterWithoutBoundaryIsEmpty) {
  Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  TMCCountedPtrArray<VPoint> path;
  EXPECT_FALSE(GetPlan().GetRoomsPerimeter(path));
  EXPECT_TRUE(path.IsEmpty());
}

TEST_F(PlanTest, PerimeterThatDoesNotCloseEndsWithAFailure) {
  std::vector<Wall*> walls = Loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  TMCCountedPtr<Room> room = LooseRoom();
  FillInside(walls, room);
  walls[2]->SetRoom(0, nullptr);  // the boundary stops at (4,4)
  TMCCountedPtrArray<VPoint> path;
  EXPECT_FALSE(GetPlan().GetRoomsPerimeter(path));
  EXPECT_TRUE(path.IsEmpty());
}

TEST_F(PlanTest, PerimeterCirclingALoopAwayFromItsStartEnds) {
  // From S the boundary reaches X, where a small loop X -> u -> v -> X is the first
  // boundary in X's order each time the walk comes round: it never gets back to S.
  VPoint* s = Point(0, 0);
  VPoint* y = Point(2, 0);
  VPoint* x = Point(4, 0);
  VPoint* u = Point(6, 1);
  VPoint* v = Point(6, -1);
  TMCCountedPtr<Room> room = LooseRoom();
  for (Wall* wall : {Join(s, y), Join(x, u), Join(u, v), Join(v, x), Join(y, x)}) wall->SetRoom(0, room);
  TMCCountedPtrArray<VPoint> path;
  EXPECT_FALSE(GetPlan().GetRoomsPerimeter(path));
  EXPECT_TRUE(path.IsEmpty());
}

TEST_F(PlanTest, PositionQueries) {
  Wall* wall = WallTo(Point(0, 0), 4, 0);
  EXPECT_EQ(GetPlan().PosOnWall(TVector2(2, 0)), wall);
  EXPECT_EQ(GetPlan().PosOnWall(TVector2(0, 0)), nullptr);
  EXPECT_EQ(GetPlan().PosOnWall(TVector2(2, 0.01f)), nullptr);
  EXPECT_EQ(GetPlan().PosOnWall(TVector2(5, 0)), nullptr);

  VPoint* q = Point(0, 0);
  EXPECT_EQ(GetPlan().PointOnPoint(q), wall->GetStartPoint());
  wall->GetStartPoint()->SetFlag(kDrawHelperFlag);
  EXPECT_EQ(GetPlan().PointOnPoint(q), nullptr);
}

TEST_F(PlanTest, NearestRoomOfEquallyNearWallsIsTheEarlierOnes) {
  Wall* below = WallTo(Point(0, 0), 4, 0);
  Wall* above = WallTo(Point(0, 2), 4, 2);
  TMCCountedPtr<Room> first = LooseRoom();
  TMCCountedPtr<Room> second = LooseRoom();
  below->SetRoom(0, first);
  above->SetRoom(1, second);
  EXPECT_EQ(GetPlan().GetNearestRoom(TVector2(2, 1)), first.get());
  EXPECT_EQ(GetPlan().GetNearestRoom(TVector2(2, 1.5f)), second.get());
  above->SetFlag(kHiddenFlag);
  EXPECT_EQ(GetPlan().GetNearestRoom(TVector2(2, 1.5f)), first.get());
}

TEST_F(PlanTest, ConsistencyMergesACoincidingPointAndSplitsACrossedWall) {
  Wall* wall = WallTo(Point(0, 0), 4, 0);
  VPoint* onWall = Point(1, 0);
  VPoint* top = WallTo(onWall, 1, 3)->GetEndPoint();
  EXPECT_EQ(onWall->CheckConsistency(true), 1);
  EXPECT_EQ(onWall->GetWallCount(), 3u);
  EXPECT_EQ(wall->GetEndPoint(), onWall);

  VPoint* twin = Point(1, 3);
  WallTo(twin, 3, 3);
  EXPECT_EQ(twin->CheckConsistency(true), 1);
  EXPECT_EQ(GetPlan().GetPoints().FindElem(top), -1);
  EXPECT_EQ(twin->GetWallCount(), 2u);
  VPoint* free = Point(9, 9);
  EXPECT_EQ(free->CheckConsistency(true), 0);
}

struct SplitBatchCase {
  const char* name;
  int earlierSplits;  // selected walls on no room, split before the walls under test
};

class SplitAlongRooms : public PlanFixture, public testing::WithParamInterface<SplitBatchCase> {
 protected:
  static TMCCountedPtrArray<VPoint> PathOf(std::initializer_list<VPoint*> points) {
    TMCCountedPtrArray<VPoint> path;
    for (VPoint* p : points) path.AddElem(p);
    return path;
  }
  static std::vector<VPoint*> Points(const Room* room) {
    return std::vector<VPoint*>(room->GetPath().begin(), room->GetPath().end());
  }
};

// A wall holds two rooms, yet every room whose path runs along it, either way, takes its
// middle: also a room its slots no longer name. A twin wall between the same points
// splits no path again.
TEST_P(SplitAlongRooms, PutsTheMiddleIntoEveryRoomThatRunsAlongTheWall) {
  std::vector<Wall*> selected;
  for (int i = 0; i < GetParam().earlierSplits; ++i) selected.push_back(WallTo(Point(20.0f + 2 * i, 20), 21.0f + 2 * i, 20));
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* c = Point(4, 4);
  VPoint* d = Point(0, 4);
  VPoint* e = Point(4, -4);
  VPoint* f = Point(0, -4);
  Wall* ab = Join(a, b);
  Join(b, c);
  Wall* cd = Join(c, d);
  Join(d, a);
  Wall* twin = Join(d, c);
  // Steps from a to b across the end of its path.
  Room* above = fLevel->MakeRoom(PathOf({b, c, d, a}), 1);
  // Runs from b to a.
  Room* below = fLevel->MakeRoom(PathOf({b, a, f, e}), 1);
  // Takes the slot of `above` in the wall from a to b.
  Room* around = fLevel->MakeRoom(PathOf({a, b, c}), 1);
  ASSERT_TRUE(above && below && around);
  ASSERT_NE(ab->GetRoom(0), above);
  ASSERT_NE(ab->GetRoom(1), above);
  fBuilding->SetSelection(0);
  selected.insert(selected.end(), {ab, cd, twin});
  for (Wall* wall : selected) wall->SetFlag(kSelectedFlag);
  GetPlan().Split();
  VPoint* m = ab->GetEndPoint();
  VPoint* n = cd->GetEndPoint();
  ASSERT_TRUE(Near(m->GetPosition(), TVector2(2, 0)));
  ASSERT_TRUE(Near(n->GetPosition(), TVector2(2, 4)));
  ASSERT_TRUE(Near(twin->GetEndPoint()->GetPosition(), TVector2(2, 4)));
  EXPECT_EQ(Points(above), (std::vector<VPoint*>{m, b, c, n, d, a}));
  EXPECT_EQ(Points(below), (std::vector<VPoint*>{b, m, a, f, e}));
  EXPECT_EQ(Points(around), (std::vector<VPoint*>{a, m, b, c}));
}

INSTANTIATE_TEST_SUITE_P(Batches, SplitAlongRooms,
                         testing::Values(SplitBatchCase{"AloneInTheBatch", 0}, SplitBatchCase{"AfterManySplits", 16}),
                         [](const testing::TestParamInfo<SplitBatchCase>& info) { return info.param.name; });

TEST_F(PlanTest, WallBoxOfPointsSpansTheStorey) {
  fLevel->SetLevelHeight(4);
  WallTo(Point(-1, 2), 3, 5);
  TBBox3D box;
  EXPECT_TRUE(GetPlan().GetWallBBox(box, false, false));
  EXPECT_EQ(box.fMin, TVector3(-1, 2, 0));
  EXPECT_EQ(box.fMax, TVector3(3, 5, 4));
  TBBox3D selected;
  EXPECT_FALSE(GetPlan().GetWallBBox(selected, false, true));
}

TEST_F(PlanTest, LevelMeshHoldsTheJunctionColumns) {
  VPoint* centre = Point(0, 0);
  for (const TVector2& to : {TVector2(4, 0), TVector2(0, 4), TVector2(-4, 0)}) WallTo(centre, to.x, to.y);
  TMCCountedPtr<FacetMesh> mesh;
  fLevel->GetLevelFacetMesh(&mesh, 0, 0);
  // Each plain wall adds two faces and four edge faces of two triangles each.
  EXPECT_EQ(mesh->GetVertexCount(), 8u + 3 * 24u);
  EXPECT_EQ(mesh->GetFacetCount(), 6u + 3 * 12u);
  centre->SetFlag(kHiddenFlag);
  fLevel->GetLevelFacetMesh(&mesh, 0, 0);
  EXPECT_EQ(mesh->GetFacetCount(), 3 * 12u);
}

TEST_F(PlanTest, ClonedLevelHasTheSameWallsBetweenItsOwnPoints) {
  VPoint* centre = Point(0, 0);
  WallTo(centre, 4, 0)->SetThickness(0.5f);
  WallTo(centre, 0, 4);
  TMCCountedPtr<Level> copy;
  fLevel->Clone(&copy, fBuilding, kCloneSameChildren);
  const Plan& plan = copy->GetPlan();
  ASSERT_EQ(plan.GetPoints().GetElemCount(), 3u);
  ASSERT_EQ(plan.GetWalls().GetElemCount(), 2u);
  EXPECT_EQ(plan.GetWalls()[0]->GetStartPoint(), plan.GetPoints()[0]);
  EXPECT_EQ(plan.GetWalls()[0]->GetLevel(), copy.get());
  EXPECT_FLOAT_EQ(plan.GetWalls()[0]->GetThickness(), 0.5f);
  EXPECT_EQ(plan.GetPoints()[0]->GetWallCount(), 2u);
  copy->ReleaseLinks();
}

}  // namespace
