/*
 * Checks that the rooms of a level and the walls around them stay in step while the plan changes.
 * A room is a closed path of points plus the side of that path it lies on, and a wall refers to
 * rooms through two slots, 0 on its left and 1 on its right. The tests build small plans with the
 * fixture's helpers, change them through the level, plan, room, wall or point, then compare paths,
 * slots and flags. Splits and merges edit the path of the existing room at once, while cutting a
 * room in two or renewing it waits for RebuildInvalidRooms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "building/RoomFixture.h"
#include "building/primitive/PBuildingPrimData.h"

namespace {

// Square(0, 0, 4) gives the corners (0, 0), (4, 0), (4, 4), (0, 4) in that order, so the inside
// lies on the left of the path. That is why the rooms here are made with side 1.
class RoomTest : public RoomFixture {
 protected:
  // Four free points of a square, no walls between them.
  std::vector<VPoint*> FreeSquare() {
    std::vector<VPoint*> points;
    for (const TVector2& c : Square(0, 0, 4)) points.push_back(Point(c.x, c.y));
    return points;
  }
  // Keeps the order of the points, which matters: the side given to MakeRoom is read along this
  // order.
  static TMCCountedPtrArray<VPoint> PathOf(const std::vector<VPoint*>& points) {
    TMCCountedPtrArray<VPoint> path;
    for (VPoint* p : points) path.AddElem(p);
    return path;
  }
  // Callers use the result without a null check, so both positions must be the ends of an existing
  // wall.
  Wall* WallBetween(const TVector2& a, const TVector2& b) { return FindOrMake(a)->GetWall(FindOrMake(b)); }
};

// One combination of room side and wall direction. The walls are joined before the room is made,
// so their direction is fixed independently of the path.
struct SlotCase {
  const char* name;
  // Handed to MakeRoom and read back through IsOnLeftSide: true puts the room on the left of its
  // path.
  bool side;
  bool wallsAlongPath;
  // The slot in which the walls must show the room; the opposite slot, 1 - slot, must stay empty.
  int32 slot;
};

class RoomSlots : public RoomTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(RoomSlots, RoomTakesTheSlotOfItsSideAsEachWallSeesIt) {
  const std::vector<TVector2> corners = {{0, 0}, {4, 0}, {2, 3}};
  TMCCountedPtrArray<VPoint> path = PathThrough(corners);
  std::vector<Wall*> walls;
  for (uint32 i = 0; i < 3; ++i) {
    VPoint* a = path[i];
    // The modulo closes the triangle: for i = 2 the wall joins path[2] and path[0].
    VPoint* b = path[(i + 1) % 3];
    // A wall joined from b to a runs against the path, so what lies left of the path lies right of
    // the wall.
    walls.push_back(GetParam().wallsAlongPath ? Join(a, b) : Join(b, a));
  }
  Room* room = fLevel->MakeRoom(path, GetParam().side);
  ASSERT_NE(room, nullptr);
  for (Wall* wall : walls) {
    EXPECT_EQ(wall->GetRoom(GetParam().slot), room);
    EXPECT_EQ(wall->GetRoom(1 - GetParam().slot), nullptr);
  }
  EXPECT_EQ(room->IsOnLeftSide(), GetParam().side);
  ExpectRoomsAndWallsAgree();
}

// The slot is 0 when side and wallsAlongPath are equal and 1 when they differ. LeftAgainst, for
// example, has the room left of the path but the walls reversed, so they see it on their right, in
// slot 1.
INSTANTIATE_TEST_SUITE_P(Sides, RoomSlots,
                         testing::Values(SlotCase{"RightAlong", false, true, 1}, SlotCase{"LeftAlong", true, true, 0},
                                         SlotCase{"RightAgainst", false, false, 0},
                                         SlotCase{"LeftAgainst", true, false, 1}),
                         [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

// MakeRoom keeps the wall it finds on the first edge and makes the three that are missing, which
// gives four walls and not five.
TEST_F(RoomTest, PathEdgesWithoutWallsGetPlainWalls) {
  const std::vector<VPoint*> points = FreeSquare();
  Join(points[0], points[1]);
  Room* room = fLevel->MakeRoom(PathOf(points), 1);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 4u);
  for (Wall* wall : GetPlan().GetWalls()) {
    EXPECT_EQ(wall->GetWallWithCrenel(), nullptr);
    // Slot 0 on the new walls too shows that they were made in the direction of the path, with the
    // room on its left.
    EXPECT_EQ(wall->GetRoom(0), room);
  }
  EXPECT_EQ(room->GetName(), TMCString255("Room"));
  ExpectRoomsAndWallsAgree();
}

// A path given to MakeRoom and the length that must remain once repeated neighbours are gone.
struct PathCase {
  const char* name;
  std::vector<int> indices;  // into the four corners of a square; -1 for a missing point
  uint32 made;               // the path length of the room made, 0 for none
};

class RoomPaths : public RoomTest, public testing::WithParamInterface<PathCase> {};

// Repeats are dropped before the points are counted, and the last point counts as a neighbour of
// the first. A refused path must leave neither a room nor any wall behind.
TEST_P(RoomPaths, PathsOfFewerThanThreeDistinctPointsMakeNoRoom) {
  const std::vector<VPoint*> points = FreeSquare();
  TMCCountedPtrArray<VPoint> path;
  // An index of -1 puts a null pointer into the path, which MakeRoom has to cope with.
  for (const int index : GetParam().indices) path.AddElem(index < 0 ? nullptr : points[index]);
  Room* room = fLevel->MakeRoom(path, 1);
  if (GetParam().made == 0) {
    EXPECT_EQ(room, nullptr);
    EXPECT_TRUE(GetPlan().GetRooms().IsEmpty());
    EXPECT_TRUE(GetPlan().GetWalls().IsEmpty());
    return;
  }
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetPath().GetElemCount(), GetParam().made);
  // A closed path has as many edges as points, and no walls existed before, so the wall count
  // equals the path length.
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), GetParam().made);
  ExpectRoomsAndWallsAgree();
}

// RepeatInsideAPath {0, 1, 1, 2} shrinks to 0, 1, 2 and makes a room of three points. BackAndForth
// {0, 1, 0} loses its closing 0, keeps two points and makes none.
INSTANTIATE_TEST_SUITE_P(
    Paths, RoomPaths,
    testing::Values(PathCase{"Empty", {}, 0}, PathCase{"TwoPoints", {0, 1}, 0},
                    PathCase{"PointTwiceInARow", {0, 0, 1}, 0}, PathCase{"BackAndForth", {0, 1, 0}, 0},
                    PathCase{"MissingPoint", {0, -1, 1}, 0}, PathCase{"RepeatInsideAPath", {0, 1, 1, 2}, 3},
                    PathCase{"ClosedByItsFirstPoint", {0, 1, 2, 0}, 3}, PathCase{"Square", {0, 1, 2, 3}, 4}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(RoomTest, PathThroughAPointOfAnotherLevelMakesNoRoom) {
  TMCCountedPtr<Level> other;
  Level::CreateLevel(&other, fBuilding, nullptr, nullptr);
  std::vector<VPoint*> points = FreeSquare();
  // The foreign point stands exactly where the replaced corner stood, so the level it belongs to
  // is the sole reason for the refusal.
  points[2] = other->MakePoint(TVector2(4, 4));
  EXPECT_EQ(fLevel->MakeRoom(PathOf(points), 1), nullptr);
  // The two edges that do not touch the foreign point must not have received walls either.
  EXPECT_TRUE(GetPlan().GetWalls().IsEmpty());
  other->ReleaseLinks();
}

// Fails the first allocation inside MakeRoom, then the second and so on, until a round gets
// through without meeting the failure. Each failed round must leave no room, no wall and no wall
// count on the points.
TEST_F(RoomTest, WallThatCannotBeMadeFailsTheRoomAndLeavesThePlanAsItWas) {
  bool failedOnce = false;
  for (uint64_t n = 1;; ++n) {
    // Ends the otherwise endless loop if MakeRoom never succeeds.
    ASSERT_LT(n, 500u);
    const std::vector<VPoint*> points = FreeSquare();
    // Built before the failure is armed, so that n counts allocations from MakeRoom onwards and
    // not those of the test's own path.
    const TMCCountedPtrArray<VPoint> path = PathOf(points);
    fEnvironment->Memory().FailAllocation(n);
    Room* room = fLevel->MakeRoom(path, 1);
    // Disarmed before anything is checked, because the checks and the next round may allocate as
    // well.
    fEnvironment->Memory().FailAllocation(0);
    if (room) {
      EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 4u) << n;
      ExpectRoomsAndWallsAgree();
      break;
    }
    failedOnce = true;
    EXPECT_TRUE(GetPlan().GetRooms().IsEmpty()) << n;
    EXPECT_TRUE(GetPlan().GetWalls().IsEmpty()) << n;
    for (VPoint* point : points) {
      EXPECT_EQ(point->GetWallCount(), 0u) << n;
      // Clears the corners so that the next round starts from fresh points on an empty plan.
      point->DeletePoint();
    }
  }
  // Without this the test would also pass if the first round succeeded and no failure had been
  // exercised.
  EXPECT_TRUE(failedOnce);
}

TEST_F(RoomTest, DeletingARoomFreesItsSlotsAndDeletingAWallDeletesItsRooms) {
  Room* left = RoomInside(Square(0, 0, 4));
  Room* right = RoomInside(Square(4, 0, 4));
  Wall* shared = WallBetween({4, 0}, {4, 4});
  // Holds a reference over DeleteRoom, so the address looked up below still belongs to this room.
  const TMCCountedPtr<Room> keep(left);
  left->DeleteRoom();
  EXPECT_EQ(shared->GetRoom(0), nullptr);
  EXPECT_EQ(shared->GetRoom(1), right);
  EXPECT_EQ(GetPlan().GetRooms().FindElem(left), -1);
  // Two squares of four walls with one in common make 7 walls; deleting a room takes none of them
  // away.
  EXPECT_EQ(GetPlan().GetWalls().GetElemCount(), 7u);
  // The right room is the one still attached to this wall, and it cannot outlive a wall of its
  // path.
  shared->DeleteWall();
  EXPECT_TRUE(GetPlan().GetRooms().IsEmpty());
  for (Wall* wall : GetPlan().GetWalls()) EXPECT_EQ(wall->GetRoom(1), nullptr);
  ExpectRoomsAndWallsAgree();
}

// Asks for point 4 to be put between the points a and b of a square path 0, 1, 2, 3.
struct InsertCase {
  const char* name;
  int a;
  int b;
  std::vector<int> path;  // 4 is the inserted point
};

class PointInsertion : public RoomTest, public testing::WithParamInterface<InsertCase> {};

// The order of the two neighbours does not matter, since 1, 2 and 2, 1 give the same path. Between
// the last and the first point the new one goes to the front: 3, 0 gives 4, 0, 1, 2, 3. Any other
// pair leaves the path unchanged.
TEST_P(PointInsertion, GoesBetweenNeighboursOnly) {
  std::vector<VPoint*> points = FreeSquare();
  Room* room = fLevel->MakeRoom(PathOf(points), 1);
  points.push_back(Point(9, 9));
  // Point 5 never joins the path; it serves as a neighbour that the room does not know.
  points.push_back(Point(8, 8));
  room->InsertPointBetween(points[4], points[GetParam().a], points[GetParam().b]);
  std::vector<VPoint*> expected;
  for (const int index : GetParam().path) expected.push_back(points[index]);
  EXPECT_EQ(std::vector<VPoint*>(room->GetPath().begin(), room->GetPath().end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PointInsertion,
                         testing::Values(InsertCase{"Forward", 1, 2, {0, 1, 4, 2, 3}},
                                         InsertCase{"Backward", 2, 1, {0, 1, 4, 2, 3}},
                                         InsertCase{"LastAndFirst", 3, 0, {4, 0, 1, 2, 3}},
                                         InsertCase{"NotNeighbours", 0, 2, {0, 1, 2, 3}},
                                         InsertCase{"NotOnThePath", 5, 0, {0, 1, 2, 3}}),
                         [](const testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

TEST_F(RoomTest, ReplacedPointTakesItsPlaceOrLeavesThePath) {
  const std::vector<VPoint*> points = FreeSquare();
  Room* room = fLevel->MakeRoom(PathOf(points), 1);
  VPoint* other = Point(5, 5);
  room->ReplacePointReferences(points[1], other);
  EXPECT_EQ(room->GetPath()[1], other);
  // points[1] already left the path in the first replacement, so this call finds nothing and the
  // length stays 4.
  room->ReplacePointReferences(points[1], nullptr);
  EXPECT_EQ(room->GetPath().GetElemCount(), 4u);
  room->ReplacePointReferences(other, nullptr);
  EXPECT_EQ(std::vector<VPoint*>(room->GetPath().begin(), room->GetPath().end()),
            (std::vector<VPoint*>{points[0], points[2], points[3]}));
}

// The thickness set first, the one set next, and the one the getter must return afterwards.
struct ThicknessCase {
  const char* name;
  float before;
  float set;
  float stored;
};

// The bool picks the slab, true for the floor and false for the ceiling, so both go through the
// same table.
class SlabThicknesses : public RoomTest, public testing::WithParamInterface<std::tuple<bool, ThicknessCase>> {};

// Setting the default 0.1 is stored as -1, the mark for following the default. Other negative,
// infinite or NaN values are refused and the old value stays. So is 2.9, because with 0.1 for the
// opposite slab it uses up the height of 3, whereas 2.5 leaves 0.4 and is kept.
TEST_P(SlabThicknesses, FollowTheDefaultRuleAndRefuseWhatLeavesNoRoom) {
  const bool floor = std::get<0>(GetParam());
  const ThicknessCase& c = std::get<1>(GetParam());
  Room* room = RoomInside(Square(0, 0, 4));
  auto set = [&](float t) { floor ? room->SetFloorThickness(t) : room->SetCeilingThickness(t); };
  auto stored = [&] { return floor ? room->GetFloorThickness() : room->GetCeilingThickness(); };
  set(c.before);
  ASSERT_EQ(stored(), c.before);
  // Makes the mesh valid after the first set, so that the flag below tells about the second set
  // alone.
  room->ValidateTessellation();
  set(c.set);
  EXPECT_EQ(stored(), c.stored);
  // Only a change makes the slabs (and the walls standing on them) stale.
  EXPECT_EQ(room->HasFlag(kRoomMeshValidFlag), c.stored == c.before);
}

// The default floor and ceiling thickness is 0.1, the room 3 high.
INSTANTIATE_TEST_SUITE_P(
    Slabs, SlabThicknesses,
    testing::Combine(
        testing::Bool(),
        testing::Values(ThicknessCase{"DefaultStoresMinusOne", 0.3f, 0.1f, -1}, ThicknessCase{"MinusOne", 0.3f, -1, -1},
                        ThicknessCase{"MinusOneAgain", -1, -1, -1}, ThicknessCase{"Negative", 0.3f, -0.5f, 0.3f},
                        ThicknessCase{"NotANumber", 0.3f, std::numeric_limits<float>::quiet_NaN(), 0.3f},
                        ThicknessCase{"Infinite", 0.3f, std::numeric_limits<float>::infinity(), 0.3f},
                        ThicknessCase{"LeavesNoSpace", 0.3f, 2.9f, 0.3f}, ThicknessCase{"Fits", 0.3f, 2.5f, 2.5f},
                        ThicknessCase{"Zero", 0.3f, 0, 0})),
    [](const testing::TestParamInfo<std::tuple<bool, ThicknessCase>>& info) {
      return std::string(std::get<0>(info.param) ? "Floor" : "Ceiling") + std::get<1>(info.param).name;
    });

// GetWallsDomain gives the common domain of the wall faces that look into the room, -1 when they
// differ and -2 for the loose room.
TEST_F(RoomTest, WallDomainsIntoTheRoom) {
  Room* left = RoomInside(Square(0, 0, 4));
  Room* right = RoomInside(Square(4, 0, 4));
  EXPECT_EQ(LooseRoom()->GetWallsDomain(), -2);
  EXPECT_EQ(right->GetWallsDomain(), 0);
  right->SetWallsShadingDomain(6);
  Wall* shared = WallBetween({4, 0}, {4, 4});
  // The shared wall runs up along the left room: the right room looks at its right face.
  EXPECT_EQ(shared->GetRightDomain(), 6u);
  // The face towards the left room keeps its domain, which is why that room still reports 0 below.
  EXPECT_EQ(shared->GetLeftDomain(), 0u);
  EXPECT_TRUE(shared->HasFlag(kWallExplicitDomainsFlag));
  EXPECT_EQ(right->GetWallsDomain(), 6);
  EXPECT_EQ(left->GetWallsDomain(), 0);
  // None of these values is 6, so this wall no longer agrees with the others of the right room.
  WallBetween({8, 0}, {8, 4})->SetDomains(5, 1, 0);
  EXPECT_EQ(right->GetWallsDomain(), -1);
}

TEST_F(RoomTest, HeightIsTheTallestWallsAndPointTestsUseTheOutline) {
  Room* left = RoomInside(Square(0, 0, 4));
  Room* right = RoomInside(Square(4, 0, 4));
  EXPECT_FLOAT_EQ(left->GetRoomHeight(), 3.0f);
  // This wall at x = 8 belongs to the right room alone, so the left room must keep its height of
  // 3.
  WallBetween({8, 0}, {8, 4})->SetWallHeight(4.5f);
  EXPECT_FLOAT_EQ(right->GetRoomHeight(), 4.5f);
  EXPECT_FLOAT_EQ(left->GetRoomHeight(), 3.0f);
  EXPECT_FLOAT_EQ(LooseRoom()->GetRoomHeight(), 0.0f);

  EXPECT_EQ(GetPlan().PosInRoom(TVector2(1, 1)), left);
  EXPECT_EQ(GetPlan().PosInRoom(TVector2(7, 1)), right);
  // Under an exterior wall the floor still counts, beyond it not.
  EXPECT_EQ(GetPlan().PosInRoom(TVector2(-0.05f, 1)), left);
  // The outline reaches 0.1 beyond the path, to x = -0.1: -0.05 is still inside, -0.2 is not.
  EXPECT_EQ(GetPlan().PosInRoom(TVector2(-0.2f, 1)), nullptr);
}

// The outline of this square runs from -0.1 to 4.1 on both axes. A point below it projects
// straight onto the lower side, while (5, -1) lies past both sides and gets the corner (4.1,
// -0.1).
TEST_F(RoomTest, NearestBoundaryPointLiesOnTheOutline) {
  Room* room = RoomInside(Square(0, 0, 4));
  EXPECT_TRUE(Near(room->GetBestPointIn(TVector2(2, -1)), TVector2(2, -0.1f), 1e-4f));
  EXPECT_TRUE(Near(room->GetBestPointIn(TVector2(5, -1)), TVector2(4.1f, -0.1f), 1e-4f));
  // From the centre every side is as near: the first side of the outline wins.
  const TMCClassArray<TVector2>& points = room->GetFlatMesh().points;
  ASSERT_EQ(points.GetElemCount(), 4u);
  const TVector2 best = room->GetBestPointIn(TVector2(2, 2));
  // A cross product of zero puts the found point on the line through the first two outline points,
  // that is on the first side.
  EXPECT_NEAR(CrossProduct(points[1] - points[0], best - points[0]), 0, 1e-4);
  EXPECT_EQ(LooseRoom()->GetBestPointIn(TVector2(3, 3)), TVector2(0, 0));
}

TEST_F(RoomTest, ClosingWallBuildsTheRoomOnTheClosedSideOnly) {
  VPoint* a = Point(0, 0);
  VPoint* b = Point(4, 0);
  VPoint* c = Point(4, 4);
  VPoint* d = Point(0, 4);
  Join(a, b);
  Join(b, c);
  Join(c, d);
  EXPECT_TRUE(GetPlan().GetRooms().IsEmpty());
  // This wall runs down from (0, 4) to (0, 0), so the inside of the square is on its left, slot 0.
  // The open side on its right must not get a room.
  Wall* closing = fLevel->MakeWall(d, a, kPlainWall, 1);
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 1u);
  Room* room = GetPlan().GetRooms()[0];
  EXPECT_EQ(closing->GetRoom(0), room);
  EXPECT_EQ(closing->GetRoom(1), nullptr);
  EXPECT_EQ(room->GetPath().GetElemCount(), 4u);
  ExpectRoomsAndWallsAgree();
}

// The two loops share the wall at x = 4, whose two sides belong to different rooms. The second
// call returns false because no closed side is left without a room.
TEST_F(RoomTest, RoomsFromTheSelectionFillEveryClosedSide) {
  Loop(Square(0, 0, 4));
  Loop(Square(4, 0, 4));
  WallTo(FindOrMake({4, 4}), 6, 6);  // dangling, closes nothing
  for (Wall* wall : GetPlan().GetWalls()) wall->SetFlag(kSelectedFlag);
  EXPECT_TRUE(GetPlan().BuildRoomFromSelection());
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 2u);
  EXPECT_NE(GetPlan().PosInRoom(TVector2(2, 2)), GetPlan().PosInRoom(TVector2(6, 2)));
  EXPECT_FALSE(GetPlan().BuildRoomFromSelection());
  ExpectRoomsAndWallsAgree();
}

TEST_F(RoomTest, SplittingARoomWallPutsTheNewPointOnThePath) {
  Room* room = RoomInside(Square(0, 0, 4));
  VPoint* middle = WallBetween({0, 0}, {4, 0})->Split(TVector2(2, 0));
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(Positions(room->GetPath()), (std::vector<TVector2>{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}));
  // The outline has the same shape as before, yet the path has changed, so the mesh must be built
  // again.
  EXPECT_FALSE(room->HasFlag(kRoomMeshValidFlag));
  ExpectRoomsAndWallsAgree();
}

// A wall holds two rooms, but more may run along it: a room drawn around two others
// crosses their shared wall twice. Splitting that wall, by a new point or by one
// already on the level, puts the point on every crossing of every path, so that each
// step of each path still follows a wall.
TEST_F(RoomTest, SplittingAWallSharedByMoreThanTwoRoomsPutsThePointOnEveryPath) {
  for (const bool byExistingPoint : {false, true}) {
    SCOPED_TRACE(byExistingPoint ? "split by a point of the level" : "split at a position");
    // The second round keeps the rooms of the first on the plan, so the walk over the paths below
    // covers them again.
    const float y = byExistingPoint ? 20.0f : 0.0f;  // the two cases side by side on one level
    RoomInside(Square(0, y, 4));
    RoomInside(Square(4, y, 4));
    // Both slots of the shared wall are taken by the two squares at this point, so the path of
    // this room is the one a split could miss.
    Room* around = fLevel->MakeRoom(
        PathThrough({{0, y}, {4, y}, {4, y + 4}, {8, y + 4}, {8, y}, {4, y}, {4, y + 4}, {0, y + 4}}), 1);
    ASSERT_NE(around, nullptr);
    Wall* shared = WallBetween({4, y}, {4, y + 4});
    if (byExistingPoint) {
      EXPECT_TRUE(shared->Split(Point(4, y + 2)));
    } else {
      EXPECT_NE(shared->Split(TVector2(4, y + 2)), nullptr);
    }
    // The path had 8 points and follows the shared wall twice, so it gains the new point twice.
    EXPECT_EQ(around->GetPath().GetElemCount(), 10u);
    for (Room* room : GetPlan().GetRooms()) {
      const TMCCountedPtrArray<VPoint>& path = room->GetPath();
      for (uint32 i = 0; i < path.GetElemCount(); ++i)
        EXPECT_NE(path[i]->GetWall(path[(i + 1) % path.GetElemCount()]), nullptr)
            << "step " << i << " of a path of " << path.GetElemCount() << " points";
    }
  }
}

TEST_F(RoomTest, RoomCutByANewWallIsRebuiltAsTwoRoomsWithItsSettings) {
  Room* room = RoomInside(Square(0, 0, 4));
  room->SetFloorThickness(0.3f);
  room->SetCeilingThickness(0.2f);
  room->SetDomains(4, 5);
  room->SetFlag(kRoomNoCeilingFlag);
  VPoint* p = Point(2, 0);
  VPoint* q = Point(2, 4);
  // Joined while p and q are not yet on the room's path; the room is cut once the two splits below
  // put them there.
  Join(p, q);
  // Keeps the replaced room alive, so that its address cannot be reused by one of the new rooms
  // before the lookup.
  const TMCCountedPtr<Room> old(room);
  EXPECT_TRUE(WallBetween({0, 0}, {4, 0})->Split(p));
  EXPECT_TRUE(WallBetween({4, 4}, {0, 4})->Split(q));
  ExpectRoomsAndWallsAgree();
  // Up to here there is still one room, with p and q on its path and a wall across it. This call
  // replaces it by two new rooms.
  GetPlan().RebuildInvalidRooms();

  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 2u);
  EXPECT_EQ(GetPlan().GetRooms().FindElem(old), -1);
  Room* west = GetPlan().PosInRoom(TVector2(1, 2));
  Room* east = GetPlan().PosInRoom(TVector2(3, 2));
  ASSERT_NE(west, nullptr);
  ASSERT_NE(east, nullptr);
  ASSERT_NE(west, east);
  for (Room* half : {west, east}) {
    EXPECT_EQ(half->GetPath().GetElemCount(), 4u);
    EXPECT_FLOAT_EQ(half->GetFloorThickness(), 0.3f);
    EXPECT_FLOAT_EQ(half->GetCeilingThickness(), 0.2f);
    EXPECT_EQ(half->GetFloorDomain(), 4);
    EXPECT_EQ(half->GetCeilingDomain(), 5);
    EXPECT_TRUE(half->HasFlag(kRoomNoCeilingFlag));
  }
  // The new wall has a room on each side: both floors end at its centre line.
  EXPECT_FALSE(west->PointIn(TVector2(2.05f, 2)));
  // The position 2.05 lies within the thickness of the new wall but east of its centre line at x =
  // 2, so it belongs to the east room.
  EXPECT_TRUE(east->PointIn(TVector2(2.05f, 2)));
  // The side marks must not remain on the walls after a rebuild.
  for (Wall* wall : GetPlan().GetWalls())
    EXPECT_FALSE(wall->HasFlag(kWallLeftSideMarkFlag | kWallRightSideMarkFlag));
  ExpectRoomsAndWallsAgree();
}

// Walls from p to both corners exist already, so the long wall has no halves left to make and
// Split returns false. The room still has to move to those two walls. The first runs against the
// path and the second along it, so they see the room on opposite sides.
TEST_F(RoomTest, RedundantWallHandsItsRoomToTheWallsThroughThePoint) {
  Room* room = RoomInside(Square(0, 0, 4));
  room->SetFloorThickness(0.3f);
  VPoint* p = Point(2, 0);
  Join(p, FindOrMake({0, 0}));
  Join(p, FindOrMake({4, 0}));
  Wall* redundant = WallBetween({0, 0}, {4, 0});
  EXPECT_FALSE(redundant->Split(p));
  EXPECT_EQ(Positions(room->GetPath()), (std::vector<TVector2>{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}));
  ExpectRoomsAndWallsAgree();
  GetPlan().RebuildInvalidRooms();
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 1u);
  Room* rebuilt = GetPlan().GetRooms()[0];
  // p stays a corner of the rebuilt room although it lies on a straight line between its
  // neighbours.
  EXPECT_EQ(rebuilt->GetPath().GetElemCount(), 5u);
  EXPECT_FLOAT_EQ(rebuilt->GetFloorThickness(), 0.3f);
  ExpectRoomsAndWallsAgree();
}

TEST_F(RoomTest, MergedPointLeavesThePathOfTheRoomsBesideTheWallBetween) {
  Room* room = RoomInside({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}});
  VPoint* kept = FindOrMake({4, 0});
  // The point at (4, 0) absorbs the one at (2, 0). The wall between them shrinks to nothing, and
  // the path must not name the same point twice in a row.
  kept->Merge(FindOrMake({2, 0}), 1);
  EXPECT_EQ(Positions(room->GetPath()), (std::vector<TVector2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  GetPlan().RebuildInvalidRooms();
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 1u);
  EXPECT_EQ(GetPlan().GetRooms()[0]->GetPath().GetElemCount(), 4u);
  ExpectRoomsAndWallsAgree();
}

TEST_F(RoomTest, ClonedLevelHasItsOwnRoomsInItsOwnWalls) {
  Room* room = RoomInside(Square(0, 0, 4));
  room->SetFloorThickness(0.25f);
  room->SetDomains(4, 5);
  room->SetFlag(kSelectedFlag | kRoomNoCeilingFlag);
  TMCCountedPtr<Level> copy;
  fLevel->Clone(&copy, fBuilding, kCloneNewChildren);
  const Plan& plan = copy->GetPlan();
  ASSERT_EQ(plan.GetRooms().GetElemCount(), 1u);
  Room* copied = plan.GetRooms()[0];
  EXPECT_NE(copied, room);
  EXPECT_EQ(copied->GetLevel(), copy.get());
  EXPECT_EQ(Positions(copied->GetPath()), Positions(room->GetPath()));
  EXPECT_EQ(copied->GetFlags(), room->GetFlags());
  EXPECT_FLOAT_EQ(copied->GetFloorThickness(), 0.25f);
  EXPECT_EQ(copied->GetCeilingDomain(), 5);
  // The copied walls must refer to the copied room, and the original walls below must still refer
  // to the original one.
  for (Wall* wall : plan.GetWalls()) EXPECT_EQ(wall->GetRoom(0), copied);
  for (Wall* wall : GetPlan().GetWalls()) EXPECT_EQ(wall->GetRoom(0), room);
  copy->ReleaseLinks();
}

// A room is selected when its path points all are, and selecting the room selects the points in
// turn. Hiding depends on the neighbours too: a point stays visible while a wall or room at it is
// shown.
TEST_F(RoomTest, SelectionFollowsThePathPoints) {
  Room* room = RoomInside(Square(0, 0, 4));
  const TMCCountedPtrArray<VPoint>& path = room->GetPath();
  // Three of the four corners are not enough; the fourth one below completes the room and with it
  // the level.
  for (uint32 i = 0; i < 3; ++i) path[i]->SetSelection(true);
  EXPECT_FALSE(room->HasFlag(kSelectedFlag));
  path[3]->SetSelection(true);
  EXPECT_TRUE(room->HasFlag(kSelectedFlag));
  EXPECT_TRUE(fLevel->HasFlag(kSelectedFlag));
  path[2]->SetSelection(false);
  EXPECT_FALSE(room->HasFlag(kSelectedFlag));
  EXPECT_FALSE(fLevel->HasFlag(kSelectedFlag));

  room->SetSelection(true);
  for (VPoint* point : path) EXPECT_TRUE(point->HasFlag(kSelectedFlag));
  // A selected room keeps its points selected when no wall does.
  for (Wall* wall : GetPlan().GetWalls()) wall->ClearFlag(kSelectedFlag);
  // The walls no longer hold the point, so it is the selected room that makes this call leave it
  // selected.
  path[0]->DeselectIfPossible();
  EXPECT_TRUE(path[0]->HasFlag(kSelectedFlag));

  for (Wall* wall : GetPlan().GetWalls()) wall->HideWall();
  // Has no effect yet, because the room is still visible although its walls are hidden.
  path[0]->HidePoint();
  EXPECT_FALSE(path[0]->HasFlag(kHiddenFlag));
  room->HideRoom();
  path[0]->HidePoint();
  EXPECT_TRUE(path[0]->HasFlag(kHiddenFlag));
  room->ShowRoom();
  EXPECT_FALSE(path[0]->HasFlag(kHiddenFlag));

  fLevel->SetSelection(false);
  // A wall away from the room, there to show that the complete selection stops at the room's own
  // walls and that the level then does not count as selected.
  WallTo(Point(20, 20), 24, 20);
  room->SetCompleteSelection();
  for (Wall* wall : GetPlan().GetWalls()) EXPECT_EQ(wall->HasFlag(kSelectedFlag), wall->GetRoom(0) == room);
  EXPECT_FALSE(fLevel->HasFlag(kSelectedFlag));
}

// The room object itself moves to the other plan, not a copy: the same pointer is found there and
// reports the new level.
TEST_F(RoomTest, MergedPlanHandsItsRoomsOverForGood) {
  TMCCountedPtr<Level> other;
  Level::CreateLevel(&other, fBuilding, nullptr, nullptr);
  TMCCountedPtrArray<VPoint> path;
  for (const TVector2& c : Square(0, 0, 4)) path.AddElem(other->MakePoint(c));
  Room* moved = other->MakeRoom(path, 1);
  ASSERT_NE(moved, nullptr);
  GetPlan().MergePlan(&other->GetPlan());
  EXPECT_EQ(moved->GetLevel(), fLevel);
  EXPECT_NE(GetPlan().GetRooms().FindElem(moved), -1);
  // Dropping the emptied level must leave the merged room whole.
  other->ReleaseLinks();
  other = nullptr;
  EXPECT_EQ(moved->GetPath().GetElemCount(), 4u);
  EXPECT_EQ(GetPlan().PosInRoom(TVector2(2, 2)), moved);
  ExpectRoomsAndWallsAgree();
}

TEST_F(RoomTest, ChangesAroundTheRoomMakeItsMeshStale) {
  Room* room = RoomInside(Square(0, 0, 4));
  // Makes the mesh valid before each change, so the answer depends on that change alone and not on
  // the ones before it.
  auto staleAfter = [&](auto change) {
    room->ValidateTessellation();
    change();
    return !room->HasFlag(kRoomMeshValidFlag);
  };
  EXPECT_TRUE(staleAfter([&] { WallBetween({0, 0}, {4, 0})->SetThickness(0.5f); }));
  EXPECT_TRUE(staleAfter([&] { WallBetween({4, 0}, {4, 4})->SetWallHeight(3.5f); }));
  EXPECT_TRUE(staleAfter([&] { FindOrMake({4, 4})->InvalidateTessellation(true); }));
  EXPECT_TRUE(staleAfter([&] { GetPlan().InvalidateTessellation(); }));
  EXPECT_TRUE(staleAfter([&] { room->SetDomains(7, 8); }));
  // The counterpart to the cases above: a wall that does not touch the room must leave its mesh
  // valid.
  EXPECT_FALSE(staleAfter([&] { WallTo(Point(10, 10), 12, 10); }));
}

}  // namespace
