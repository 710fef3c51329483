// The roof element: creation and deletion, heights, selection, transforms, copies,
// boxes and its meshes in the level's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "building/RoofFixture.h"
#include "building/elements/PFacetColor.h"

namespace {

// Adds nothing to RoofFixture; it names the suite and serves as the base of the parameterized
// height tests.
class RoofTest : public RoofFixture {
 protected:
};

TEST_F(RoofTest, NewRoofJoinsItsLevelsPlanWithTheDefaults) {
  TMCCountedPtr<Roof> roof;
  // CreateRoof fills the pointer and also enters the roof in the level's plan, so no separate add
  // follows. The new roof has no sections yet.
  Roof::CreateRoof(&roof, &Data(), fLevel);
  ASSERT_EQ(GetPlan().GetRoofs().GetElemCount(), 1u);
  EXPECT_EQ(GetPlan().GetRoofs()[0], roof.get());
  EXPECT_EQ(roof->GetFlags(), 0u);
  EXPECT_EQ(roof->GetName(), TMCString15("Roof"));
  // A stored -1 means that the height follows the default, which is 3 for the base and 7 for the
  // top.
  EXPECT_EQ(roof->GetRoofMin(), -1);
  EXPECT_EQ(roof->GetRoofMax(), -1);
  EXPECT_EQ(roof->GetOutsideTopDomain(), 6);
  EXPECT_EQ(roof->GetOutsideMiddleDomain(), 5);
  EXPECT_EQ(roof->GetOutsideBottomDomain(), 4);
  EXPECT_EQ(roof->GetInsideDomain(), 7);
  EXPECT_EQ(roof->GetZone().GetSectionCount(), 0u);
  EXPECT_TRUE(roof->GetProfile().IsEmpty());
}

struct HeightCase {
  std::string name;
  bool base;     // SetRoofMin, else SetRoofMax
  float stored;  // before the call
  float value;
  float expected;  // stored afterwards
  bool invalidated;
};

void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.name; }

class RoofHeights : public RoofTest, public testing::WithParamInterface<HeightCase> {};

// The setters store -1 when given the default itself, so a base of 3 is stored as -1. A height
// that would put the base above the top is refused and the old one stays: 7.5 against the default
// top of 7 leaves 2, but exactly 7 is taken. The mesh goes stale only when the stored value
// changes.
TEST_P(RoofHeights, FollowTheDefaultRuleAndKeepTheBaseBelowTheTop) {
  const HeightCase& c = GetParam();
  Roof* roof = Rectangle(kHipRoof);
  if (c.base)
    roof->SetRoofMin(c.stored);
  else
    roof->SetRoofMax(c.stored);
  // Makes the mesh valid after the first call, so that the flag checked at the end speaks for the
  // second call alone.
  roof->ValidateTessellation();
  if (c.base)
    roof->SetRoofMin(c.value);
  else
    roof->SetRoofMax(c.value);
  EXPECT_EQ(c.base ? roof->GetRoofMin() : roof->GetRoofMax(), c.expected);
  EXPECT_EQ(roof->HasFlag(kRoofMeshValidFlag), !c.invalidated);
}

// Defaults: base 3, top 7.
INSTANTIATE_TEST_SUITE_P(Table, RoofHeights,
                         testing::Values(HeightCase{"BaseDefaultOnADefaultBaseChangesNothing", true, -1, 3, -1, false},
                                         HeightCase{"BaseDefaultOnAnOwnBaseStoresMinusOne", true, 2, 3, -1, true},
                                         HeightCase{"BaseMinusOneOnAnOwnBaseStoresMinusOne", true, 2, -1, -1, true},
                                         HeightCase{"BaseOfItsOwn", true, -1, 2.5f, 2.5f, true},
                                         HeightCase{"SameBaseChangesNothing", true, 2, 2, 2, false},
                                         HeightCase{"BaseAboveTheTopIsRefused", true, 2, 7.5f, 2, false},
                                         HeightCase{"BaseAtTheTopIsTaken", true, 2, 7, 7, true},
                                         HeightCase{"TopDefaultOnADefaultTopChangesNothing", false, -1, 7, -1, false},
                                         HeightCase{"TopDefaultOnAnOwnTopStoresMinusOne", false, 9, 7, -1, true},
                                         HeightCase{"TopOfItsOwn", false, -1, 8, 8, true},
                                         HeightCase{"TopBelowTheBaseIsRefused", false, 9, 2.5f, 9, false}),
                         [](const testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

TEST_F(RoofTest, AbsoluteHeightsStandOnTheLevelsFloor) {
  Roof* roof = Rectangle(kHipRoof);
  // The roof's heights count from the floor of its level: 2 + 3 = 5 for the base and 2 + 7 = 9 for
  // the top. The level is raised after the roof was made, so the sums must use the current floor.
  fLevel->SetDistanceToGround(2);
  EXPECT_FLOAT_EQ(roof->GetMinToGround(), 5);
  EXPECT_FLOAT_EQ(roof->GetMaxToGround(), 9);
  roof->SetRoofMax(10);
  EXPECT_FLOAT_EQ(roof->GetMaxToGround(), 12);
}

TEST_F(RoofTest, SelectingTheRoofSelectsEveryPointAndDeselectingClearsThem) {
  Roof* roof = Rectangle(kHipRoof);
  ProfilePoint* profile = AddProfilePoint(roof, kRidgeInsideProfile, 0, -0.1f);
  // Set to 1 beforehand so that the 0 expected below can only come from the selection call.
  Data().fStatusValid = 1;
  roof->SetSelection(true);
  EXPECT_TRUE(roof->HasFlag(kSelectedFlag));
  EXPECT_TRUE(profile->HasFlag(kSelectedFlag));
  for (uint32 i = 0; i < 4; ++i) {
    EXPECT_TRUE(Eave(roof, i)->HasFlag(kSelectedFlag));
    EXPECT_TRUE(Spine(roof, i)->HasFlag(kSelectedFlag));
  }
  EXPECT_EQ(Data().fStatusValid, 0);
  roof->SetSelection(false);
  EXPECT_FALSE(roof->HasFlag(kSelectedFlag));
  EXPECT_FALSE(profile->HasFlag(kSelectedFlag));
  EXPECT_FALSE(Spine(roof, 2)->HasFlag(kSelectedFlag));
}

TEST_F(RoofTest, RoofIsSelectedOnceAllItsZoneAndSpinePointsAre) {
  Roof* roof = Rectangle(kHipRoof);
  // Four eave points and three spine points are seven of eight, which is not enough. The last
  // spine point completes the set and selects the roof, and taking any one out again deselects it.
  // SetSelection on a point updates the roof.
  for (uint32 i = 0; i < 4; ++i) Eave(roof, i)->SetSelection(true);
  for (uint32 i = 0; i < 3; ++i) Spine(roof, i)->SetSelection(true);
  EXPECT_FALSE(roof->HasFlag(kSelectedFlag));
  Spine(roof, 3)->SetSelection(true);
  EXPECT_TRUE(roof->HasFlag(kSelectedFlag));
  Eave(roof, 1)->SetSelection(false);
  EXPECT_FALSE(roof->HasFlag(kSelectedFlag));
}

TEST_F(RoofTest, HiddenRoofIsDeselectedWithItsPointsAndNeverSelectsItself) {
  Roof* roof = Rectangle(kHipRoof);
  ProfilePoint* profile = AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  roof->SetSelection(true);
  roof->HideRoof();
  EXPECT_TRUE(roof->HasFlag(kHiddenFlag));
  EXPECT_FALSE(roof->HasFlag(kSelectedFlag));
  EXPECT_FALSE(Eave(roof, 0)->HasFlag(kSelectedFlag));
  EXPECT_FALSE(profile->HasFlag(kSelectedFlag));
  // SetFlag marks the points without selecting the roof. With all eight marked, being hidden is
  // the only thing left that keeps SelectIfPossible from selecting it.
  for (uint32 i = 0; i < 4; ++i) {
    Eave(roof, i)->SetFlag(kSelectedFlag);
    Spine(roof, i)->SetFlag(kSelectedFlag);
  }
  roof->SelectIfPossible();
  EXPECT_FALSE(roof->HasFlag(kSelectedFlag));
  roof->ShowRoof();
  EXPECT_FALSE(roof->HasFlag(kHiddenFlag));
}

TEST_F(RoofTest, OffsetMovesTheSelectedZonePointsBeforeAnyProfilePoint) {
  Roof* roof = Rectangle(kHipRoof);
  ProfilePoint* profile = AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0);
  profile->SetFlag(kSelectedFlag);
  Eave(roof, 0)->SetFlag(kSelectedFlag);
  const TVector2 eave = Eave(roof, 0)->GetPosition();
  // Zone points and profile points live in different coordinates, so one offset must not move
  // both. While a zone point is selected the profile point stays at (-0.3, 0).
  roof->OffsetSelection(TVector2(1, 2));
  EXPECT_EQ(Eave(roof, 0)->GetPosition(), eave + TVector2(1, 2));
  EXPECT_EQ(profile->GetPosition(), TVector2(-0.3f, 0));
  Eave(roof, 0)->ClearFlag(kSelectedFlag);
  // With no zone point selected the same offset reaches the profile: -0.3 + 1 = 0.7 and 0 + 2 = 2.
  roof->OffsetSelection(TVector2(1, 2));
  EXPECT_EQ(profile->GetPosition(), TVector2(0.7f, 2));
  roof->HideRoof();
  // Hiding cleared the selection, so the flag is put back. Otherwise the offset would do nothing
  // for lack of a selected point, and the test would not show that a hidden roof stays put.
  profile->SetFlag(kSelectedFlag);
  roof->OffsetSelection(TVector2(1, 2));
  EXPECT_EQ(profile->GetPosition(), TVector2(0.7f, 2));
}

TEST_F(RoofTest, ScalingAboutTheSpinePointsLeavesSelectedSpinesAndProfilesInPlace) {
  Roof* roof = Rectangle(kBoxHipRoof);
  ProfilePoint* profile = AddProfilePoint(roof, kEaveOutsideProfile, -0.3f, 0.2f);
  profile->SetFlag(kSelectedFlag);
  Spine(roof, 0)->SetFlag(kSelectedFlag);
  // The centre passed here is not used in this mode: scaling by 2 about (0, 0) would take the
  // spine point from (3, 3) to (6, 6).
  roof->ScaleSelection(TVector2(2, 2), TVector2(0, 0), kScaleAboutSpinePoints);
  EXPECT_TRUE(Near(Spine(roof, 0)->GetPosition(), TVector2(3, 3)));
  EXPECT_EQ(profile->GetPosition(), TVector2(-0.3f, 0.2f));

  // A zone point scales about its own spine point: (-0.2, -0.2) about (3, 3).
  Eave(roof, 0)->SetFlag(kSelectedFlag);
  roof->ScaleSelection(TVector2(2, 2), TVector2(0, 0), kScaleAboutSpinePoints);
  // 3 + 2 * (-0.2 - 3) = -3.4 on both axes.
  EXPECT_TRUE(Near(Eave(roof, 0)->GetPosition(), TVector2(-3.4f, -3.4f)));

  // About the centre: spine points too.
  roof->ScaleSelection(TVector2(2, 1), TVector2(1, 1), kScaleAboutCentre);
  // On x the spine point goes to 1 + 2 * (3 - 1) = 5 and the eave point to 1 + 2 * (-3.4 - 1) =
  // -7.8. The y factor is 1, so y stays.
  EXPECT_TRUE(Near(Spine(roof, 0)->GetPosition(), TVector2(5, 3)));
  EXPECT_TRUE(Near(Eave(roof, 0)->GetPosition(), TVector2(-7.8f, -3.4f)));

  Spine(roof, 0)->ClearFlag(kSelectedFlag);
  Eave(roof, 0)->ClearFlag(kSelectedFlag);
  roof->ScaleSelection(TVector2(2, 3), TVector2(5, 5), kScaleAboutCentre);
  // A profile scales about its own origin and ignores the centre passed in: -0.3 * 2 and 0.2 * 3.
  // About (5, 5) the x would have become -5.6.
  EXPECT_TRUE(Near(profile->GetPosition(), TVector2(-0.6f, 0.6f)));
}

TEST_F(RoofTest, RotationTurnsTheSelectedPointsAboutTheCentre) {
  Roof* roof = Rectangle(kBoxHipRoof);
  ProfilePoint* profile = AddProfilePoint(roof, kRidgeOutsideProfile, 1, 0);
  profile->SetFlag(kSelectedFlag);
  Spine(roof, 2)->SetFlag(kSelectedFlag);
  // The cosine and sine of a quarter turn, which takes (x, y) to (-y, x).
  const TVector2 quarter(0, 1);
  roof->RotateSelection(quarter, TVector2(5, 3));
  // The spine point starts at (7, 3), which is (2, 0) from the centre; turned, that is (0, 2),
  // giving (5, 5). The profile point is selected too but keeps its place, as it does for an
  // offset.
  EXPECT_TRUE(Near(Spine(roof, 2)->GetPosition(), TVector2(5, 5)));
  EXPECT_EQ(profile->GetPosition(), TVector2(1, 0));
  Spine(roof, 2)->ClearFlag(kSelectedFlag);
  roof->RotateSelection(quarter, TVector2(0, 0));
  EXPECT_TRUE(Near(profile->GetPosition(), TVector2(0, 1)));
}

TEST_F(RoofTest, CloneJoinsTheOtherLevelWithItsOwnPointsAndNoMeshOrExtendedSelection) {
  Roof* roof = Rectangle(kGableYRoof);
  roof->SetRoofMin(2);
  roof->SetRoofMax(9);
  AddProfilePoint(roof, kEaveInsideProfile, 0.1f, 0);
  roof->SetNameObject(Data().GetNames().GetOrAdd(TMCString15("Barn")));
  roof->SetFlag(kSelectedFlag | kHiddenFlag | kExtendedSelectionFlag);
  // The source needs a mesh of its own here, or the copy's empty vertex list below would prove
  // nothing.
  roof->ValidateTessellation();
  TMCCountedPtr<Level> other;
  Level::CreateLevel(&other, fBuilding, nullptr, nullptr);
  TMCCountedPtr<Roof> copy;
  roof->Clone(&copy, other);
  ASSERT_EQ(other->GetPlan().GetRoofs().GetElemCount(), 1u);
  EXPECT_EQ(other->GetPlan().GetRoofs()[0], copy.get());
  EXPECT_EQ(copy->GetLevel(), other.get());
  // Hidden and selected carry over to the copy. The mesh flag must not, because the copy has no
  // mesh until it is tessellated.
  EXPECT_EQ(copy->GetFlags(), (roof->GetFlags() & ~(kRoofMeshValidFlag | kExtendedSelectionFlag)));
  EXPECT_EQ(copy->GetName(), TMCString15("Barn"));
  EXPECT_EQ(copy->GetRoofMin(), 2);
  EXPECT_EQ(copy->GetRoofMax(), 9);
  ASSERT_EQ(copy->GetZone().GetSectionCount(), 4u);
  EXPECT_NE(Eave(copy, 0), Eave(roof, 0));
  // The copied points must refer to the copy: a point that still named the source would update the
  // wrong roof when selected.
  EXPECT_EQ(Eave(copy, 0)->GetRoof(), copy.get());
  ASSERT_EQ(copy->GetProfile().GetList(kEaveInsideProfile).GetElemCount(), 1u);
  EXPECT_EQ(copy->GetProfile().GetList(kEaveInsideProfile)[0]->GetRoof(), copy.get());
  EXPECT_TRUE(copy->GetVertices().IsEmpty());
  copy->DeleteRoof();
  other->ReleaseLinks();
}

TEST_F(RoofTest, DeletedRoofLeavesThePlanAndIsFreed) {
  const TMCCountedPtrArray<VPoint> outline = Outline({{0, 0}, {0, 6}, {10, 6}, {10, 0}});
  // The first roof brings the names that the building keeps.
  fLevel->MakeRoof(outline, kRimRoof)->DeleteRoof();
  // Counted after the outline exists and after the first roof has come and gone, so that only what
  // the second roof allocates can make a difference.
  const int64_t before = LiveAllocations();
  Roof* roof = fLevel->MakeRoof(outline, kGableXRoof);
  // A profile and a mesh give the roof more to free than its zone points alone.
  roof->SetBotProfile(ERoofProfileID(4));
  roof->ValidateTessellation();
  roof->DeleteRoof();
  EXPECT_TRUE(GetPlan().GetRoofs().IsEmpty());
  EXPECT_EQ(LiveAllocations(), before);
}

TEST_F(RoofTest, BuildingWithRoofsReleasesThemWithItsLevels) {
  const int64_t before = LiveAllocations();
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& p : {TVector2(0, 0), TVector2(0, 6), TVector2(10, 6), TVector2(10, 0)})
    outline.AddElem(level->MakePoint(p));
  ASSERT_NE(level->MakeRoof(outline, kGableXRoof), nullptr);
  ASSERT_NE(level->MakeRoof(outline, kRimRoof), nullptr);
  level->GetPlan().GetRoofs()[0]->ValidateTessellation();
  // The outline holds counted references to points of this building. They must go before the
  // second count, or the points would still be alive then.
  outline.ArrayFree();
  building->Release();
  EXPECT_EQ(LiveAllocations(), before);
}

TEST_F(RoofTest, FacetMeshCarriesTheColourOfTheRoofsState) {
  Roof* roof = Rectangle(kHipRoof);
  struct StateCase {
    uint32 flags;
    EDisplayColor color;
  };
  // The last case sets two flags at once and shows that the selection colour wins over the roof
  // colour.
  for (const StateCase& c :
       {StateCase{0, kNormalColor}, StateCase{kSelectedFlag, kSelectedColor},
        StateCase{kExtendedSelectionFlag, kExtendedSelectionColor}, StateCase{kRoofColorFlag, kSnappedColor},
        StateCase{kSelectedFlag | kRoofColorFlag, kSelectedColor}}) {
    // SetFlag only adds, so the flags of the previous case have to come off first.
    roof->ClearFlag(kSelectedFlag | kExtendedSelectionFlag | kRoofColorFlag);
    roof->SetFlag(c.flags);
    TMCCountedPtr<FacetMesh> mesh;
    ASSERT_TRUE(roof->GetRoofFacetMesh(&mesh, 0, 0));
    ASSERT_EQ(mesh->fColors.GetElemCount(), mesh->GetFacetCount());
    const TMCColorRGBA expected = ToMeshColor(Data().fColors[c.color]);
    for (const TMCColorRGBA& color : mesh->fColors) EXPECT_EQ(color, expected) << c.flags;
  }
  roof->ClearFlag(kSelectedFlag | kRoofColorFlag);
  TMCCountedPtr<FacetMesh> flat;
  ASSERT_TRUE(roof->GetRoofFacetMesh(&flat, 0, kMeshFlatShading));
  const TMCColorRGBA8 base = Data().fColors[kNormalColor];
  // In flat shading the base colour is shaded by the facet's normal, looked up here through its
  // first corner.
  EXPECT_EQ(flat->fColors[0], ToMeshColor(ShadeFacetColor(base, flat->fNormals[flat->fFacets[0].a])));
  TMCCountedPtr<FacetMesh> rendered;
  ASSERT_TRUE(roof->GetRoofFacetMesh(&rendered, 0, kMeshForRendering));
  // The rendering mesh carries no colours. Its facets keep the order of the roof's triangles, so
  // each domain can be compared by index.
  EXPECT_TRUE(rendered->fColors.IsEmpty());
  EXPECT_EQ(rendered->GetVertexCount(), roof->GetVertices().GetElemCount());
  EXPECT_EQ(rendered->GetFacetCount(), roof->GetTriangles().GetElemCount());
  for (uint32 i = 0; i < rendered->GetFacetCount(); ++i)
    EXPECT_EQ(rendered->fDomains[i], static_cast<uint32>(roof->GetTriangleDomains()[i]));
}

TEST_F(RoofTest, BoundingBoxOfTheMeshOfTheSelectionOrOfThePoints) {
  Roof* roof = Rectangle(kBoxHipRoof);
  Data().fSceneMagnitude = 1;
  roof->SetBotProfile(ERoofProfileID(4));  // reaches 0.4 outside and 0.5 below the eaves
  roof->InvalidateTessellation();
  TBBox3D mesh;
  roof->GetBoundingBox(mesh, true, false);
  // The eaves stand 0.2 outside the rectangle and the profile reaches 0.4 further, which gives
  // -0.6. The lowest point is 3 - 0.5 = 2.5. The box is right straight after the mesh was
  // invalidated, with no tessellation call in between.
  EXPECT_NEAR(mesh.fMin.x, -0.6f, 1e-4f);
  EXPECT_NEAR(mesh.fMin.z, 2.5f, 1e-4f);
  EXPECT_NEAR(mesh.fMax.z, 7, 1e-4f);

  TBBox3D points;
  // With the mesh left out the box spans the zone points alone, at the default heights 3 and 7,
  // and the profile does not widen it.
  roof->GetBoundingBox(points, false, false);
  EXPECT_NEAR(points.fMin.x, -0.2f, 1e-5f);
  EXPECT_NEAR(points.fMax.x, 10.2f, 1e-5f);
  EXPECT_EQ(points.fMin.z, 3);
  EXPECT_EQ(points.fMax.z, 7);

  TBBox3D none;
  roof->GetBoundingBox(none, false, true);
  EXPECT_TRUE(none.IsEmpty());
  Spine(roof, 2)->SetFlag(kSelectedFlag);
  TBBox3D spine;
  roof->GetBoundingBox(spine, false, true);
  // One selected point gives a box without extent, its two corners equal.
  EXPECT_EQ(spine.fMin, Spine(roof, 2)->Get3DPos());
  EXPECT_EQ(spine.fMax, Spine(roof, 2)->Get3DPos());
  // A selected profile point has no single place on the plan, so the box becomes that of all zone
  // points.
  roof->GetProfile().GetList(kEaveOutsideProfile)[0]->SetFlag(kSelectedFlag);
  TBBox3D whole;
  roof->GetBoundingBox(whole, false, true);
  EXPECT_EQ(whole.fMin, points.fMin);
  EXPECT_EQ(whole.fMax, points.fMax);
  roof->HideRoof();
  // Selected again after hiding, so that the empty box comes from the roof being hidden and not
  // from an empty selection.
  Spine(roof, 2)->SetFlag(kSelectedFlag);
  TBBox3D hidden;
  roof->GetBoundingBox(hidden, false, true);
  EXPECT_TRUE(hidden.IsEmpty());
}

TEST_F(RoofTest, LevelMeshHoldsItsVisibleRoofsUnlessItMeshesOneLevelOrNoWalls) {
  Roof* roof = Rectangle(kHipRoof);
  // The hidden roof would add to the facet count if it got into the mesh, so the equal counts
  // below show that it is left out.
  Rectangle(kGableXRoof)->HideRoof();
  roof->ValidateTessellation();
  const uint32 roofFacets = roof->GetTriangles().GetElemCount();
  struct FlagsCase {
    int32 flags;
    uint32 facets;
  };
  for (const FlagsCase& c : {FlagsCase{0, roofFacets}, FlagsCase{kMeshForRendering, roofFacets},
                             FlagsCase{kMeshNotAllLevels, 0}, FlagsCase{kMeshActiveLevelOnly, 0}}) {
    TMCCountedPtr<FacetMesh> mesh;
    fLevel->GetLevelFacetMesh(&mesh, 0, c.flags);
    EXPECT_EQ(mesh->GetFacetCount(), c.facets) << c.flags;
  }
  TMCCountedPtr<FacetMesh> building;
  ASSERT_EQ(fBuilding->GetFacetMesh(0, &building), MC_S_OK);
  EXPECT_EQ(building->GetFacetCount(), roofFacets);
}

TEST_F(RoofTest, LevelBoxTakesInItsRoofs) {
  Rectangle(kHipRoof);
  TBBox3D box;
  fLevel->GetBoundingBox(box, true, false);
  // The rectangle is 10 by 6 with eaves 0.2 outside it, so x starts at -0.2 and y ends at 6.2; the
  // top is the default 7.
  EXPECT_NEAR(box.fMin.x, -0.2f, 1e-5f);
  EXPECT_NEAR(box.fMax.y, 6.2f, 1e-5f);
  EXPECT_EQ(box.fMax.z, 7);
}

TEST_F(RoofTest, LevelSelectionSelectsItsVisibleRoofs) {
  Roof* visible = Rectangle(kHipRoof);
  Roof* hidden = Rectangle(kHipRoof);
  hidden->HideRoof();
  // Selecting through the level must reach the points of the roof as well, but must pass over a
  // hidden one.
  fLevel->SetSelection(1);
  EXPECT_TRUE(visible->HasFlag(kSelectedFlag));
  EXPECT_TRUE(Spine(visible, 0)->HasFlag(kSelectedFlag));
  EXPECT_FALSE(hidden->HasFlag(kSelectedFlag));
}

TEST_F(RoofTest, LevelCopyCopiesItsRoofs) {
  Roof* roof = Rectangle(kShedMinXRoof);
  // A top other than the default, so that a copy made with fresh values would be noticed.
  roof->SetRoofMax(8);
  TMCCountedPtr<Level> copy;
  fLevel->Clone(&copy, fBuilding, kCloneNewChildren);
  ASSERT_EQ(copy->GetPlan().GetRoofs().GetElemCount(), 1u);
  Roof* copied = copy->GetPlan().GetRoofs()[0];
  EXPECT_NE(copied, roof);
  EXPECT_EQ(copied->GetLevel(), copy.get());
  EXPECT_EQ(copied->GetRoofMax(), 8);
  EXPECT_EQ(copied->GetZone().GetSectionCount(), 4u);
  copy->ReleaseLinks();
}

TEST_F(RoofTest, MergedPlanTakesOverTheRoofs) {
  TMCCountedPtr<Level> other;
  Level::CreateLevel(&other, fBuilding, nullptr, nullptr);
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& p : {TVector2(0, 0), TVector2(0, 6), TVector2(10, 6)}) outline.AddElem(other->MakePoint(p));
  Roof* roof = other->MakeRoof(outline, kHipRoof);
  ASSERT_NE(roof, nullptr);
  GetPlan().MergePlan(&other->GetPlan());
  ASSERT_EQ(GetPlan().GetRoofs().GetElemCount(), 1u);
  // Merging moves the roof itself and makes no copy: the pointer stays the same, and its level
  // must change to the one that now holds it.
  EXPECT_EQ(GetPlan().GetRoofs()[0], roof);
  EXPECT_EQ(roof->GetLevel(), fLevel);
}

TEST_F(RoofTest, PlanInvalidationMakesEveryRoofMeshStale) {
  Roof* roof = Rectangle(kHipRoof);
  // Puts the flag on first; without a valid mesh the check below would pass even if the plan did
  // nothing.
  roof->ValidateTessellation();
  GetPlan().InvalidateTessellation();
  EXPECT_FALSE(roof->HasFlag(kRoofMeshValidFlag));
}

}  // namespace
