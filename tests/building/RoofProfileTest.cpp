// The roof's profile presets, its profile points and its zone points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/RoofFixture.h"

namespace {

struct XY {
  float x;
  float y;
};

class RoofProfileTest : public RoofFixture {
 protected:
};

struct PresetCase {
  std::string name;
  EProfileList list;
  int32 id;
  // Expected points in order. An empty list is a real expectation: the test puts (5, 5) into the
  // list beforehand, so the preset has to clear it even when it has no points to add.
  std::vector<XY> points;
};

void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }

class RoofProfilePresets : public RoofProfileTest, public testing::WithParamInterface<PresetCase> {};

TEST_P(RoofProfilePresets, FillTheirListWithPointsOfItsKind) {
  const PresetCase& c = GetParam();
  Data().fSceneMagnitude = 1;
  Roof* roof = Rectangle(kHipRoof);
  // Whatever the list held goes.
  AddProfilePoint(roof, c.list, 5, 5);
  // Makes the mesh valid so that the last check means something: the flag can then be lost only
  // through the preset call.
  roof->ValidateTessellation();
  const ERoofProfileID id = static_cast<ERoofProfileID>(c.id);
  // Each list has its own setter, and the default branch stands for the inside eave list. The
  // wrong setter would leave (5, 5) in the list under test.
  switch (c.list) {
    case kRidgeOutsideProfile:
      roof->SetTopProfile(id);
      break;
    case kEaveOutsideProfile:
      roof->SetBotProfile(id);
      break;
    case kRidgeInsideProfile:
      roof->SetTopInside(id);
      break;
    default:
      roof->SetBotInside(id);
      break;
  }
  const TMCCountedPtrArray<ProfilePoint>& points = roof->GetProfile().GetList(c.list);
  // Ends the test on a different count, since the loop indexes the expected points by the same i.
  ASSERT_EQ(points.GetElemCount(), c.points.size());
  for (uint32 i = 0; i < points.GetElemCount(); ++i) {
    EXPECT_TRUE(Near(points[i]->GetPosition(), TVector2(c.points[i].x, c.points[i].y))) << i;
    EXPECT_EQ(points[i]->IsRidge(), RoofProfile::IsRidgeList(c.list));
    EXPECT_EQ(points[i]->IsOutside(), RoofProfile::IsOutsideList(c.list));
    EXPECT_EQ(points[i]->GetRoof(), roof);
    EXPECT_EQ(points[i]->GetName(), TMCString15("Profile Point"));
  }
  // Presets are the caller's to invalidate.
  EXPECT_TRUE(roof->HasFlag(kRoofMeshValidFlag));
}

// Each list is tried with the ids that have points and with some that have none, such as 11
// outside, 6 inside and -1. Those must give an empty list, not keep the former points.
std::vector<PresetCase> Presets() {
  const EProfileList tO = kRidgeOutsideProfile;
  const EProfileList bO = kEaveOutsideProfile;
  const EProfileList tI = kRidgeInsideProfile;
  const EProfileList bI = kEaveInsideProfile;
  return {
      {"RidgeOutside1", tO, 1, {}},
      {"RidgeOutside2", tO, 2, {{-0.5f, -0.2f}}},
      {"RidgeOutside3", tO, 3, {{-0.5f, -0.1f}, {-0.5f, -0.2f}}},
      {"RidgeOutside4", tO, 4, {{-0.6f, -0.1f}, {-0.7f, -0.2f}, {-0.6f, -0.3f}}},
      {"RidgeOutside5", tO, 5, {{0, 0.2f}, {-0.7f, -0.2f}, {-0.6f, -0.3f}}},
      {"RidgeOutside6", tO, 6, {{0, 0.3f}, {-0.4f, 0.1f}, {-0.7f, -0.2f}, {-0.6f, -0.3f}}},
      {"RidgeOutside7", tO, 7, {{0, 0.3f}, {-0.05f, 0.15f}, {-0.6f, -0.15f}, {-0.6f, -0.3f}}},
      {"RidgeOutside8", tO, 8, {{0, 0.3f}, {-0.2f, 0.27f}, {-0.32f, 0.2f}, {-0.4f, 0.1f}, {-0.44f, 0}}},
      {"RidgeOutside9", tO, 9, {{0, 0.3f}, {-0.04f, 0.2f}, {-0.11f, 0.1f}, {-0.19f, 0.04f}, {-0.3f, 0}}},
      {"RidgeOutside10", tO, 10, {}},
      {"RidgeOutside11", tO, 11, {}},
      {"EaveOutside1", bO, 1, {}},
      {"EaveOutside2", bO, 2, {{-0.3f, 0}, {-0.3f, 0.2f}, {0, 0.2f}}},
      {"EaveOutside3", bO, 3, {{-0.25f, 0}, {-0.3f, 0.05f}, {0, 0.2f}}},
      {"EaveOutside4", bO, 4, {{-0.4f, -0.5f}, {-0.4f, -0.4f}, {-0.05f, 0}}},
      {"EaveOutside5", bO, 5, {{-0.37f, -0.46f}, {-0.42f, -0.45f}, {-0.4f, -0.4f}, {-0.05f, 0}}},
      {"EaveOutside6", bO, 6, {{-0.2f, 0}, {-0.3f, 0.2f}, {-0.2f, 0.1f}, {-0.1f, 0.1f}, {0, 0.2f}}},
      {"EaveOutside7", bO, 7, {{-0.25f, -0.05f}, {-0.15f, 0.05f}, {-0.2f, 0.2f}, {-0.1f, 0.1f}, {0, 0.2f}}},
      {"EaveOutside8", bO, 8, {{-0.05f, -0.1f}, {-0.15f, -0.05f}, {-0.25f, 0.2f}, {-0.15f, 0.05f}, {0, 0.2f}}},
      {"EaveOutside9",
       bO,
       9,
       {{-0.52f, -0.6f}, {-0.5f, -0.5f}, {-0.35f, -0.2f}, {-0.4f, -0.05f}, {-0.3f, -0.1f}, {-0.1f, 0.1f}}},
      {"EaveOutside10", bO, 10, {{0, 0.5f}, {0.2f, 0.5f}, {0.2f, 0}}},
      {"EaveOutside11", bO, 11, {}},
      {"RidgeInside1", tI, 1, {}},
      {"RidgeInside2", tI, 2, {{0, -0.1f}}},
      {"RidgeInside3", tI, 3, {{-0.3f, -0.5f}}},
      {"RidgeInside4", tI, 4, {{0, -0.1f}, {-0.1f, -0.15f}, {-0.15f, -0.2f}}},
      {"RidgeInside5", tI, 5, {{-0.05f, -0.1f}, {-0.1f, -0.15f}, {-0.2f, -0.2f}}},
      {"RidgeInside6", tI, 6, {}},
      {"RidgeInside10", tI, 10, {}},
      {"EaveInside1", bI, 1, {}},
      {"EaveInside2", bI, 2, {{0.1f, 0}}},
      {"EaveInside3", bI, 3, {{0.5f, 0.3f}}},
      {"EaveInside4", bI, 4, {{0.1f, 0}, {0.18f, 0.01f}, {0.25f, 0.05f}}},
      {"EaveInside5", bI, 5, {{0.1f, 0.07f}, {0.18f, 0.1f}, {0.25f, 0.1f}}},
      {"EaveInside6", bI, 6, {}},
      {"EaveInsideMinusOne", bI, -1, {}},
  };
}

INSTANTIATE_TEST_SUITE_P(Table, RoofProfilePresets, testing::ValuesIn(Presets()),
                         [](const testing::TestParamInfo<PresetCase>& info) { return info.param.name; });

TEST_F(RoofProfileTest, PresetsScaleByTheScenesMagnitude) {
  Roof* roof = Rectangle(kHipRoof);
  roof->SetBotProfile(kRimProfile);
  const TMCCountedPtrArray<ProfilePoint>& points = roof->GetProfile().GetList(kEaveOutsideProfile);
  ASSERT_EQ(points.GetElemCount(), 3u);
  // The magnitude is left at its default here, which scales by 36: the rim's 0.5 becomes 18 and
  // its 0.2 becomes 7.2.
  EXPECT_TRUE(Near(points[0]->GetPosition(), TVector2(0, 18)));
  EXPECT_TRUE(Near(points[1]->GetPosition(), TVector2(7.2f, 18)));
  EXPECT_TRUE(Near(points[2]->GetPosition(), TVector2(7.2f, 0)));
}

struct FlagCase {
  std::string name;
  // The calls run in this order on one roof, and the order matters: the flag is the result of the
  // last call that touches it.
  std::vector<std::pair<bool, int32>> calls;  // (ridge outside, else ridge inside; id)
  bool noSlope;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class RoofNoSlopeFlag : public RoofProfileTest, public testing::WithParamInterface<FlagCase> {};

// Every row starts with outside preset 10, which sets the flag. A row that expects it clear thus
// shows that a later call removed it, and a row that expects it set shows that the later calls
// left it alone.
TEST_P(RoofNoSlopeFlag, FollowsTheRidgePresets) {
  Roof* roof = Rectangle(kHipRoof);
  for (const auto& [outside, id] : GetParam().calls) {
    if (outside)
      roof->SetTopProfile(static_cast<ERoofProfileID>(id));
    else
      roof->SetTopInside(static_cast<ERoofProfileID>(id));
  }
  EXPECT_EQ(roof->HasFlag(kRoofNoSlopeFlag), GetParam().noSlope);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoofNoSlopeFlag,
    testing::Values(FlagCase{"OutsideTenSetsIt", {{true, 10}}, true},
                    FlagCase{"OutsideOneToNineClearIt", {{true, 10}, {true, 9}}, false},
                    FlagCase{"OutsideElevenLeavesIt", {{true, 10}, {true, 11}}, true},
                    FlagCase{"OutsideZeroLeavesIt", {{true, 10}, {true, 0}}, true},
                    FlagCase{"InsideThreeToFiveLeaveIt", {{true, 10}, {false, 3}, {false, 4}, {false, 5}}, true},
                    FlagCase{"InsideTwoClearsIt", {{true, 10}, {false, 2}}, false},
                    FlagCase{"InsideOneClearsIt", {{true, 10}, {false, 1}}, false},
                    FlagCase{"InsideTenClearsIt", {{true, 10}, {false, 10}}, false},
                    FlagCase{"InsideElevenLeavesIt", {{true, 10}, {false, 11}}, true}),
    [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

TEST_F(RoofProfileTest, CopyGivesUnselectedPointsWithDefaultNamesForTheOtherRoof) {
  Roof* source = Rectangle(kHipRoof);
  Roof* target = Rectangle(kHipRoof);
  ProfilePoint* selected = AddProfilePoint(source, kRidgeInsideProfile, 0.5f, -0.5f);
  selected->SetFlag(kSelectedFlag | kExtendedSelectionFlag);
  selected->SetNameObject(Data().GetNames().GetOrAdd(TMCString15("Drip")));
  AddProfilePoint(source, kEaveOutsideProfile, -0.3f, 0);
  AddProfilePoint(source, kEaveOutsideProfile, -0.3f, 0.2f);
  // The source has nothing in this list, so after the copy the target's must be empty too: Copy
  // replaces all lists and does not merge them.
  AddProfilePoint(target, kEaveInsideProfile, 0.1f, 0);
  target->GetProfile().Copy(source->GetProfile(), target);
  EXPECT_TRUE(target->GetProfile().GetList(kEaveInsideProfile).IsEmpty());
  EXPECT_TRUE(target->GetProfile().GetList(kRidgeOutsideProfile).IsEmpty());
  ASSERT_EQ(target->GetProfile().GetList(kEaveOutsideProfile).GetElemCount(), 2u);
  ASSERT_EQ(target->GetProfile().GetList(kRidgeInsideProfile).GetElemCount(), 1u);
  const ProfilePoint* copied = target->GetProfile().GetList(kRidgeInsideProfile)[0];
  // The points themselves are not shared. Each belongs to one roof, so the target needs objects of
  // its own.
  EXPECT_NE(copied, selected);
  EXPECT_EQ(copied->GetPosition(), TVector2(0.5f, -0.5f));
  // An exact comparison of all flags: the kind of list survives, both selection flags are gone.
  // The name falls back to the default as well, unlike with Clone, which keeps name and selection.
  EXPECT_EQ(copied->GetFlags(), uint32{kRidgeProfileFlag});
  EXPECT_EQ(copied->GetName(), TMCString15("Profile Point"));
  EXPECT_EQ(copied->GetRoof(), target);
}

TEST_F(RoofProfileTest, DeletedProfilePointLeavesItsListAndTheMeshIsStale) {
  Roof* roof = Rectangle(kHipRoof);
  AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  AddProfilePoint(roof, kEaveInsideProfile, 0.1f, 0);
  // A freshly validated mesh is needed for the last check, since adding points through the fixture
  // does not mark it stale.
  roof->ValidateTessellation();
  // The list holds the only reference to the point it releases.
  roof->GetProfile().GetList(kEaveInsideProfile)[0]->DeleteProfilePoint();
  EXPECT_TRUE(roof->GetProfile().GetList(kEaveInsideProfile).IsEmpty());
  EXPECT_EQ(roof->GetProfile().GetList(kEaveOutsideProfile).GetElemCount(), 1u);
  EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag));
}

TEST_F(RoofProfileTest, ProfilePointInNoListOnlyMakesTheMeshStaleAndLetsGoOfItsRoof) {
  Roof* roof = Rectangle(kHipRoof);
  AddProfilePoint(roof, kRidgeOutsideProfile, -0.5f, -0.2f);
  TMCCountedPtr<ProfilePoint> loose;
  // Same roof, position and kind as the listed point, but in no list; the counted pointer here
  // keeps it alive.
  ProfilePoint::CreateProfilePoint(&loose, &Data(), TVector2(-0.5f, -0.2f), roof, true, true);
  roof->ValidateTessellation();
  loose->DeleteProfilePoint();
  // The listed point stays although it equals the deleted one in every value: points are removed
  // by identity, not by position.
  EXPECT_EQ(roof->GetProfile().GetList(kRidgeOutsideProfile).GetElemCount(), 1u);
  EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag));
  EXPECT_EQ(loose->GetRoof(), nullptr);
}

TEST_F(RoofProfileTest, InsideProfilePointMakesTheWholeLevelStaleAnOutsideOneItsRoof) {
  Roof* roof = Rectangle(kHipRoof);
  Wall* wall = WallTo(Point(20, 0), 20, 5);
  ProfilePoint* outside = AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  ProfilePoint* inside = AddProfilePoint(roof, kEaveInsideProfile, 0.1f, 0);
  // Both meshes are made valid after the points were added, so each later loss of a flag comes
  // from the call just before it.
  wall->ValidateTessellation();
  roof->ValidateTessellation();
  // The outside point goes first because the inside one makes the wall stale as well; the other
  // way round the wall's flag would say nothing about the outside point.
  outside->InvalidateTessellation(false);
  EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag));
  EXPECT_TRUE(wall->HasFlag(kWallMeshValidFlag));
  // Only the roof needs rebuilding, the wall is still valid from above. Without this the next
  // check of the roof would pass on the old stale state.
  roof->ValidateTessellation();
  inside->InvalidateTessellation(false);
  EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag));
  EXPECT_FALSE(wall->HasFlag(kWallMeshValidFlag));
}

TEST_F(RoofProfileTest, SelectingAProfilePointLeavesTheRoofAsItWas) {
  Roof* roof = Rectangle(kHipRoof);
  ProfilePoint* point = AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  // Set by hand so that the selection can be seen to clear it.
  Data().fStatusValid = 1;
  point->SetSelection(true);
  EXPECT_TRUE(point->HasFlag(kSelectedFlag));
  EXPECT_FALSE(roof->HasFlag(kSelectedFlag));
  EXPECT_EQ(Data().fStatusValid, 0);
  Data().fStatusValid = 1;
  // The point is selected already, so this second call changes nothing and must leave the status
  // valid.
  point->SetSelection(true);
  EXPECT_EQ(Data().fStatusValid, 1);
}

TEST_F(RoofProfileTest, ClonedProfilePointKeepsFlagsAndNameButNotTheExtendedSelection) {
  Roof* roof = Rectangle(kHipRoof);
  Roof* other = Rectangle(kHipRoof);
  ProfilePoint* point = AddProfilePoint(roof, kRidgeInsideProfile, 0, -0.1f);
  point->SetFlag(kSelectedFlag | kExtendedSelectionFlag | kHiddenFlag);
  point->SetNameObject(Data().GetNames().GetOrAdd(TMCString15("Soffit")));
  TMCCountedPtr<ProfilePoint> copy;
  point->Clone(&copy, other);
  EXPECT_EQ(copy->GetRoof(), other);
  // Of the three flags set above the extended selection alone is dropped, and the ridge flag from
  // the point's creation is kept.
  EXPECT_EQ(copy->GetFlags(), uint32{kRidgeProfileFlag | kSelectedFlag | kHiddenFlag});
  EXPECT_EQ(copy->GetName(), TMCString15("Soffit"));
  EXPECT_EQ(copy->GetPosition(), TVector2(0, -0.1f));
}

TEST_F(RoofProfileTest, RoofPointsStandAtTheRoofsAbsoluteHeights) {
  Roof* roof = Rectangle(kHipRoof);
  fLevel->SetDistanceToGround(3);
  // Heights count from the ground: the level's 3 plus the roof's 7 gives 10 for the spine, 3 plus
  // 3 gives 6 for the eaves.
  EXPECT_EQ(Spine(roof, 0)->Get3DPos(), TVector3(3, 3, 10));
  EXPECT_EQ(Eave(roof, 0)->Get3DPos().z, 6);
  EXPECT_EQ(Spine(roof, 0)->GetName(), TMCString15("Roof Point"));
  EXPECT_TRUE(Spine(roof, 0)->IsSpine());
  EXPECT_FALSE(Eave(roof, 0)->IsSpine());
}

TEST_F(RoofProfileTest, RoofPointChangesMakeTheRoofMeshStale) {
  Roof* roof = Rectangle(kHipRoof);
  roof->ValidateTessellation();
  Spine(roof, 1)->InvalidateTessellation(false);
  EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag));
}

struct MarqueeCase {
  std::string name;
  bool inside;
  uint32 pointFlags;
  uint32 roofFlags;
  bool pointSelected;
  bool roofSelected;
  // What SetMarquee returns. It is true for a visible point whether it lies inside or outside, and
  // false for a hidden one, which is passed over.
  bool answer;
};

void PrintTo(const MarqueeCase& c, std::ostream* out) { *out << c.name; }

class RoofPointMarquee : public RoofProfileTest, public testing::WithParamInterface<MarqueeCase> {};

TEST_P(RoofPointMarquee, SelectsInsideAndRestoresTheSavedSelectionOutside) {
  const MarqueeCase& c = GetParam();
  Roof* roof = Rectangle(kHipRoof);
  RoofPoint* point = Spine(roof, 0);  // at (3, 3, 7)
  // Adds to the present flags instead of replacing them, because the point and the roof carry
  // flags of their own from their creation.
  point->SetFlags(point->GetFlags() | c.pointFlags);
  roof->SetFlags(roof->GetFlags() | c.roofFlags);
  // Two planes whose normals face each other keep a slab from x = 0 to x = 5 or x = 2. The point
  // at x = 3 lies inside the first and outside the second.
  TMCArray<Plane> planes;
  planes.AddElem(Plane{TVector3(0, 0, 0), TVector3(1, 0, 0)});
  planes.AddElem(Plane{TVector3(c.inside ? 5.0f : 2.0f, 0, 0), TVector3(-1, 0, 0)});
  EXPECT_EQ(point->SetMarquee(planes, 0), c.answer);
  EXPECT_EQ(point->HasFlag(kSelectedFlag), c.pointSelected);
  // Inside the marquee the roof's selection is left as it was; outside it is reset together with
  // the point's, each from its own saved flag.
  EXPECT_EQ(roof->HasFlag(kSelectedFlag), c.roofSelected);
}

INSTANTIATE_TEST_SUITE_P(Table, RoofPointMarquee,
                         testing::Values(MarqueeCase{"InsideSelects", true, 0, 0, true, false, true},
                                         MarqueeCase{"OutsideWithNothingSavedClearsPointAndRoof", false, kSelectedFlag,
                                                     kSelectedFlag, false, false, true},
                                         MarqueeCase{"OutsideRestoresBothSavedSelections", false, kSavedSelectionFlag,
                                                     kSavedSelectionFlag, true, true, true},
                                         MarqueeCase{"HiddenPointIsLeftAlone", true, kHiddenFlag, 0, false, false,
                                                     false}),
                         [](const testing::TestParamInfo<MarqueeCase>& info) { return info.param.name; });

TEST_F(RoofProfileTest, SurroundingPointsAreTheSameKindOfTheNeighbouringSections) {
  Roof* roof = MakeRoof({{0, 0}, {0, 4}, {4, 4}, {4, 0}}, kBoxHipRoof);  // a pyramid
  TMCClassArray<TVector2> positions;
  Eave(roof, 0)->GetSurroundingPoints(positions);
  ASSERT_EQ(positions.GetElemCount(), 2u);
  // Sections form a ring, so the neighbour before section 0 is the last one, 3. The order is
  // previous, then next.
  EXPECT_EQ(positions[0], Eave(roof, 3)->GetPosition());
  EXPECT_EQ(positions[1], Eave(roof, 1)->GetPosition());
  TMCClassArray<TVector2> shared;
  Spine(roof, 0)->GetSurroundingPoints(shared);
  // All four spine points of the pyramid stand in one peak. The overload for positions leaves out
  // neighbours at the point's own place, so nothing remains.
  EXPECT_TRUE(shared.IsEmpty());
  TMCCountedPtrArray<CommonPoint> points;
  Spine(roof, 0)->GetSurroundingPoints(points);
  // The overload for points returns the neighbours themselves, even where they share the position.
  ASSERT_EQ(points.GetElemCount(), 2u);
  EXPECT_EQ(points[0], Spine(roof, 3));
  EXPECT_EQ(points[1], Spine(roof, 1));
}

TEST_F(RoofProfileTest, DeletingRoofPointsDropsSectionsAndAtTwoTheRoof) {
  Roof* roof = Rectangle(kHipRoof);
  // Holds the roof past its removal from the plan; without it the checks at the end would read
  // freed memory.
  const TMCCountedPtr<Roof> keep(roof);
  roof->ValidateTessellation();
  // Each section holds the only reference to the point deleted.
  Spine(roof, 1)->DeleteRoofPoint();
  EXPECT_EQ(roof->GetZone().GetSectionCount(), 3u);
  EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag));
  EXPECT_EQ(GetPlan().GetRoofs().GetElemCount(), 1u);
  // This takes the zone from three sections to two, too few for a roof, so the roof leaves the
  // plan, loses its level and has its sections emptied. Deleting an eave point drops a section
  // just as a spine point does.
  Eave(roof, 0)->DeleteRoofPoint();
  EXPECT_TRUE(GetPlan().GetRoofs().IsEmpty());
  EXPECT_EQ(roof->GetZone().GetSectionCount(), 0u);
  EXPECT_EQ(roof->GetLevel(), nullptr);
}

// Nothing but the plan holds the roof and nothing but its section the point: each
// deletion frees the point it runs on, the last one the roof too (the sanitizer build
// sees any use after that).
TEST_F(RoofProfileTest, DeletingRoofPointsHeldOnlyByTheirRoofUsesNothingItFreed) {
  Roof* roof = Rectangle(kHipRoof);
  roof->ValidateTessellation();
  Spine(roof, 1)->DeleteRoofPoint();
  ASSERT_EQ(roof->GetZone().GetSectionCount(), 3u);
  // After this call the roof is freed and the pointer dangles, so the last check asks the plan and
  // not the roof.
  Eave(roof, 0)->DeleteRoofPoint();
  EXPECT_TRUE(GetPlan().GetRoofs().IsEmpty());
}

TEST_F(RoofProfileTest, RoofPointInNoSectionChangesNothing) {
  Roof* roof = Rectangle(kHipRoof);
  roof->ValidateTessellation();
  TMCCountedPtr<RoofPoint> loose;
  // The point knows the roof but no section holds it; the counted pointer is its owner.
  RoofPoint::CreateRoofPoint(&loose, &Data(), TVector2(1, 1), roof, false);
  loose->DeleteRoofPoint();
  EXPECT_EQ(roof->GetZone().GetSectionCount(), 4u);
  // Unlike a profile point in no list, which makes the mesh stale, a roof point in no section
  // leaves it valid.
  EXPECT_TRUE(roof->HasFlag(kRoofMeshValidFlag));
}

}  // namespace
