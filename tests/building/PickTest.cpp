// Picking in the modeler's panes: the searches of one pick sharing one score, the order
// of the result, the levels mask, the two ray tests and the plain searches.

#include <cmath>

#include "building/DisplayFixture.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/primitive/PPickTests.h"

namespace {

// Drives BuildingPrim::Pick with rays from the plan pane or in free directions, then the tests and
// searches beneath it. A mask chooses the kinds to search; Pick returns the kind found and writes
// the element and its position into the fixture's slot. Candidates compete by their side distance
// from the ray first and their distance along it second, with a selected element winning a tie.
// The later tests call CheckPosHit, PickedOneEdge and the plain room searches directly, where
// exact scores can be checked.
class PickTest : public DisplayFixture {
 protected:
  void TearDown() override {
    // The slot owns a reference to the picked element, which has to be given back before the base
    // fixture's teardown.
    if (fPicked) fPicked->Release();
    fPicked = nullptr;
    DisplayFixture::TearDown();
  }
  // The meshes are thrown away; the call is made for the object handles it leaves in the building,
  // which Pick and GetHandles then use. Tests that pick such a handle call this after placing the
  // object.
  void FillPlan(int32 selector) {
    TBBox3D box;
    TSegmentMesh segments;
    TPointMesh points;
    TSegmentMesh objectSegments;
    TPointMesh objectPoints;
    fBuilding->GetOther2DMeshes(box, segments, points, objectSegments, objectPoints, selector);
  }
  // Picks in the plan pane at plan point p.
  int32 PickAt(const TVector2& p, int32 mask, int32 sel = 0, uint8 plan = 1) {
    FatRay ray = RayAt(p);
    return fBuilding->Pick(&fPicked, mask, ray, fPosition, sel, plan);
  }
  // Passes 0 for plan, so what is searched in plan panes only, such as wall handles, is left out.
  int32 PickRay(FatRay ray, int32 mask, int32 sel = 0) { return fBuilding->Pick(&fPicked, mask, ray, fPosition, sel, 0); }

  CommonBase* fPicked = nullptr;
  TVector3 fPosition;
};

TEST_F(PickTest, NothingUnderTheRayLeavesTheSlotAsItWas) {
  Wall* wall = SquareRoom()->GetPathWall(0);
  // The slot must own what it holds, because TearDown releases it.
  wall->AddRef();
  fPicked = wall;
  // The mask bits, as the tests use them: 0x1 walls, 0x2 rooms, 0x4 wall edges, 0x8 handles and
  // points, 0x10 levels, 0x20 roofs, 0x40 profile points. 0x7f & ~0x10 is 0x6f, all of these but
  // levels, which get their own call below. After a miss the slot still shows the old element, so
  // only the returned kind tells whether something was hit.
  EXPECT_EQ(PickAt({50, 50}, 0x7f & ~0x10), 0);
  EXPECT_EQ(fPicked, wall);
  EXPECT_EQ(PickAt({50, 50}, 0x10), 0);
  EXPECT_EQ(fPicked, wall);
}

// A plan point on the ray (side 0) beats a wall surface found before it, and a room
// surface behind it cannot take its place.
TEST_F(PickTest, PointOnTheRayBeatsSurfacesBeforeAndBehindIt) {
  SquareRoom();
  VPoint* corner = FindOrMake({0, 0});
  EXPECT_EQ(PickAt({0, 0}, 0x1 | 0x2 | 0x8), kPickedPlanPoint);
  EXPECT_EQ(fPicked, corner);
  EXPECT_EQ(fPosition, corner->Get3DPos());
}

TEST_F(PickTest, OfTwoCoincidingPointsTheSelectedOneWins) {
  VPoint* first = fLevel->MakePoint(TVector2(2, 2));
  VPoint* second = fLevel->MakePoint(TVector2(2, 2));
  EXPECT_EQ(PickAt({2, 2}, 0x8), kPickedPlanPoint);
  // Both points score the same, and an equal score does not replace the one already held, so the
  // first made wins until the second is selected.
  EXPECT_EQ(fPicked, first);
  second->SetFlag(kSelectedFlag);
  EXPECT_EQ(PickAt({2, 2}, 0x8), kPickedPlanPoint);
  EXPECT_EQ(fPicked, second);
  // With this flag left on, both points would be selected and the last check would no longer show
  // that selection decides.
  second->ClearFlag(kSelectedFlag);
  first->SetFlag(kSelectedFlag);
  EXPECT_EQ(PickAt({2, 2}, 0x8), kPickedPlanPoint);
  EXPECT_EQ(fPicked, first);
}

TEST_F(PickTest, OneLevelShownAnswersOnlyForThatLevel) {
  fLevel->MakePoint(TVector2(2, 2));
  AddLevelAbove();
  fBuilding->ActiveLevel(0);
  fBuilding->ShowAll(0);
  EXPECT_EQ(PickAt({2, 2}, 0x8, 1), 0);
  // Level -1 names no single level and still reaches the point, since its level is the active one
  // shown.
  EXPECT_EQ(PickAt({2, 2}, 0x8, -1), kPickedPlanPoint);
  EXPECT_EQ(PickAt({2, 2}, 0x8, 0), kPickedPlanPoint);
}

TEST_F(PickTest, LevelsMaskTellsTheHalfOfTheLevelHit) {
  fLevel->MakeWall(TVector2(0, 0), TVector2(4, 0));
  const float height = fLevel->GetEffectiveHeight();
  // The ray runs level along y and meets the wall at x = 2. The halves divide at half the level's
  // effective height, so 0.5 above and 0.5 below it give the two answers, and the ray 1 above the
  // top passes over the wall. The slot gets the level, not the wall that was met.
  EXPECT_EQ(PickRay(PlainRay(TVector3(2, -5, height * 0.5f + 0.5f), TVector3(0, 1, 0)), 0x10), kPickedLevelUpperHalf);
  EXPECT_EQ(fPicked, fLevel);
  EXPECT_EQ(PickRay(PlainRay(TVector3(2, -5, height * 0.5f - 0.5f), TVector3(0, 1, 0)), 0x10), kPickedLevelLowerHalf);
  EXPECT_EQ(PickRay(PlainRay(TVector3(2, -5, height + 1), TVector3(0, 1, 0)), 0x10), 0);
}

TEST_F(PickTest, HoleEditionPicksHolePointsBeforeAnyPlanPoint) {
  Wall* wall = fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  WallSubObject* object = WallObject(wall, 4);
  // Set before FillPlan, so that the fill already runs in hole edition.
  Data().fHoleEditionMode = 1;
  FillPlan(0);
  TMCClassArray<TVector3> first;
  TMCClassArray<TVector3> second;
  TMCClassArray<TVector3> normals;
  object->Get3DOutlines(first, second, normals);
  const TVector2 at(first[1].x, first[1].y);
  // Puts a plan point exactly on the hole's outline point, so that distance cannot decide between
  // them and the order of the searches must.
  fLevel->MakePoint(at);
  EXPECT_EQ(PickAt(at, 0x8), kPickedWallHolePoint);
  ASSERT_NE(fPicked, nullptr);
  EXPECT_EQ(static_cast<OutlinePoint*>(fPicked)->GetOwner(), object);
}

TEST_F(PickTest, RoofsAreFoundOnlyWhileAllLevelsAreShown) {
  Roof* roof = RectangleRoof(kHipRoof);
  EXPECT_EQ(PickAt({5, 3}, 0x20), kPickedRoof);
  EXPECT_EQ(fPicked, roof);
  // The same pick at the same place now misses: the roof is still there, but the building shows a
  // single level.
  fBuilding->ShowAll(0);
  EXPECT_EQ(PickAt({5, 3}, 0x20), 0);
}

// The first kind found in the result order wins: handles, points, wall handles, edges,
// roofs, rooms, walls.
TEST_F(PickTest, ResultFollowsTheFixedOrderOfKinds) {
  Room* room = SquareRoom();
  Wall* south = room->GetPathWall(0);
  WallSubObject* window = WallObject(south, 3);
  FillPlan(0);
  struct Case {
    TVector2 at;
    int32 mask;
    int32 type;
    CommonBase* element;
  };
  // Several rows put rival kinds at one spot. (3, 0) is the middle of the south wall as well as
  // the window's place, and the window wins; (0, 0) is a corner of the room and an end of walls,
  // and the point wins. At (3, 3) mask 0x1 finds nothing, because no wall stands in the middle of
  // the room.
  const Case cases[] = {
      {{3, 0}, 0x8 | 0x4 | 0x1, kPickedWallObject, window},
      {{0, 0}, 0x8 | 0x4 | 0x2, kPickedPlanPoint, FindOrMake({0, 0})},
      {{6, 3}, 0x8 | 0x4, kPickedWallHandle, room->GetPathWall(1)},
      {{5, 0}, 0x4 | 0x2 | 0x1, kPickedWall, south},
      {{3, 3}, 0x2 | 0x1, kPickedRoom, room},
      {{3, 3}, 0x1, 0, nullptr},
      {{4.5f, 0}, 0x1, kPickedWall, south},
  };
  for (const Case& c : cases) {
    // A miss leaves the slot as it was, so it is emptied before each row; otherwise the row that
    // expects no element would see the room of the row before.
    if (fPicked) fPicked->Release();
    fPicked = nullptr;
    EXPECT_EQ(PickAt(c.at, c.mask), c.type) << c.at.x << "," << c.at.y << " mask " << c.mask;
    EXPECT_EQ(fPicked, c.element) << c.at.x << "," << c.at.y << " mask " << c.mask;
  }
  // A wall handle is searched in plan panes only.
  EXPECT_EQ(PickAt({6, 3}, 0x8, 0, 0), 0);
}

// A handle's object found before a nearer point keeps its own type and position.
TEST_F(PickTest, HandleObjectIsReportedWithItsOwnType) {
  Wall* wall = fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  WallSubObject* object = WallObject(wall, 4.02f);
  FillPlan(0);
  // The point lies exactly under the pick and the object 0.08 beside it, so on distance alone the
  // point would win.
  fLevel->MakePoint(TVector2(4.1f, 0));
  EXPECT_EQ(PickAt({4.1f, 0}, 0x8), kPickedWallObject);
  EXPECT_EQ(fPicked, object);
  EXPECT_EQ(fPosition, fBuilding->GetHandles(BuildingPrim::k2DWallObjectHandles)[0].fPosition);
}

TEST_F(PickTest, HandleOfAnObjectThatHasGoneIsNeverPicked) {
  Wall* wall = fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  WallSubObject* object = WallObject(wall, 4);
  FillPlan(0);
  // The counted pointer keeps the outline point alive after its object is removed, so that its
  // owner can still be read below.
  TMCCountedPtr<CommonBase> handlePoint = fBuilding->GetHandles(BuildingPrim::k2DWallObjectHandles)[0].fObject;
  wall->RemoveObjectReference(object);
  EXPECT_EQ(static_cast<OutlinePoint*>(handlePoint.get())->GetOwner(), nullptr);
  // The plan is not filled again, so the handle list may still name the outline point; having no
  // owner, it is passed over. The wall's own handle, at the middle of 0 to 8, is found instead.
  EXPECT_EQ(PickAt({4, 0}, 0x8), kPickedWallHandle);
  EXPECT_EQ(fPicked, wall);
}

TEST_F(PickTest, EdgesOfArchedWallsFollowTheArc) {
  Wall* arched = fLevel->MakeWall(TVector2(0, 0), TVector2(6, 0));
  arched->SetArcOffset(2);
  arched->SetArcPointCount(9);
  arched->ValidateArc();
  arched->GetArc().Validate();
  // The middle of the straight piece between two neighbouring arc points, so the spot lies on the
  // wall's edge as it is divided, not on the ideal curve.
  const TVector2 onArc = (arched->GetArc().fPoints[4] + arched->GetArc().fPoints[5]) * 0.5f;
  // Rounds to whole pixels at 20 a unit, as a click would: 1.97 becomes 39 / 20 = 1.95.
  const TVector2 pixel(std::round(onArc.x * 20) / 20, std::round(onArc.y * 20) / 20);
  EXPECT_EQ(PickAt(pixel, 0x4), kPickedWall);
  EXPECT_EQ(fPicked, arched);
  // The chord lies at y = 0, so a height above 1 proves that the arc was hit; the absolute value
  // leaves open to which side it bends.
  EXPECT_GT(std::fabs(fPosition.y), 1.0f);
}

// From above, a room is met at its ceiling, or at its floor when it has none.
TEST_F(PickTest, LevelsMaskSearchesWallsAndRoomsToo) {
  Room* room = SquareRoom();
  EXPECT_EQ(PickAt({3, 3}, 0x10), kPickedLevelUpperHalf);
  EXPECT_EQ(fPicked, fLevel);
  // Without a ceiling the same ray goes on down to the floor, which lies in the lower half.
  room->SetFlag(kRoomNoCeilingFlag);
  EXPECT_EQ(PickAt({3, 3}, 0x10), kPickedLevelLowerHalf);
}

// Profile points are found where the 3D overlay draws them, and, like the roofs, not while
// the building shows one level, when the overlay draws none.
TEST_F(PickTest, ProfilePointsArePickedOnlyWhileTheOverlayShowsThem) {
  Roof* roof = RectangleRoof(kHipRoof);
  // Emptying the roof's profile lists leaves the point added below as the only one, so placed[0]
  // must be it.
  for (int32 list = 0; list < kProfileListCount; ++list)
    roof->GetProfile().GetList(static_cast<EProfileList>(list)).ArrayFree();
  ProfilePoint* point = AddProfilePoint(roof, kEaveOutsideProfile, 0.5f, 0.2f);
  TMCClassArray<PlacedProfilePoint> placed;
  PlaceProfilePoints(*roof, placed);
  const FatRay ray = PlainRay(placed[0].fPosition + TVector3(0, 0, 5), TVector3(0, 0, -1));
  EXPECT_EQ(PickRay(ray, 0x40), kPickedProfilePoint);
  EXPECT_EQ(fPicked, point);
  EXPECT_EQ(fPosition, placed[0].fPosition);

  fBuilding->ShowAll(0);
  TBBox3D box;
  TSegmentMesh segments;
  TPointMesh points;
  fBuilding->GetOther3DMeshes(box, segments, points, -1);
  EXPECT_TRUE(points.fVertices.IsEmpty());
  EXPECT_EQ(PickRay(ray, 0x40), 0);
  float score = kPickNoScore;
  EPickedType type = kPickedNothing;
  TVector3 position;
  // Called directly with fresh scores, the search itself finds nothing, so the rule holds for
  // callers that do not come through Pick.
  EXPECT_EQ(fBuilding->PickedBestProfilePoint(ray, position, score, type, 0), nullptr);
}

TEST(PickRayTestsTest, PointTestGivesNoNaN) {
  FatRay ray;
  ray.fOrigin = TVector3(1, 2, 3);
  ray.fDirection = TVector3(0.3f, 0.4f, -1.2f);
  // An inner plane that leaves every tested point outside, so the side is measured.
  ray.fInnerPlanes.AddElem(Plane{TVector3(0, 0, 1000), TVector3(0, 0, 1)});
  // The direction is deliberately not of unit length: 0.09 + 0.16 + 1.44 = 1.69, so its length is
  // 1.3. The caller works out both values once and hands them in.
  const float squared = DotProduct(ray.fDirection, ray.fDirection);
  const float length = ray.fDirection.GetLength();
  for (const float t : {0.0f, 0.7f, 3.0f, 7.0f, 11.0f, 1e3f}) {
    float along = kPickNoScore;
    float side = kPickNoScore;
    TVector3 hit;
    ASSERT_TRUE(CheckPosHit(ray.fOrigin + ray.fDirection * t, along, side, hit, ray, squared, length, 0)) << t;
    EXPECT_FALSE(std::isnan(side)) << t;
    // The points lie on the ray, so the true side is 0. Rounding can push a difference of squares
    // just below zero, whose root is NaN, hence the check above. The tolerance grows with t
    // because float error grows with the coordinates.
    EXPECT_NEAR(side, 0, 1e-3 * (1 + t)) << t;
  }
}

TEST(PickRayTestsTest, PointTestAcceptsOnlyANearerOrSelectedTie) {
  FatRay ray;
  ray.fOrigin = TVector3(0, 0, 10);
  ray.fDirection = TVector3(0, 0, -1);
  float along = kPickNoScore;
  float side = kPickNoScore;
  TVector3 hit;
  // Without inner planes every point lies on the ray; the along value decides.
  EXPECT_TRUE(CheckPosHit(TVector3(0.3f, 0, 0), along, side, hit, ray, 1, 1, 0));
  EXPECT_FLOAT_EQ(along, 10);
  EXPECT_FLOAT_EQ(side, 0);
  EXPECT_TRUE(CheckPosHit(TVector3(0, 0.3f, 5), along, side, hit, ray, 1, 1, 0));
  // The point at z = 5 has the along value 10 - 5 = 5, equal to the one held, and is refused while
  // unselected. At z = 2 the value is 8, which selection cannot save; the selected tie at 5 is
  // then taken.
  EXPECT_FALSE(CheckPosHit(TVector3(0.1f, 0, 5), along, side, hit, ray, 1, 1, 0));
  EXPECT_FALSE(CheckPosHit(TVector3(0.1f, 0, 2), along, side, hit, ray, 1, 1, 1));
  EXPECT_TRUE(CheckPosHit(TVector3(0.1f, 0, 5), along, side, hit, ray, 1, 1, 1));
  EXPECT_EQ(hit, TVector3(0.1f, 0, 5));

  // With inner planes that leave the points outside, the nearer side wins first.
  ray.fInnerPlanes.AddElem(Plane{TVector3(0, 0, 1000), TVector3(0, 0, 1)});
  along = kPickNoScore;
  side = kPickNoScore;
  EXPECT_TRUE(CheckPosHit(TVector3(0.3f, 0, 0), along, side, hit, ray, 1, 1, 0));
  EXPECT_NEAR(side, 0.3f, 1e-4);
  // This point is nearer along the ray, 2 against 10, and selected, yet its side of 0.4 loses to
  // 0.3. The next one lies farther along, at 13, and wins with its side of 0.2.
  EXPECT_FALSE(CheckPosHit(TVector3(0.4f, 0, 8), along, side, hit, ray, 1, 1, 1));
  EXPECT_TRUE(CheckPosHit(TVector3(0.2f, 0, -3), along, side, hit, ray, 1, 1, 0));

  // Keeps what has x up to 0.2. The point at 0.3 fails even with fresh scores and the selected
  // flag, so the plane alone turns it down.
  ray.fOuterPlanes.AddElem(Plane{TVector3(0.2f, 0, 0), TVector3(-1, 0, 0)});
  float freshAlong = kPickNoScore;
  float freshSide = kPickNoScore;
  EXPECT_FALSE(CheckPosHit(TVector3(0.3f, 0, 0), freshAlong, freshSide, hit, ray, 1, 1, 1));
}

TEST(PickRayTestsTest, EdgeTestSkipsSegmentsWithoutANearestPoint) {
  FatRay ray;
  ray.fOrigin = TVector3(0, 0, 10);
  ray.fDirection = TVector3(0, 0, -1);
  struct Case {
    const char* name;
    TVector3 a;
    TVector3 b;
    bool hit;
  };
  // A segment of zero length or parallel to the ray has no single nearest point, and working one
  // out would divide by zero. The last segment's line comes nearest at x = 0, outside its 1 to 2,
  // and the result is not moved to its end.
  const Case cases[] = {
      {"across the ray", TVector3(-1, 0, 0), TVector3(1, 0, 0), true},
      {"zero length", TVector3(0, 0, 0), TVector3(0, 0, 0), false},
      {"along the ray", TVector3(0, 0, 1), TVector3(0, 0, 3), false},
      {"parallel beside it", TVector3(0.5f, 0, 1), TVector3(0.5f, 0, 3), false},
      {"off its end", TVector3(1, 0, 0), TVector3(2, 0, 0), false},
  };
  for (const Case& c : cases) {
    float along = kPickNoScore;
    float side = kPickNoScore;
    TVector3 hit(7, 7, 7);
    // The outputs come as hit, side, along, whereas CheckPosHit takes along, side, hit. Both
    // scores are floats, so swapping them would compile without a word.
    EXPECT_EQ(PickedOneEdge(ray, 1, c.a, c.b, 0, hit, side, along), c.hit) << c.name;
    EXPECT_FALSE(std::isnan(hit.x) || std::isnan(side) || std::isnan(along)) << c.name;
  }
}

TEST(PickRayTestsTest, EdgeTestClipsTheSegmentToTheOuterPlanes) {
  FatRay ray;
  ray.fOrigin = TVector3(0, 0, 10);
  ray.fDirection = TVector3(0, 0, -1);
  // Keeps the half with x up to 0.5. The segment at x = 1 is cut away whole; of the one from -1 to
  // 3 the part from -1 to 0.5 is left, and it still holds the nearest point, x = 0.
  ray.fOuterPlanes.AddElem(Plane{TVector3(0.5f, 0, 0), TVector3(-1, 0, 0)});
  float along = kPickNoScore;
  float side = kPickNoScore;
  TVector3 hit;
  EXPECT_FALSE(PickedOneEdge(ray, 1, TVector3(1, -1, 0), TVector3(1, 1, 0), 0, hit, side, along));
  EXPECT_TRUE(PickedOneEdge(ray, 1, TVector3(-1, 0, 0), TVector3(3, 0, 0), 0, hit, side, along));
  EXPECT_NEAR(hit.x, 0, 1e-6);
  EXPECT_FLOAT_EQ(along, 10);
}

TEST_F(PickTest, PlainRoomSearchMeetsRoomsAtMidHeight) {
  Room* room = SquareRoom();
  room->ValidateTessellation();
  const float floor = room->GetEffectiveFloorThickness();
  // Halfway between the top of the floor and the underside of the ceiling. With a height of 3 and
  // 0.2 for both thicknesses it would be 0.2 + 2.6 * 0.5 = 1.5.
  const float middle = floor + (room->GetRoomHeight() - floor - room->GetEffectiveCeilingThickness()) * 0.5f;
  TVector3 hit;
  EXPECT_EQ(fBuilding->BasicPickBestRoom(TVector3(0, 3, 5), TVector3(1, 0, -1), hit, 0), room);
  // The ray drops one unit for each unit of x, so it reaches the middle height at x = 5 - middle.
  // The hit keeps this x and y, but its z is given as 0, not as the height met.
  EXPECT_NEAR(hit.x, 5 - middle, 1e-4);
  EXPECT_NEAR(hit.y, 3, 1e-4);
  EXPECT_FLOAT_EQ(hit.z, 0);
  EXPECT_EQ(fBuilding->BasicPickBestRoom(TVector3(20, 3, 5), TVector3(0, 0, -1), hit, 0), nullptr);
}

TEST_F(PickTest, NearestRoomComesFromTheLevelAroundTheHeight) {
  Room* low = SquareRoom();
  Level* above = AddLevelAbove();
  Room* high = SquareRoom(above);
  const float top = above->GetElevation() + above->GetEffectiveHeight();
  EXPECT_EQ(fBuilding->GetNearestRoom(TVector3(3, 3, above->GetElevation() + 0.1f)), high);
  EXPECT_EQ(fBuilding->GetNearestRoom(TVector3(3, 3, 0.1f)), low);
  // A height above the top level belongs to no level, and the answer then comes from the ground
  // level.
  EXPECT_EQ(fBuilding->GetNearestRoom(TVector3(3, 3, top + 5)), low);
  fLevel->SetFlag(kHiddenFlag);
  // With the ground level hidden, a height below the building finds no room; the search does not
  // turn to the level above instead.
  EXPECT_EQ(fBuilding->GetNearestRoom(TVector3(3, 3, -50)), nullptr);
}

}  // namespace
