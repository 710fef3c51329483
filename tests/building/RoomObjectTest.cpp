// Stairways and openings in rooms: the holes they cut in the slabs, their box, their fit
// inside the room and against the room's other objects, their copies and their store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/RoomFixture.h"
#include "building/WallObjectFixture.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrimData.h"
#include "runtime/TokenStream.h"

namespace {

// The helpers place objects without fitting them, so a test can start from any layout and then
// call the one fitted operation it is about. What a stairway cuts is read back from the room's
// mesh, not from the object.
class RoomObjectTest : public RoomFixture {
 protected:
  // A new object of `type` in the room with its centre moved to `center`, unchecked.
  RoomSubObject* Insert(Room* room, const TVector2& center, EObjectType type = kFirstStairwayType) {
    SubObject* made = fBuilding->MakeRoomSubObject(room, type);
    made->SetPolylineCenter(center, false);
    return static_cast<RoomSubObject*>(made);
  }
  RoomSubObject* Rectangle(Room* room, const TVector2& low, const TVector2& high) {
    RoomSubObject* object = Insert(room, TVector2());
    TMCCountedPtrArray<OutlinePoint> outline;
    // The corners go counter-clockwise from the low one: (1, 1) and (3, 3) give (1, 1), (3, 1),
    // (3, 3), (1, 3). They replace the default outline, so the centre passed to Insert does not
    // matter.
    for (const TVector2& p : {low, TVector2(high.x, low.y), high, TVector2(low.x, high.y)}) Data().AddPoint(outline, p);
    object->SetOutline(outline);
    return object;
  }
  // A second storey above the first, with the same square room.
  Room* RoomAbove(const std::vector<TVector2>& corners) {
    fBuilding->InsertNewLevel(0, 1, -1);
    // RoomInside draws on whatever level fLevel names, so the new storey is swapped in for the
    // call and the old one put back; without that, later drawing in the test would land upstairs.
    Level* saved = fLevel;
    fLevel = fBuilding->GetLevel(1);
    Room* room = RoomInside(corners);
    fLevel = saved;
    return room;
  }
  // Whether a slab face of the room (the floor's, or the ceiling's) lies over `p` in plan.
  static bool SlabCovers(Room* room, bool ceiling, const TVector2& p) {
    // Brings the mesh up to date first, so callers can change an object and ask again. The
    // triangle list starts with the floor's triangles and goes on with the ceiling's, which makes
    // the floor count the end of one range and the start of the other.
    room->ValidateTessellation();
    const TMCClassArray<Triangle>& triangles = room->GetTriangles();
    const TMCClassArray<Vertex>& vertices = room->GetVertices();
    const uint32 first = ceiling ? room->GetFloorTriangleCount() : 0;
    const uint32 end = ceiling ? triangles.GetElemCount() : room->GetFloorTriangleCount();
    for (uint32 i = first; i < end; ++i) {
      const Triangle& t = triangles[i];
      TMCClassArray<TVector2> corners;
      for (const uint32 k : {t.a, t.b, t.c})
        corners.AddElem(TVector2(vertices[k].fPosition.x, vertices[k].fPosition.y));
      TMCClassArray<Triangle> one;
      one.AddElem(Triangle{0, 1, 2});
      // A normal whose z is above 0.5 in size picks faces that lie flat, facing up or down.
      // Upright faces, such as the sides of a hole, project to a line in plan and would say
      // nothing about cover.
      if (std::fabs(vertices[t.a].fNormal.z) > 0.5f && PointIsInTriangleArray(p, one, corners)) return true;
    }
    return false;
  }
  static std::vector<TVector2> Positions(const SubObject* object) {
    std::vector<TVector2> positions;
    for (const OutlinePoint* point : object->GetOutline()) positions.push_back(point->GetPosition());
    return positions;
  }
  // Tests the corners alone, which is enough for a straight-edged outline in a convex room such as
  // the squares used here.
  static void ExpectInside(Room* room, const SubObject* object) {
    for (const TVector2& p : Positions(object)) EXPECT_TRUE(room->PointIn(p)) << p.x << "," << p.y;
  }
};

TEST_F(RoomObjectTest, StairwayCutsItsCeilingAndTheFloorAboveButNoOtherSlab) {
  Room* ground = RoomInside(Square(0, 0, 6));
  Room* upper = RoomAbove(Square(0, 0, 6));
  // The stairway's centre (3, 3) is probed in all four slabs: open in its own ceiling and in the
  // floor above, closed in its own floor and in the upper ceiling. The point (1, 1) shows that the
  // two cut slabs are not missing altogether.
  Insert(ground, TVector2(3, 3));

  EXPECT_FALSE(SlabCovers(ground, true, TVector2(3, 3)));
  EXPECT_TRUE(SlabCovers(ground, true, TVector2(1, 1)));
  EXPECT_TRUE(SlabCovers(ground, false, TVector2(3, 3)));
  EXPECT_FALSE(SlabCovers(upper, false, TVector2(3, 3)));
  EXPECT_TRUE(SlabCovers(upper, false, TVector2(1, 1)));
  EXPECT_TRUE(SlabCovers(upper, true, TVector2(3, 3)));
}

TEST_F(RoomObjectTest, InvalidatingTheRoomRebuildsTheFloorAboveAroundTheMovedStairway) {
  Room* ground = RoomInside(Square(0, 0, 6));
  Room* upper = RoomAbove(Square(0, 0, 6));
  RoomSubObject* stairway = Insert(ground, TVector2(3, 3));
  // Besides checking the hole, this builds the upper room's mesh. Otherwise the valid flag could
  // be clear from the start and the later check on it would prove nothing.
  ASSERT_FALSE(SlabCovers(upper, false, TVector2(3, 3)));

  stairway->SetPolylineCenter(TVector2(4.5f, 4.5f), false);
  ground->InvalidateTessellation(false);
  EXPECT_FALSE(upper->HasFlag(kRoomMeshValidFlag));
  EXPECT_TRUE(SlabCovers(upper, false, TVector2(3, 3)));
  EXPECT_FALSE(SlabCovers(upper, false, TVector2(4.5f, 4.5f)));
}

TEST_F(RoomObjectTest, AStairwayTakenOutOfItsRoomLeavesTheFloorAboveWhole) {
  Room* ground = RoomInside(Square(0, 0, 6));
  Room* upper = RoomAbove(Square(0, 0, 6));
  RoomSubObject* stairway = Insert(ground, TVector2(3, 3));
  ASSERT_FALSE(SlabCovers(upper, false, TVector2(3, 3)));
  stairway->SetInRoom(nullptr);
  EXPECT_TRUE(ground->GetObjects().IsEmpty());
  EXPECT_TRUE(SlabCovers(upper, false, TVector2(3, 3)));
  EXPECT_TRUE(SlabCovers(ground, true, TVector2(3, 3)));
}

TEST_F(RoomObjectTest, OnlyAStairwayWhoseCentreLiesInTheRoomAboveCutsItsFloor) {
  Room* ground = RoomInside(Square(0, 0, 12));
  Room* upper = RoomAbove(Square(0, 0, 6));
  // Its outline reaches into the room above; its centre does not.
  Rectangle(ground, TVector2(5, 1), TVector2(9, 3));
  // The stairway spans x from 5 to 9, so its centre is (7, 2), past the upper room's edge at x =
  // 6. The probe lies in the overlap, where a wrong cut would show.
  EXPECT_TRUE(SlabCovers(upper, false, TVector2(5.5f, 2)));
}

TEST_F(RoomObjectTest, BoxStandsOnTheFloorSlabAndSpansTheClearHeight) {
  Room* room = RoomInside(Square(0, 0, 6));
  room->SetFloorThickness(0.3f);
  RoomSubObject* stairway = Insert(room, TVector2(3, 3));
  stairway->Validate();
  // Clear height is what the two slabs leave. With a room height of 3 and a ceiling of 0.2, for
  // example, it would be 3 - 0.3 - 0.2 = 2.5, and the box centre would sit at 0.3 + 1.25 = 1.55.
  const float clear = room->GetRoomHeight() - 0.3f - Data().fDefaultCeilingThickness;
  EXPECT_FLOAT_EQ(stairway->GetThickness(), clear);
  EXPECT_FLOAT_EQ(stairway->GetBoxCorner().z, 0.3f);
  EXPECT_FLOAT_EQ(stairway->GetBoxEdge(2).z, clear);
  EXPECT_FLOAT_EQ(stairway->GetBoxCenter().z, 0.3f + clear / 2);
  EXPECT_TRUE(Near(TVector2(stairway->GetBoxCenter().x, stairway->GetBoxCenter().y), TVector2(3, 3)));
}

// Each kind of stairway from its default outline, in plan about its centre.
struct DefaultOutlineCase {
  EObjectType fType;
  TVector2 fExtent;  // in units of the default stairway width and length
};

class RoomObjectDefaults : public RoomObjectTest, public testing::WithParamInterface<DefaultOutlineCase> {};

TEST_P(RoomObjectDefaults, StairwayKindsTakeTheirDefaultOutlineAndCutIt) {
  Room* ground = RoomInside(Square(0, 0, 8));
  RoomSubObject* stairway = Insert(ground, TVector2(4, 4), GetParam().fType);
  const TVector2 size = stairway->GetOutlineBox().GetSize();
  EXPECT_NEAR(size.x, GetParam().fExtent.x * Data().fDefaultStairwayWidth, 1e-4f);
  EXPECT_NEAR(size.y, GetParam().fExtent.y * Data().fDefaultStairwayLength, 1e-4f);
  EXPECT_FALSE(SlabCovers(ground, true, TVector2(4, 4)));
}

// An extent of {2, 1} stands for an outline box two default widths along x and one default length
// along y.
INSTANTIATE_TEST_SUITE_P(Kinds, RoomObjectDefaults,
                         testing::Values(DefaultOutlineCase{kFirstStairwayType, {1, 1}},
                                         DefaultOutlineCase{static_cast<EObjectType>(15), {2, 1}},
                                         DefaultOutlineCase{static_cast<EObjectType>(16), {1, 2}},
                                         DefaultOutlineCase{static_cast<EObjectType>(17), {1, 1}}));

TEST_F(RoomObjectTest, FittedMovePushesAnObjectBackInsideTheRoom) {
  Room* room = RoomInside(Square(0, 0, 6));
  RoomSubObject* stairway = Insert(room, TVector2(3, 3));
  // Moving by 2.5 would take the centre from 3 to 5.5, too close to the wall at x = 6. The bound
  // of 4.5 shows that the object ends near that wall and not back where it began.
  EXPECT_TRUE(stairway->OffsetPolyline(TVector2(2.5f, 0), true));
  ExpectInside(room, stairway);
  EXPECT_GT(stairway->GetCenter2D().x, 4.5f);
}

TEST_F(RoomObjectTest, FittedMovePushesOffAnotherObject) {
  Room* room = RoomInside(Square(0, 0, 6));
  RoomSubObject* fixed = Rectangle(room, TVector2(1, 1), TVector2(3, 3));
  RoomSubObject* moved = Rectangle(room, TVector2(4, 1), TVector2(5, 2));
  // The target would span 2.5 to 3.5 in x and 1.5 to 2.5 in y, half a unit into the fixed object,
  // which ends at x = 3.
  EXPECT_TRUE(moved->OffsetPolyline(TVector2(-1.5f, 0.5f), true));
  TVector2 contact;
  EXPECT_EQ(moved->Collide(fixed, contact), kNoCollision);
}

TEST_F(RoomObjectTest, FittedMoveThatStillCollidesAnswersFalseAndLeavesTheObject) {
  Room* room = RoomInside(Square(0, 0, 6));
  // Two tall neighbours with a gap too narrow for the moved object: pushed off one it
  // lands in the other.
  Rectangle(room, TVector2(0, 0), TVector2(2, 6));
  Rectangle(room, TVector2(2.5f, 0), TVector2(4.5f, 6));
  RoomSubObject* moved = Rectangle(room, TVector2(5, 2.5f), TVector2(6, 3.5f));
  const std::vector<TVector2> before = Positions(moved);
  // The move asks for x from 1.75 to 2.75. That overlaps the left neighbour, ending at 2, and the
  // right one, starting at 2.5, by 0.25 each, and the gap of 0.5 cannot take a width of 1. On
  // failure the points must be exactly the old ones, not a half-pushed state.
  EXPECT_FALSE(moved->OffsetPolyline(TVector2(-3.25f, 0), true));
  EXPECT_EQ(Positions(moved), before);
}

TEST_F(RoomObjectTest, FittedScaleStopsAtTheRoomAndAtItsNeighbours) {
  Room* room = RoomInside(Square(0, 0, 6));
  RoomSubObject* grown = Rectangle(room, TVector2(2.5f, 2.5f), TVector2(3.5f, 3.5f));
  // A factor of 10 asks for a width of 10 in a room of 6, so the object must stop between 5.5 and
  // 6.
  EXPECT_TRUE(grown->ScalePolyline(TVector2(10, 10), true));
  ExpectInside(room, grown);
  EXPECT_GT(grown->GetOutlineBox().GetSize().x, 5.5f);

  // Taken out so that it is no neighbour in the second half, where it would fill the room.
  grown->SetInRoom(nullptr);
  RoomSubObject* neighbour = Rectangle(room, TVector2(0.5f, 0.5f), TVector2(1.5f, 1.5f));
  RoomSubObject* other = Rectangle(room, TVector2(3, 3), TVector2(4, 4));
  EXPECT_TRUE(other->ScalePolyline(TVector2(4, 4), true));
  TVector2 contact;
  EXPECT_EQ(other->Collide(neighbour, contact), kNoCollision);
  ExpectInside(room, other);
}

// Re-fits after the room changed: an object a little too large shrinks into the room, one
// that no shrink brings inside leaves it; neither hangs.
struct RefitCase {
  float fSize;
  bool fStays;
};

class RoomObjectRefit : public RoomObjectTest, public testing::WithParamInterface<RefitCase> {};

TEST_P(RoomObjectRefit, TooLargeObjectsShrinkInsideOrLeaveTheRoom) {
  Room* room = RoomInside(Square(0, 0, 6));
  const float half = GetParam().fSize / 2;
  // The counted pointer keeps the object alive when the check takes it out of the room, so its
  // room link can still be read below.
  const TMCCountedPtr<RoomSubObject> object(Rectangle(room, TVector2(3 - half, 3 - half), TVector2(3 + half, 3 + half)));
  EXPECT_EQ(object->CheckObjectPosition(), GetParam().fStays);
  EXPECT_EQ(room->GetObjects().FindElem(object.get()) >= 0, GetParam().fStays);
  if (GetParam().fStays) ExpectInside(room, object);
  EXPECT_EQ(object->GetRoom() != nullptr, GetParam().fStays);
}

// Size 2 fits as it is. Size 9 spans -1.5 to 7.5 and must shrink into the room's 0 to 6. Size 100
// spans -47 to 53, too far out for the shrinking to mend.
INSTANTIATE_TEST_SUITE_P(Sizes, RoomObjectRefit,
                         testing::Values(RefitCase{2, true}, RefitCase{9, true}, RefitCase{100, false}));

TEST_F(RoomObjectTest, RebuiltRoomsTakeTheObjectsOfTheRoomsTheyReplace) {
  Room* room = RoomInside(Square(0, 0, 6));
  Insert(room, TVector2(1.5f, 3));
  Insert(room, TVector2(4.5f, 3));
  // A wall across the room splits it in two.
  VPoint* p = Point(3, 0);
  VPoint* q = Point(3, 6);
  Join(p, q);
  // The outer walls are split at the new wall's ends; without that the wall would touch them but
  // join nothing, and no closed path would exist for either half. The objects at x = 1.5 and 4.5
  // then lie on either side of x = 3.
  ASSERT_TRUE(FindOrMake(TVector2(0, 0))->GetWall(FindOrMake(TVector2(6, 0)))->Split(p));
  ASSERT_TRUE(FindOrMake(TVector2(6, 6))->GetWall(FindOrMake(TVector2(0, 6)))->Split(q));
  GetPlan().RebuildInvalidRooms();
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 2u);
  TMCCountedPtrArray<RoomSubObject> objects;
  GetPlan().GetRoomObjectList(objects);
  ASSERT_EQ(objects.GetElemCount(), 2u);
  EXPECT_NE(objects[0]->GetRoom(), objects[1]->GetRoom());
  for (RoomSubObject* object : objects) EXPECT_TRUE(object->GetRoom()->PointIn(object->GetCenter2D()));
}

TEST_F(RoomObjectTest, CopiedRoomsCarryTheirObjects) {
  Room* room = RoomInside(Square(0, 0, 6));
  Insert(room, TVector2(3, 3));
  TMCCountedPtr<Level> copy;
  fLevel->Clone(&copy, fBuilding, kCloneSameChildren);
  ASSERT_EQ(copy->GetPlan().GetRooms().GetElemCount(), 1u);
  Room* copied = copy->GetPlan().GetRooms()[0];
  ASSERT_EQ(copied->GetObjects().GetElemCount(), 1u);
  RoomSubObject* object = copied->GetObjects()[0];
  EXPECT_EQ(object->GetRoom(), copied);
  EXPECT_EQ(Positions(object), Positions(room->GetObjects()[0]));
  copy->GetPlan().ReleaseLinks();
}

TEST_F(RoomObjectTest, HidingAndSelectingTheRoomReachItsObjects) {
  Room* room = RoomInside(Square(0, 0, 6));
  RoomSubObject* object = Insert(room, TVector2(3, 3));
  room->SetCompleteSelection();
  EXPECT_TRUE(object->HasFlag(kSelectedFlag));
  room->HideRoom();
  EXPECT_FALSE(object->HasFlag(kSelectedFlag));
  // Set by hand, so the check on ShowRoom does not depend on what HideRoom did to this flag.
  object->SetFlag(kHiddenFlag);
  room->ShowRoom();
  EXPECT_FALSE(object->HasFlag(kHiddenFlag));
}

TEST_F(RoomObjectTest, SelectionBoxHoldsTheSelectedObjectsOfUnselectedRooms) {
  Room* room = RoomInside(Square(0, 0, 6));
  RoomSubObject* object = Insert(room, TVector2(2, 4));
  fLevel->SetSelection(0);
  object->SetSelection(1);
  TBBox3D box;
  fLevel->GetBoundingBox(box, 0, 1);
  ASSERT_FALSE(box.IsEmpty());
  TVector3 center;
  object->GetCenter(center);
  // The low corner equals the object's centre, so the box takes in the object by that one point
  // and not by its outline.
  EXPECT_TRUE(Near(TVector2(box.fMin.x, box.fMin.y), TVector2(center.x, center.y)));

  // An object whose outline is edited is selected by its points.
  object->SetFlag(kHiddenFlag);
  fLevel->SetSelection(1);
  for (const OutlinePoint* point : object->GetOutline()) EXPECT_TRUE(point->HasFlag(kSelectedFlag));
}

TEST_F(RoomObjectTest, RoomObjectsRoundTripThroughTheRecord) {
  Room* room = RoomInside(Square(0, 0, 6));
  RoomSubObject* object = Insert(room, TVector2(3, 3), static_cast<EObjectType>(17));
  object->SetPlacementType(kPlacementUser);
  object->SetPlacement(TVector3(0.5f, 0, 0), TVector3(1, 2, 1), TVector3(0, 0, 45));
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
  ASSERT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
  stream->GetIOStream()->EndLine();
  const std::string first(stream->GetText());

  BuildingPrim* other = new BuildingPrim();
  TMCCountedPtr<MemoryTokenStream> in = MemoryTokenStream::CreateFromText(first);
  EXPECT_EQ(other->ReadContent(in), MC_S_OK);
  Room* read = other->GetLevel(0)->GetPlan().GetRooms()[0];
  ASSERT_EQ(read->GetObjects().GetElemCount(), 1u);
  EXPECT_EQ(Positions(read->GetObjects()[0]), Positions(object));
  EXPECT_EQ(read->GetObjects()[0]->GetPlacementType(), kPlacementUser);
  TMCCountedPtr<MemoryTokenStream> again = MemoryTokenStream::Create();
  EXPECT_EQ(other->WriteContent(again), MC_S_OK);
  again->GetIOStream()->EndLine();
  // Comparing the whole text catches a field lost on the way in or out that the checks above do
  // not name.
  EXPECT_EQ(std::string(again->GetText()), first);
  other->Release();
}

TEST_F(RoomObjectTest, ObjectsWithFewerThanThreeOutlinePointsAreDroppedAtReadTime) {
  const std::string text =
      "Plan {\n Poin {\n  Posi 0 0\n }\n Poin {\n  Posi 6 0\n }\n Poin {\n  Posi 6 6\n }\n Poin {\n  Posi 0 6\n }\n"
      " Room {\n  PatC 4\n  Path 4 0 1 2 3\n"
      "  RObj {\n   Poin {\n    Posi 1 1\n   }\n   Poin {\n    Posi 2 1\n   }\n  }\n"
      "  RObj {\n   Poin {\n    Posi 1 1\n   }\n   Poin {\n    Posi 2 1\n   }\n   Poin {\n    Posi 2 2\n   }\n  }\n"
      " }\n}\n";
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
  // Steps to the first token so that Read finds the Plan block. A dropped object is no read error,
  // hence the plain success code, and the three points left show that it is the second object that
  // stayed.
  ASSERT_EQ(stream->NextToken(), MC_S_OK);
  EXPECT_EQ(GetPlan().Read(stream), MC_S_OK);
  ASSERT_EQ(GetPlan().GetRooms().GetElemCount(), 1u);
  Room* room = GetPlan().GetRooms()[0];
  ASSERT_EQ(room->GetObjects().GetElemCount(), 1u);
  EXPECT_EQ(room->GetObjects()[0]->GetOutline().GetElemCount(), 3u);
}

TEST_F(RoomObjectTest, TheExampleStairwayCutsTheFloorOfTheRoomAbove) {
  ASSERT_EQ(ReadExample("stairway.scene"), MC_S_OK);
  Plan& ground = fBuilding->GetLevel(0)->GetPlan();
  TMCCountedPtrArray<RoomSubObject> objects;
  ground.GetRoomObjectList(objects);
  ASSERT_EQ(objects.GetElemCount(), 2u);
  Room* above = fBuilding->GetLevel(1)->GetPlan().PosInRoom(TVector2(2.1f, 2));
  ASSERT_NE(above, nullptr);
  EXPECT_FALSE(SlabCovers(above, false, TVector2(2.1f, 2)));
  EXPECT_TRUE(SlabCovers(above, false, TVector2(0.5f, 0.5f)));
}

// A floor thickened under a door: the door re-fits into what is left of the wall.
class WallObjectAfterSlabs : public WallObjectFixture {};

TEST_F(WallObjectAfterSlabs, DoorThatNoLongerFitsAfterTheFloorThickenedShrinksOrLeaves) {
  std::vector<VPoint*> corners = {Point(0, 0), Point(6, 0), Point(6, 6), Point(0, 6)};
  for (std::size_t i = 0; i < corners.size(); ++i) Join(corners[i], corners[(i + 1) % corners.size()]);
  TMCCountedPtrArray<VPoint> path;
  for (VPoint* p : corners) path.AddElem(p);
  Room* room = fLevel->MakeRoom(path, 1);
  ASSERT_NE(room, nullptr);
  fWall = corners[0]->GetWall(corners[1]);
  // A door taller than the wall: only the re-fit that the slab change starts brings it
  // back into the wall.
  const TMCCountedPtr<WallSubObject> door(Rectangle(TVector2(2, 0), TVector2(3.2f, 3.5f)));
  room->SetFloorThickness(1.5f);
  // Both outcomes are allowed: the re-fit may take the door out, and then there is nothing to
  // measure. The counted pointer keeps the door alive for this lookup.
  if (fWall->GetObjects().FindElem(door.get()) < 0) return;
  TVector2 low;
  TVector2 high;
  door->MinCorner(low);
  door->MaxCorner(high);
  EXPECT_LE(high.y, fWall->GetWallTotalHeight());
  EXPECT_GE(low.y, 0.0f);
}

}  // namespace
