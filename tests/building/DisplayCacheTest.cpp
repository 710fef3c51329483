// The display cache: meshes built once and repainted when their colours are stale, the
// overlays filled once per invalidation, and the appending of overlay meshes.

#include "building/DisplayFixture.h"
#include "building/elements/PFacetColor.h"

namespace {

// Checks when the cache builds, repaints or rebuilds its facet meshes and refills its overlays,
// and how one overlay mesh is appended to another. The cache does not watch the building: a test
// changes a flag or adds a wall, calls the matching invalidation, and only the next request or
// validation brings the result up to date. Expected colours come from a mesh built by the building
// itself, past the cache. The first index of the mesh calls picks all levels (0) or the active
// level only (1), and each choice has a smooth and a flat mesh.
class DisplayCacheTest : public DisplayFixture {
 protected:
  // The object on the first wall gives the plan overlay exactly one object point. The cache is
  // bound last, after the drawing is complete.
  void SetUp() override {
    DisplayFixture::SetUp();
    fRoom = SquareRoom();
    fWall = fRoom->GetPathWall(0);
    WallObject(fWall, 3);
    fCache.SetPrimitive(fBuilding);
  }
  // The cache is a member and outlives this call, so it lets go of the building before the base
  // fixture takes its own things down.
  void TearDown() override {
    fCache.SetPrimitive(nullptr);
    DisplayFixture::TearDown();
  }
  // Facet meshes hold their colours in another type than the record's byte colours, so a display
  // colour is converted before it is compared.
  TMCColorRGBA MeshColor(EDisplayColor which) { return ToMeshColor(Color(which)); }
  static uint32 Count(const FacetMesh& mesh, const TMCColorRGBA& color) {
    uint32 n = 0;
    for (const TMCColorRGBA& c : mesh.fColors) n += c == color;
    return n;
  }
  // Builds straight from the building with its flags as they are now, which makes it the reference
  // for a repainted mesh.
  TMCCountedPtr<FacetMesh> Fresh(int32 flags) {
    TMCCountedPtr<FacetMesh> mesh;
    fBuilding->GetFacetMesh(0, &mesh, flags);
    return mesh;
  }
  // The counts are compared first, so the loop cannot read past the shorter array.
  static bool SameColors(const FacetMesh& a, const FacetMesh& b) {
    if (a.fColors.GetElemCount() != b.fColors.GetElemCount()) return false;
    for (uint32 i = 0; i < a.fColors.GetElemCount(); ++i)
      if (!(a.fColors[i] == b.fColors[i])) return false;
    return true;
  }

  Room* fRoom = nullptr;
  Wall* fWall = nullptr;
  BuildingCache fCache;
};

TEST_F(DisplayCacheTest, TwoRequestsBuildOnceAndNeverRepaint) {
  FacetMesh* first = fCache.GetFacetMesh(0, 0);
  ASSERT_NE(first, nullptr);
  // No invalidation follows, so the cache must go on giving the mesh with its old colours.
  fWall->SetFlag(kSelectedFlag);
  EXPECT_EQ(fCache.GetFacetMesh(0, 0), first);
  EXPECT_EQ(Count(*first, MeshColor(kSelectedColor)), 0u);
}

TEST_F(DisplayCacheTest, ClearedColoursRepaintTheMeshInPlace) {
  FacetMesh* mesh = fCache.GetFacetMesh(0, 0);
  fWall->SetFlag(kSelectedFlag);
  fCache.InvalidateColors(0);
  EXPECT_FALSE(fCache.AreColorsValid(0, false));
  // The same pointer shows that the mesh was painted in place and not built again.
  EXPECT_EQ(fCache.GetFacetMesh(0, 0), mesh);
  EXPECT_TRUE(SameColors(*mesh, *Fresh(0)));
  EXPECT_GT(Count(*mesh, MeshColor(kSelectedColor)), 0u);
}

// Each mesh keeps its own colours flag: after one mesh of a level choice was repainted,
// the other one is repainted too when it is asked for, not left with the old selection.
TEST_F(DisplayCacheTest, BothMeshesOfALevelChoiceFollowTheSelection) {
  for (const uint8 activeLevel : {uint8{0}, uint8{1}}) {
    SCOPED_TRACE(activeLevel);
    const int32 flags = activeLevel ? kMeshActiveLevelOnly : 0;
    fCache.GetFacetMesh(activeLevel, 0);
    fCache.GetFlatFacetMesh(activeLevel, 0);
    // The exclusive or selects the room in the first pass and deselects it in the second, so each
    // pass really changes the colours.
    fRoom->SetFlags(fRoom->GetFlags() ^ kSelectedFlag);
    fCache.InvalidateColors(activeLevel);
    EXPECT_TRUE(SameColors(*fCache.GetFacetMesh(activeLevel, 0), *Fresh(flags)));
    // Asked for second on purpose: repainting the smooth mesh must not mark this one as up to
    // date.
    EXPECT_TRUE(SameColors(*fCache.GetFlatFacetMesh(activeLevel, 0), *Fresh(flags | kMeshFlatShading)));
  }
}

TEST_F(DisplayCacheTest, ClearingOneChoiceLeavesTheOtherChoiceAlone) {
  FacetMesh* active = fCache.GetFacetMesh(1, 0);
  fCache.GetFacetMesh(0, 0);
  fRoom->SetFlag(kSelectedFlag);
  fCache.InvalidateColors(0);
  EXPECT_TRUE(fCache.AreColorsValid(1, false));
  EXPECT_EQ(fCache.GetFacetMesh(1, 0), active);
  EXPECT_EQ(Count(*active, MeshColor(kSelectedColor)), 0u);
}

// A repaint that finds the mesh out of step with the building makes the slot anew.
TEST_F(DisplayCacheTest, StaleMeshIsRebuiltInsteadOfRepainted) {
  // Kept as a number, because the rebuild may replace the mesh it came from.
  const uint32 before = fCache.GetFacetMesh(0, 0)->GetFacetCount();
  // Hiding a wall takes its triangles away, so the old mesh has too many and cannot simply be
  // repainted.
  fRoom->GetPathWall(1)->SetFlag(kHiddenFlag);
  fCache.InvalidateColors(0);
  FacetMesh* mesh = fCache.GetFacetMesh(0, 0);
  EXPECT_LT(mesh->GetFacetCount(), before);
  EXPECT_EQ(mesh->GetFacetCount(), Fresh(0)->GetFacetCount());
  EXPECT_TRUE(SameColors(*mesh, *Fresh(0)));
}

TEST_F(DisplayCacheTest, BindingKeepsFlagsForTheSameBuildingAndClearsThemForAnother) {
  FacetMesh* mesh = fCache.GetFacetMesh(0, 0);
  fCache.Validate2DData(0);
  fCache.SetPrimitive(fBuilding);
  EXPECT_TRUE(fCache.IsCacheValid());
  EXPECT_TRUE(fCache.Is2DDataValid());
  EXPECT_EQ(fCache.GetFacetMesh(0, 0), mesh);

  BuildingPrim* other = new BuildingPrim();
  fCache.SetPrimitive(other);
  // Gives up the test's own reference; the cache has to keep the new building alive for the
  // requests below.
  other->Release();
  EXPECT_FALSE(fCache.IsCacheValid());
  EXPECT_FALSE(fCache.Is2DDataValid());
  EXPECT_FALSE(fCache.AreColorsValid(0, false));
  // A building without elements gives a mesh with no facets, whereas a cache with no building
  // gives a null pointer.
  FacetMesh* empty = fCache.GetFacetMesh(0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetFacetCount(), 0u);
}

TEST_F(DisplayCacheTest, NoBuildingGivesNoMeshAndEmptyOverlays) {
  BuildingCache empty;
  EXPECT_EQ(empty.GetFacetMesh(0, 0), nullptr);
  EXPECT_EQ(empty.GetFlatFacetMesh(1, 0), nullptr);
  empty.Validate2DData(0);
  empty.Validate3DData(-1);
  // Validation marks the overlay valid even without a building, so callers can read the empty
  // meshes without a special case.
  EXPECT_TRUE(empty.Is2DDataValid());
  EXPECT_TRUE(empty.GetPlanSegments().fSegments.IsEmpty());
  EXPECT_TRUE(empty.Get3DPoints().fVertices.IsEmpty());
}

TEST_F(DisplayCacheTest, PlanOverlayFillsOnceWithObjectPointsAfterLevelPoints) {
  fCache.ValidateCache();
  fCache.Validate2DData(0);
  const uint32 segments = fCache.GetPlanSegments().fSegments.GetElemCount();
  const TPointMesh& points = fCache.GetPlanPoints();
  const uint32 levelPoints = 4 + 4;  // the corners and the wall midpoints
  ASSERT_EQ(points.fVertices.GetElemCount(), levelPoints + 1);
  ASSERT_EQ(points.fPointValues.GetElemCount(), levelPoints + 1);
  // Indices 0 to 7 are level points and carry one value; the object point at index 8 carries
  // another. The order matters, since the value is found by the point's index.
  for (uint32 i = 0; i < levelPoints; ++i) EXPECT_EQ(points.fPointValues[i], 33554431u) << i;
  EXPECT_EQ(points.fPointValues[levelPoints], 15728622u);
  EXPECT_EQ(points.fColors[levelPoints], Color(kObjectColor));
  EXPECT_EQ(fCache.GetDimensions().GetElemCount(), 4u);

  // Added without an invalidation, so the next validation must leave the segment count alone.
  // After the invalidation the free-standing wall adds four segments: two faces and two end caps.
  fLevel->MakeWall(TVector2(20, 0), TVector2(25, 0));
  fCache.Validate2DData(0);
  EXPECT_EQ(fCache.GetPlanSegments().fSegments.GetElemCount(), segments);
  fCache.Invalidate2DData();
  fCache.Validate2DData(0);
  EXPECT_EQ(fCache.GetPlanSegments().fSegments.GetElemCount(), segments + 4);
}

TEST_F(DisplayCacheTest, ClearingTheCacheEmptiesMeshesAndBoxButKeepsLabels) {
  fCache.ValidateCache();
  fCache.Validate2DData(0);
  fCache.Validate3DData(-1);
  fCache.InvalidateCache();
  fCache.GetFacetMesh(0, 0);
  EXPECT_TRUE(fCache.GetPlanSegments().fVertices.IsEmpty());
  EXPECT_TRUE(fCache.GetPlanPoints().fIndices.IsEmpty());
  EXPECT_TRUE(fCache.Get3DSegments().fSegments.IsEmpty());
  // A minimum above the maximum is the empty box, which the first point added can replace.
  EXPECT_EQ(fCache.GetBox().fMin, TVector3(1, 1, 1));
  EXPECT_EQ(fCache.GetBox().fMax, TVector3(-1, -1, -1));
  EXPECT_EQ(fCache.GetDimensions().GetElemCount(), 4u);
}

// Two vertices are already in the target, so the appended segment {1, 0} becomes {3, 2}. The shift
// is written into the source mesh as well, so its indices no longer fit its own vertices
// afterwards.
TEST(OverlayAppendTest, SegmentsAreShiftedByTheVerticesBefore) {
  TSegmentMesh to;
  TSegmentMesh from;
  to.fVertices.AddElem(TVector3(0, 0, 0));
  to.fVertices.AddElem(TVector3(1, 0, 0));
  to.fSegments.AddElem({0, 1});
  to.fColors.AddElem({1, 2, 3, 4});
  from.fVertices.AddElem(TVector3(5, 0, 0));
  from.fVertices.AddElem(TVector3(6, 0, 0));
  from.fSegments.AddElem({1, 0});
  from.fColors.AddElem({9, 9, 9, 9});
  AddSegmentMesh(to, from);
  ASSERT_EQ(to.fSegments.GetElemCount(), 2u);
  EXPECT_EQ(to.fSegments[1], (TIndex2{3, 2}));
  EXPECT_EQ(from.fSegments[0], (TIndex2{3, 2}));
  EXPECT_EQ(to.fVertices[3], TVector3(6, 0, 0));
  EXPECT_EQ(to.fColors[1], (TMCColorRGBA8{9, 9, 9, 9}));
}

TEST(OverlayAppendTest, PointValuesFillFromTheirFirstEntryOrTheLevelValue) {
  // Both meshes have two vertices and their values may be fewer. Each side is filled up with its
  // own first value, or with 33554431 if it has none: {7} and {} give 7, 7, 33554431, 33554431. If
  // both are empty, the result stays empty.
  struct Case {
    std::vector<uint32> to;
    std::vector<uint32> from;
    std::vector<uint32> expected;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{}, {15728622}, {33554431, 33554431, 15728622, 15728622}},
      {{7}, {}, {7, 7, 33554431, 33554431}},
      {{7, 8}, {5}, {7, 8, 5, 5}},
  };
  for (const Case& c : cases) {
    TPointMesh to;
    TPointMesh from;
    for (int i = 0; i < 2; ++i) {
      to.fVertices.AddElem(TVector3(static_cast<float>(i), 0, 0));
      to.fColors.AddElem({});
      to.fIndices.AddElem(static_cast<uint32>(i));
      from.fVertices.AddElem(TVector3(static_cast<float>(i), 1, 0));
      from.fColors.AddElem({});
      from.fIndices.AddElem(static_cast<uint32>(i));
    }
    for (const uint32 v : c.to) to.fPointValues.AddElem(v);
    for (const uint32 v : c.from) from.fPointValues.AddElem(v);
    AddPointMesh(to, from);
    std::vector<uint32> values(to.fPointValues.begin(), to.fPointValues.end());
    EXPECT_EQ(values, c.expected);
    ASSERT_EQ(to.fIndices.GetElemCount(), 4u);
    EXPECT_EQ(to.fIndices[2], 2u);
    EXPECT_EQ(to.fIndices[3], 3u);
  }
}

}  // namespace
